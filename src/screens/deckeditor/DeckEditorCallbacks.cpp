// The deck editor's small callbacks that other windows share. So far: loading the whole deck
// being edited into a player, which the seats' recent-deck entries and "Reload recent deck" run.
#include "screens/deckeditor/DeckEditorCallbacks.h"

#include "core/State.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/PlayerRights.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

void LoadDeckToPlayer(int playerId)
{
    if (!YouMayChangeGame())
        return;
    gState->GetDeck().LoadToPlayer(playerId);
    PlayEventSoundIfOn(kShuffleSound);
    SetNeedsRedraw();
}
