// SkinClass: the interface colours in force, one body, border and text colour for each of the ten
// skin object types in each of the five skin states, read from and saved to skins/<name>.txt,
// with the built-in skin for when no skin file can be read.
#pragma once

#include "ui/draw/Color.h"

#include <string>

// Skin object types; the numbers are those of ObjectClass::SetObjectType.
enum SkinObjectType {
    kSkinGeneral = 0,
    kSkinButton = 1,
    kSkinTab = 2,
    kSkinMenu = 3,
    kSkinTextInputField = 4,
    kSkinTextField = 5,
    kSkinScroll = 6,
    kSkinList = 7,
    kSkinBox = 8,
    kSkinResize = 9,
};

// Skin states, as a widget chooses them before it draws.
enum SkinState {
    kSkinDefault = 0,
    kSkinMouseOver = 1,
    kSkinSelected = 2,
    kSkinSelectedMouseOver = 3,
    kSkinInactive = 4,
};

// The three colours of one type in one state.
enum SkinComponent {
    kSkinBody = 0,
    kSkinBorder = 1,
    kSkinText = 2,
};

inline constexpr int kNumObjectTypes = 10;
inline constexpr int kNumObjectStates = 5;
inline constexpr int kNumObjectComponents = 3;

// Room for any skin name of the tables below and its closing NUL.
inline constexpr int kSkinNameBufferSize = 32;

// Write the name of a type (GENERAL ... RESIZE), state (DEFAULT ... INACTIVE) or component
// (BODY, BORDER, TEXT) into buffer (at least kSkinNameBufferSize bytes); "" out of range.
void GetSkinObjectTypeName(int index, char* buffer);
void GetSkinStateName(int index, char* buffer);
void GetSkinComponentName(int index, char* buffer);

// The 15 colours of one object type: state s, component c is entry s * 3 + c.
class SkinObjectColorsClass
{
public:
    static constexpr int kNumColors = kNumObjectStates * kNumObjectComponents;

    // Every colour (0.1, 0.2, 0.3).
    void Init();

    ColorClass colors[kNumColors];
};

// Colours enter through ColorClass::SetRGB (so a float x becomes the low eight
// bits of x * 255 truncated) and leave as byte / 255.
class SkinClass
{
public:
    static constexpr int kNumObjectTypes = ::kNumObjectTypes;
    static constexpr int kNumColors = kNumObjectTypes * SkinObjectColorsClass::kNumColors;
    static constexpr int kNumExtraColors = 10;

    // Every colour (0.1, 0.2, 0.3), the ten further colours black.
    SkinClass();

    // Every one of the 150 colours (0.1, 0.2, 0.3); the ten further colours black.
    void ResetColors();
    // The built-in skin: sets all 150 colours; the ten further colours stay.
    void SetDefaultColors();

    // Reads skins/<name>.txt (".txt" always added). Each of the 150 keys (BUTTON-MOUSEOVER-BORDER)
    // is looked up in the writer's order and takes three decimal numbers. True on failure: the
    // file cannot be opened (no colour changes), or a key is missing or has fewer than three
    // numbers (the colours read before it stay set). A name leading out of skins/ is refused with
    // a line (core/SettingsFile.h), and so is a file that ReadConfinedFile refuses.
    bool LoadSkin(const char* name);
    // Writes skins/<name>, adding ".txt" unless name ends with it (any case): an "IMAGE:" line
    // when the skin editor's image field holds more than 4 characters, then one line per colour
    // and an empty line after each object type. The old file is replaced only by a complete new
    // one. True on failure, with WriteBufferToFile's lines in the game log.
    bool SaveSkinFile(const char* name) const;

    // Sets the colour of (type, state, component) from three floats; nothing out of range. The
    // legacy program keeps the floats themselves and saves them as they were given.
    void SetColor(int type, int state, int component, float red, float green, float blue);

    // The colour of (type, state, component); null out of range.
    ColorClass* GetColor(int type, int state, int component);
    const ColorClass* GetColor(int type, int state, int component) const;
    // Further colour i (0 to 9); null out of range.
    ColorClass* GetExtraColor(int i);

private:
    // The float of channel (0 red, 1 green, 2 blue) of colour index that a skin file holds: in the
    // legacy program the float the colour was set from while the colour still holds its bytes
    // (a colour changed through GetColor since gives byte / 255), else byte / 255.
    float GetSavedValue(int index, int channel) const;

    SkinObjectColorsClass mObjects[kNumObjectTypes];
    ColorClass mExtraColors[kNumExtraColors];
    // The floats each colour was last set from through SetColor, by colour index.
    float mFloats[kNumColors][3] = {};
};

// The skin in force; main creates it right after the state object and never destroys it.
extern SkinClass* gSkin;

// The skin image named in the skin editor's image field, as a skin file names it: "" when the
// field holds 4 characters or fewer, else its text with ".jpg" appended unless it is an image
// file name already.
std::string SkinImageFieldName();

// SkinClass::SaveSkinFile of gSkin; on failure also writes "SaveSkin IsError:1" to standard
// output. True on failure.
bool SaveSkin(const char* name);

// Saves gSkin as name (SaveSkin) and, only once the file is written, puts name at the front of
// the recent skins. A skin that could not be saved stays out of the recent skins; the game log
// tells why. True on failure.
bool SaveSkinToRecentSkins(const char* name);

// Loads skin name into gSkin. On success the requested skin image name becomes the IMAGE value of
// the skin file ("" when it has none). On failure the built-in skin is installed, the skin image
// name becomes "" and, when the working folder has no skins/ folder, the skins-missing flag is
// set. True on failure. The skin image itself is loaded by the caller (LoadCurrentSkinImage).
bool LoadSkinByName(const char* name);

// Set when a skin load found no skins/ folder; every frame then shows an error line.
bool GetIsSkinsMissing();

// The current skin's colour of a component (body, border, text) of an object type in a state;
// black when no skin is loaded or the triple is out of range.
ColorClass SkinColor(int type, int state, int component);
void SetIsSkinsMissing(bool missing);
