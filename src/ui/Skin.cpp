// SkinClass: the interface colours in force.
#include "ui/Skin.h"

#include "core/Files.h"
#include "core/State.h"
#include "prefs/SettingsFile.h"

#include <string>

// Holds the interface colours in flat arrays and switches skins by name. LoadSkinByName asks the
// skin object whether the file opens, then records the skin's image name in the state object, or
// clears it on failure. Both load functions return true for failure.
SkinClass* gSkin = nullptr;

namespace {

bool gIsSkinsMissing = false;

}  // namespace

SkinClass::SkinClass()
{
    ResetColors();
}

void SkinClass::ResetColors()
{
    for (ColorClass& color : mColors)
        color.SetRGB(0.1f, 0.2f, 0.3f);
    for (ColorClass& color : mExtraColors)
        color.SetFromPalette(1);
}

bool SkinClass::LoadSkin(const char* name)
{
    const std::string path = std::string("skins/") + (name != nullptr ? name : "") + ".txt";
    return !CanOpenFile(path.c_str());
}

ColorClass* SkinClass::GetColor(int type, int state, int component)
{
    if (type < 0 || type >= kNumObjectTypes || state < 0 || state >= kNumStates || component < 0 ||
        component >= kNumComponents)
        return nullptr;
    // States lie together within a type and components within a state: type 2, state 1, component
    // 2 gives 30 + 3 + 2 = 35, and the highest valid indexes give 149.
    return &mColors[type * kNumStates * kNumComponents + state * kNumComponents + component];
}

ColorClass* SkinClass::GetExtraColor(int i)
{
    return i >= 0 && i < kNumExtraColors ? &mExtraColors[i] : nullptr;
}

bool LoadSkinByName(const char* name)
{
    if (gSkin == nullptr || gSkin->LoadSkin(name))
    {
        if (gState != nullptr)
            gState->SetSkinName("");
        // The flag is only raised here; a later successful load leaves it set until
        // SetIsSkinsMissing clears it.
        if (!PathExists("skins"))
            gIsSkinsMissing = true;
        return true;
    }
    if (gState != nullptr)
    {
        char image[kPreferenceValueSize] = {};
        const std::string path = std::string("skins/") + name + ".txt";
        ReadPreferenceValue(path.c_str(), "IMAGE", image);
        gState->SetSkinName(image);
    }
    return false;
}

bool GetIsSkinsMissing()
{
    return gIsSkinsMissing;
}

void SetIsSkinsMissing(bool missing)
{
    gIsSkinsMissing = missing;
}
