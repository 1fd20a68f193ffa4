// SkinClass: the interface colours in force, one body, border and text colour for each of the ten
// skin object types in each of the five skin states, read from skins/<name>.txt. So far the
// colours start as the constructor's and a skin load only finds the file; reading the colours and
// the built-in skin arrive with the widget set.
#pragma once

#include "ui/Color.h"

class SkinClass
{
public:
    static constexpr int kNumObjectTypes = 10;
    static constexpr int kNumStates = 5;
    static constexpr int kNumComponents = 3;  // body, border, text
    static constexpr int kNumColors = kNumObjectTypes * kNumStates * kNumComponents;
    static constexpr int kNumExtraColors = 10;

    // Every colour (0.1, 0.2, 0.3), the ten further colours black.
    SkinClass();

    // Every one of the 150 colours (0.1, 0.2, 0.3); the ten further colours black.
    void ResetColors();
    // Reads skins/<name>.txt; true on failure (the file cannot be opened), when no colour changes.
    bool LoadSkin(const char* name);

    // The colour of (type, state, component); null out of range.
    ColorClass* GetColor(int type, int state, int component);
    // Further colour i (0 to 9); null out of range.
    ColorClass* GetExtraColor(int i);

private:
    ColorClass mColors[kNumColors];
    ColorClass mExtraColors[kNumExtraColors];
};

// The skin in force; main creates it right after the state object and never destroys it.
extern SkinClass* gSkin;

// Loads skin name into gSkin and takes its image name. On failure the skin image name becomes ""
// and, when the working folder has no skins/ folder, the skins-missing flag is set. True on
// failure.
bool LoadSkinByName(const char* name);

// Set when a skin load found no skins/ folder; every frame then shows an error line.
bool GetIsSkinsMissing();
void SetIsSkinsMissing(bool missing);
