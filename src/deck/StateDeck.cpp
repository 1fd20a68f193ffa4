// The state object's deck operations: loading a deck of the plug-in's decks/ folder into the deck
// being edited.
#include "deck/StateDeck.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"

#include <string>

int LoadPluginDeck(StateClass& state, const char* fileName)
{
    const std::string name = fileName != nullptr ? fileName : "";
    const int kind = EndsWithNoCase(name, ".txt") ? 1 : EndsWithNoCase(name, ".dek") ? 2 : 0;
    const std::string folder = std::string("plugins/") + state.GetPlugin()->GetName() + "/decks";
    const std::string path = folder + "/" + name;
    // The name may come from the recent decks of a settings file: it stays in decks/.
    if (!PlatformIsSafeRelativePath(folder, name)) {
        WriteGameLogString("The deck name \"" + name + "\" leads outside " + folder + "/; it is not loaded.");
        return 1;
    }
    if (!FileExistsAtPath(path)) {
        WriteGameLogString("Deck file not found: " + path);
        return 1;
    }
    if (kind == 1)
        return state.GetDeck().ReadDeckList(path.c_str()) ? 1 : 0;
    if (kind == 2)
        return state.GetDeck().ReadDeckFile(path.c_str()) ? 1 : 0;
    return 1;
}
