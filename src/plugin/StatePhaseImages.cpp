// The state object's phase images: the plug-in's pictures of its phases and the widget that shows
// the current one.
#include "plugin/StatePhaseImages.h"

#include "core/Files.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/ImageGenericRecord.h"
#include "ui/ImageRef.h"

#include <string>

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

void ShowPhaseImage(StateClass& state, int phase)
{
    const PluginClass& plugin = *state.GetPlugin();
    ImageGenericRecordClass& images = *state.GetGeneralImages();
    const StateWidgets& widgets = state.GetWidgets();
    ImageRefClass* widget = widgets.phaseImage;
    if (widget == nullptr || !plugin.IsValidPhaseIndex(phase))
        return;
    const int slot = plugin.GetPhaseImageSlot(phase);
    const ImageClass* image = images.IsImageLoaded(slot) ? images.GetImage(slot) : nullptr;
    if (!state.GetDisplaySettings().isPhaseImages || image == nullptr) {
        widget->SetImageSlot(-1);
        widget->SetIsVisible(false);
        return;
    }
    widget->SetImageSlot(slot);
    widget->SetIsVisible(true);
    if (const ObjectClass* panel = widgets.phaseImageWidthPanel)
        widget->SetX(panel->GetWidth() - image->GetWidth());
    if (const ObjectClass* panel = widgets.phaseImageBasePanel)
        widget->SetY(panel->GetY() + panel->GetHeight() + 6 - image->GetHeight());
}
