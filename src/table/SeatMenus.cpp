// The actions of a seat's pop-up menu.
#include "table/SeatMenus.h"

#include "core/RecentList.h"
#include "core/State.h"
#include "game/Game.h"
#include "table/TableServices.h"
#include "ui/Redraw.h"

#include <string>

void LoadRecentDeckForSeatFunction(int seat, int index)
{
    const RecentList& recent = gState->GetRecentDecks();
    // Opening the deck moves its name to the top of the list, so the name is copied first.
    const std::string name = index >= 0 && index < recent.GetCount() ? recent.Get(index) : "";
    if (name.empty()) {
        ShowNoRecentDecksMessage();
        return;
    }
    gState->SetDeckFileName(name.c_str());
    // The deck editor's recent-deck pull-down is refilled here once the deck editor is built.
    // A deck that cannot be read must not load whatever deck was opened before it.
    if (!OpenDeckFile())
        return;
    LoadDeckToPlayer(gState->GetGame().GetSeatPlayerId(seat));
    SetNeedsRedraw();
}
