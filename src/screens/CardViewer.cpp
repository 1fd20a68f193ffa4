// The card viewer: which card it shows.
#include "core/State.h"

void ShowCardPreviewFrom(int card, int source)
{
    gState->SetPreviewCardIndex(card);
    gState->SetPreviewCardSource(source);
}

void ShowCardPreview(int card)
{
    ShowCardPreviewFrom(card, 0);
}
