// The actions of a seat's pop-up menu.
#include "screens/gamewindow/SeatMenus.h"

#include "core/MainViews.h"
#include "core/RecentList.h"
#include "core/State.h"
#include "game/Game.h"
#include "screens/deckeditor/DeckEditorCallbacks.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "ui/draw/Redraw.h"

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
    // The field holds the name without ".dek", as after the deck editor's own "Open recent:".
    RefreshDeckNameField();
    LoadDeckToPlayer(gState->GetGame().GetSeatPlayerId(seat));
    SetNeedsRedraw();
}

void ShowSeatPlayerProfile(int seat)
{
    if (seat < 0)
        return;
    const int playerId = gState->GetGame().GetSeatPlayerId(seat);
    if (playerId < 0)
        return;
    gState->GetProgramState().profilePlayerId = playerId;
    // The page's refresh fills it from the local player: the seat's player is shown after it.
    SetMainWindowView(kPreferencesView);
    ShowPreferencesPage(1);
    ShowSelectedPlayerProfile();
    SetNeedsRedraw();
}
