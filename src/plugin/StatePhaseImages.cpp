// The state object's phase images: the plug-in's pictures of its phases and the widget that shows
// the current one.
#include "core/State.h"

#include "core/Files.h"
#include "plugin/Plugin.h"
#include "ui/ImageGenericRecord.h"
#include "ui/ImageRef.h"

#include <string>

void StateClass::LoadPhaseImages()
{
    const int numPhases = mObjects.plugin->GetNumPhases();
    if (!mDisplay.isPhaseImages || numPhases <= 0)
        return;
    for (int number = 1; number <= numPhases; ++number) {
        const int phase = number - 1;
        if (mObjects.plugin->GetPhaseImageSlot(phase) != -1)
            continue;
        std::string path =
            std::string("plugins/") + mObjects.plugin->GetName() + "/images/Phase" + std::to_string(number);
        if (!IsImageFileName(path))
            path += ".jpg";
        mObjects.plugin->SetPhaseImageSlot(phase, mObjects.generalImages->FindOrAddImage(path.c_str()));
    }
}

void StateClass::ShowPhaseImage(int phase)
{
    ImageRefClass* widget = mWidgets.phaseImage;
    if (widget == nullptr || !mObjects.plugin->IsValidPhaseIndex(phase))
        return;
    const int slot = mObjects.plugin->GetPhaseImageSlot(phase);
    const ImageClass* image =
        mObjects.generalImages->IsImageLoaded(slot) ? mObjects.generalImages->GetImage(slot) : nullptr;
    if (!mDisplay.isPhaseImages || image == nullptr) {
        widget->SetImageSlot(-1);
        widget->SetIsVisible(false);
        return;
    }
    widget->SetImageSlot(slot);
    widget->SetIsVisible(true);
    if (const ObjectClass* panel = mWidgets.phaseImageWidthPanel)
        widget->SetX(panel->GetWidth() - image->GetWidth());
    if (const ObjectClass* panel = mWidgets.phaseImageBasePanel)
        widget->SetY(panel->GetY() + panel->GetHeight() + 6 - image->GetHeight());
}
