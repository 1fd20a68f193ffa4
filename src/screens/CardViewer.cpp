// The card viewer: which card it shows.
#include "screens/CardViewer.h"

#include "core/State.h"

void ShowCardInViewer(int card, int source)
{
    gState->SetPreviewCardIndex(card);
    gState->SetPreviewCardSource(source);
}
