// Fuzz target: setlist.txt of the keyword forms, read with a small card data file present.
#include "FuzzCheck.h"
#include "plugin/Plugin.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Makes the folder and both card files once per process; later inputs replace only setlist.txt.
// The first row of each card file is a header, so A.txt gives two cards and B.txt one.
void EnterWorkFolder()
{
    static bool entered = false;
    if (entered)
        return;
    const std::string sets = EnterScratchFolder("fuzz_set_list") + "/plugins/S/sets";
    std::filesystem::create_directories(sets);
    std::ofstream(sets + "/A.txt") << "h\th\th\nOne\tA\tone\nTwo\tA\ttwo\n";
    std::ofstream(sets + "/B.txt") << "h\th\th\nThree\tB\tthree\n";
    entered = true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterWorkFolder();
    // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
    // closed before ReadSetList runs; truncation drops the tail of a longer earlier input.
    std::ofstream("plugins/S/setlist.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A new plugin for each input, so cards and formats read from the last one can't count towards
    // the limits below.
    auto plugin = std::make_unique<PluginClass>();
    plugin->SetName("S");
    plugin->SetNumColumns(3);
    plugin->SetColumnName(0, "Name");
    plugin->SetColumnName(1, "Set");
    plugin->SetColumnName(2, "Image");
    Check(!plugin->ReadSetList());
    Check(plugin->GetNumCardDataFiles() >= 0 && plugin->GetNumCardDataFiles() <= PluginClass::kMaxCardDataFiles);
    Check(plugin->GetNumFormats() >= 0 && plugin->GetNumFormats() <= PluginClass::kMaxFormats);
    for (int f = 0; f < plugin->GetNumFormats(); ++f)
        Check(plugin->GetNumFormatSets(f) >= 0 && plugin->GetNumFormatSets(f) <= 100);
    // Each card data file can be named several times; three cards per naming at most.
    Check(plugin->GetNumEntries() <= 3 * plugin->GetNumCardDataFiles());
    // Starting at 1 leaves an empty or one-card list uncompared. Equal neighbours pass, as a file
    // named twice gives the same cards twice.
    for (int i = 1; i < plugin->GetNumEntries(); ++i)
        Check(PluginClass::CompareCards(plugin->GetCardField(i - 1, 0), plugin->GetCardField(i - 1, 1),
                                        plugin->GetCardField(i, 0), plugin->GetCardField(i, 1)) <= 0);
    return 0;
}
