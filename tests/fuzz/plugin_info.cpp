// Fuzz target: plugininfo.txt in its three forms (tagged, keyword and oldest), read from a
// plug-in folder in a private working folder with a state object. The first byte picks the form.
#include "FuzzCheck.h"
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Lays out plug-in F once per process: one set file and a set list that names it. Later inputs
// replace only plugininfo.txt, so differences between runs come from that file.
void EnterWorkFolder()
{
    static bool entered = false;
    if (entered)
        return;
    const std::string sets = EnterScratchFolder("fuzz_plugin_info") + "/plugins/F/sets";
    std::filesystem::create_directories(sets);
    std::ofstream(sets + "/A.txt") << "Name\tSet\tImage\tType\nOne\tA\tone\tToken\nTwo\tA\ttwo\tBeast\n";
    std::ofstream("plugins/F/setlist.txt") << "1 A.txt\n1 All 1 A\n";
    // Loading fills the state's plug-in name and canned messages, as the program's does.
    InstallProgramHooks();
    // Made before the first Load, which writes into it, and kept for the life of the process.
    gState = new StateClass();
    entered = true;
}

// What every form must leave true, whatever it read.
// bodyParsed: the element readers ran (a file without its closing tag skips them).
void CheckInvariants(PluginClass& plugin, bool bodyParsed)
{
    Check(plugin.GetNumGlobalStats() >= 0 && plugin.GetNumGlobalStats() <= PluginClass::kMaxGlobalStats);
    Check(plugin.GetNumPlayerStats() >= 0 && plugin.GetNumPlayerStats() <= PluginClass::kMaxPlayerStats);
    Check(plugin.GetNumGameZones() >= 0 && plugin.GetNumGameZones() <= PluginClass::kMaxGameZones);
    Check(plugin.GetNumSharedZones() >= 0 && plugin.GetNumSharedZones() <= PluginClass::kMaxSharedZones);
    Check(plugin.GetNumDeckZones() >= 0 && plugin.GetNumDeckZones() <= PluginClass::kMaxDeckZones);
    Check(plugin.GetNumPhases() >= 0 && plugin.GetNumPhases() <= PluginClass::kMaxPhases);
    Check(plugin.GetNumCardFunctions() >= 0 && plugin.GetNumCardFunctions() <= PluginClass::kMaxFunctions);
    Check(plugin.GetNumGeneralFunctions() >= 0 && plugin.GetNumGeneralFunctions() <= PluginClass::kMaxFunctions);
    Check(plugin.GetNumColumns() >= 0 && plugin.GetNumColumns() <= PluginClass::kMaxColumns);
    Check(plugin.GetNumFormats() >= 0 && plugin.GetNumFormats() <= PluginClass::kMaxFormats);
    // These rules apply only to a named plug-in of form 2, the form set by hand below for a
    // directly parsed tagged body.
    if (plugin.GetDefinitionForm() == 2 && plugin.GetName()[0] != '\0') {
        Check(plugin.GetNumDeckZones() >= 1);
        const int n = plugin.GetNumGeneralFunctions();
        // Once the body is parsed, "Clear Markings" must be the last general function with at
        // least one other before it. Testing n >= 2 first also keeps n - 1 a valid index.
        Check(!bodyParsed || (n >= 2 && std::string(plugin.GetGeneralFunctionLabel(n - 1)) == "Clear Markings"));
        for (int i = 0; i < plugin.GetNumDeckZones(); ++i) {
            // Starting at -1 means a target that is never filled in does not pass for zone 0.
            int zone = -1;
            bool shared = false;
            plugin.GetDeckZoneLoadTarget(i, zone, shared);
            // The conditional binds looser than ||, so the exception for i == 0 covers game zones
            // only: the first deck zone may lack a valid game zone, but a shared target must be
            // valid for every deck zone.
            Check(shared ? plugin.IsValidSharedZoneIndex(zone) : plugin.IsValidGameZoneIndex(zone) || i == 0);
        }
    }
    // The result is ignored; the call just has to cope with every valid index.
    for (int i = 0; i < plugin.GetNumCardFunctions(); ++i)
        plugin.GetCardFunctionKind(i);
    int rows = 0;
    int perRow = 0;
    plugin.LayoutGameZoneLabels(rows, perRow);
    Check(rows >= 0 && rows <= 6);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    EnterWorkFolder();
    if (size == 0)
        return 0;
    // The remainder picks the form, so a first byte of 7 gives 1, the keyword form. That byte is
    // then left out of the text.
    const int form = data[0] % 3;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string file;
    if (form == 0)
        file = "<plugin>" + text;
    else if (form == 1)
        file = "PLUGINVERSION:1\n" + text;
    else
        file = text;
    std::ofstream("plugins/F/plugininfo.txt", std::ios::binary | std::ios::trunc) << file;

    auto plugin = std::make_unique<PluginClass>();
    plugin->Load("F");
    CheckInvariants(*plugin, false);
    // Load may skip the element readers, so the tagged body also goes straight to them on a fresh
    // object. Name and form are set by hand because CheckInvariants passes over its form 2 rules
    // without them.
    if (form == 0) {
        auto parsed = std::make_unique<PluginClass>();
        parsed->ResetDefinitions();
        parsed->ParsePluginInfoBody(text);
        parsed->SetName("F");
        parsed->SetDefinitionForm(2);
        CheckInvariants(*parsed, true);
    }
    return 0;
}
