// Fuzz target: a deck file read in both forms; what is read holds only cards of the database and
// comes back the same through the tagged writer.
#include "FuzzCheck.h"
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Runs its setup once per process and keeps the same state and plug-in for every later input. The
// scratch folder is entered first because the target opens its files by relative name.
void Prepare()
{
    static bool ready = false;
    if (ready)
        return;
    EnterScratchFolder("fuzz_deck_file");
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetName("D");
    plugin.SetNumColumns(3);
    plugin.SetColumnName(0, "Name");
    plugin.SetColumnName(1, "Set");
    plugin.SetColumnName(2, "Image");
    // Ash stands in sets A and B, so a name alone does not settle which card is meant. The other
    // names carry &, <, > and ', characters with a meaning in tagged text.
    for (const char* row : {"Ash\tA\ta", "Ash\tB\tb", "Birch & Co\tA\tc", "Cedar <Old>\tA\td", "Elm's\tA\te"})
        plugin.ReadCardDataRow(0, row);
    plugin.SortCards();
    plugin.SetNumDeckZones(3);
    plugin.SetDeckZoneName(0, "Main");
    plugin.SetDeckZoneName(1, "Side & Co");
    plugin.SetDeckZoneName(2, "Extra");
    ready = true;
}

// Looks each card up by name and set together; a negative index means the plug-in has no such
// card. Needs the state that Prepare makes.
void CheckCardsKnown(const DeckClass& deck)
{
    const PluginClass& plugin = *gState->GetPlugin();
    for (int zone = 0; zone < deck.GetNumEntries(); ++zone)
        for (int i = 0; i < deck.SuperZoneAt(zone).GetNumEntries(); ++i) {
            const DeckCardClass& card = deck.SuperZoneAt(zone).CardAt(i);
            Check(plugin.FindCardByNameAndSet(card.GetName(), card.GetSet()) >= 0);
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a reader opens it.
    std::ofstream("input", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    for (bool tagged : {true, false}) {
        DeckClass deck;
        // Both readers return true on failure, and a refused input is simply skipped.
        const bool failed = tagged ? deck.ReadDeckFile("input") : deck.ReadDeckList("input");
        if (failed)
            continue;
        CheckCardsKnown(deck);
        Check(!deck.WriteDeckFile("written.dek"));
        DeckClass again;
        Check(!again.ReadDeckFile("written.dek"));
        Check(again.GetDeckListText() == deck.GetDeckListText());
        Check(again.GetTotalCards() == deck.GetTotalCards());
        for (int i = 0; i < DeckClass::kNumMetaValues; ++i)
            Check(std::string(again.GetMetaValue(i)) == deck.GetMetaValue(i));
    }
    return 0;
}
