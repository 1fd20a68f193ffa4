// The state object's phase images: the plug-in's pictures of its phases.
#include "plugin/StatePhaseImages.h"

#include "core/Files.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/images/ImageGenericRecord.h"

#include <string>

// Gives each phase whose image slot is still -1 an entry in the general image table, so a repeated
// call leaves filled slots alone; file numbers start at 1 and phase indices at 0, so phase 0 looks
// for Phase1.jpg.
void LoadPhaseImages(StateClass& state)
{
    PluginClass& plugin = *state.GetPlugin();
    const int numPhases = plugin.GetNumPhases();
    if (!state.GetDisplaySettings().isPhaseImages || numPhases <= 0)
        return;
    for (int number = 1; number <= numPhases; ++number) {
        const int phase = number - 1;
        if (plugin.GetPhaseImageSlot(phase) != -1)
            continue;
        std::string path = std::string("plugins/") + plugin.GetName() + "/images/Phase" + std::to_string(number);
        if (!IsImageFileName(path))
            path += ".jpg";
        plugin.SetPhaseImageSlot(phase, state.GetGeneralImages()->FindOrAddImage(path.c_str()));
    }
}
