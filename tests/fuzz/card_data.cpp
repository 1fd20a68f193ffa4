// Fuzz target: card data files read into the card database, then sorted and looked up.
#include "FuzzCheck.h"
#include "plugin/Plugin.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>

namespace {

// One plug-in for the whole run: building one is costly.
PluginClass& Plugin()
{
    static PluginClass* plugin = [] {
        mkdir("plugins", 0755);
        mkdir("plugins/Fuzz", 0755);
        mkdir("plugins/Fuzz/sets", 0755);
        auto* p = new PluginClass();
        p->SetName("Fuzz");
        return p;
    }();
    return *plugin;
}

}  // namespace

// Byte 0 picks the column count (0 to 41), byte 1 the multiple card backs setting and the type
// column; the rest is the data file, its first line the header.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    PluginClass& plugin = Plugin();
    plugin.Clear();
    const int columns = data[0] % 42;
    plugin.SetNumColumns(columns);
    plugin.SetMultipleCardBacks((data[1] & 1) != 0);
    plugin.SetTypeColumn(columns > 0 ? (data[1] >> 1) % columns : -1);
    for (int i = 0; i < columns && i < PluginClass::kMaxColumns; ++i)
        plugin.SetColumnName(i, i == 4 ? "Sound" : "Column");

    FILE* file = std::fopen("plugins/Fuzz/sets/fuzz.txt", "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data + 2, 1, size - 2, file);
    std::fclose(file);
    const int read = plugin.ReadCardDataFile("fuzz.txt");
    Check(read == plugin.GetNumStagedCards());
    plugin.SortCards();
    Check(plugin.GetNumStagedCards() == 0);
    Check(plugin.GetNumEntries() == read);

    for (int card = 0; card < plugin.GetNumEntries(); ++card) {
        const CardEntryClass& entry = *plugin.GetCard(card);
        Check(entry.GetNumFields() == std::min(columns, static_cast<int>(PluginClass::kMaxColumns)));
        Check(entry.GetFieldTextLength(0) > 0);
        Check(plugin.GetCardField(card, entry.GetNumFields()) == nullptr);
        if (card > 0) {
            const CardEntryClass& before = *plugin.GetCard(card - 1);
            Check(PluginClass::CompareCards(before.GetFieldText(0), before.GetFieldText(1), entry.GetFieldText(0),
                                            entry.GetFieldText(1)) <= 0);
        }
        const int found = plugin.FindCardByNameAndSet(entry.GetFieldText(0), entry.GetFieldText(1));
        Check(found >= 0);
        Check(std::string(plugin.GetCardField(found, 0)) == entry.GetFieldText(0));
        Check(std::string(plugin.GetCardField(found, 1)) == entry.GetFieldText(1));
        Check(plugin.FindCardByName(entry.GetFieldText(0)) <= card);
        plugin.IsToken(card);
        Check(plugin.GetNumCardImages(card) >= (entry.GetNumFields() > 2 ? 1 : 0));
    }
    Check(plugin.GetCardNameOrSpawned(plugin.GetNumEntries() + 1) == std::string("Spawned Card"));
    return 0;
}
