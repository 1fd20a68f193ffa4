// The card viewer: which card it shows.
#include "core/ScreenServices.h"

#include "core/State.h"

void ShowCardInViewer(int card, int source)
{
    gState->SetPreviewCardIndex(card);
    gState->SetPreviewCardSource(source);
}
