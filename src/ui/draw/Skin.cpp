// SkinClass: the interface colours in force, the skin files and the built-in skin.
#include "ui/draw/Skin.h"

#include "core/Files.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "ui/WidgetLegacyOverrides.h"
#include "ui/widgets/TextInput.h"
#include "ui/ToolkitWindows.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <locale>
#include <map>
#include <sstream>
#include <string>
#include <utility>

// Turns skin files into the interface colours and back, and hands single colours to drawing code.
// LoadSkinByName has LoadSkin index the file's text by key, and each triple found goes through
// SetColor, which stores the colour and the floats it came from. When loading fails, the built-in
// table is written over whatever was read. Saving walks the same type, state and component order
// and takes its numbers from GetSavedValue. The load and save functions return true on failure.
// The free functions work on gSkin and cope with a null one, but loading by name and adding to the
// recent skins also need gState.
SkinClass* gSkin = nullptr;

namespace {

// These names are both what the getters copy out and the first part of each key in a skin file, so
// changing one makes existing files fail to load. The order must follow SkinObjectType. The array
// size is fixed, so a name left out would become a null pointer at the end.
const char* const kObjectTypeNames[kNumObjectTypes] = {
    "GENERAL", "BUTTON", "TAB", "MENU", "TEXTINPUTFIELD", "TEXTFIELD", "SCROLL", "LIST", "BOX", "RESIZE",
};
// Middle part of a key, in the order of SkinState. The longest, SELECTEDMOUSEOVER, takes 18 bytes
// with its NUL, well within kSkinNameBufferSize.
const char* const kStateNames[kNumObjectStates] = {
    "DEFAULT", "MOUSEOVER", "SELECTED", "SELECTEDMOUSEOVER", "INACTIVE",
};
// Last part of a key, in the order of SkinComponent.
const char* const kComponentNames[kNumObjectComponents] = {"BODY", "BORDER", "TEXT"};

// Skin files are written with the line ends of the Windows-made ones, so they stay interchangeable.
const char* const kLineEnd = "\r\n";

// Channels as fractions from 0 to 1, the form that SetColor takes.
struct SkinRgb
{
    float red, green, blue;
};

// One row of the built-in table; SetDefaultColors unpacks it into an array indexed by component.
struct DefaultSkinRow
{
    // Declared in component order, so that the three brace groups of a table row read body,
    // border, text.
    SkinRgb body, border, text;
};

// The built-in skin, one row per object type and state in index order.
const DefaultSkinRow kDefaultSkin[kNumObjectTypes * kNumObjectStates] = {
    {{0.274f, 0.501f, 1.0f}, {0.0f, 0.2f, 0.333f}, {0.0f, 0.0f, 0.0f}},              // GENERAL DEFAULT
    {{0.427f, 1.0f, 1.0f}, {0.1f, 0.2f, 0.3f}, {0.509f, 1.0f, 1.0f}},                // GENERAL MOUSEOVER
    {{0.0f, 0.607f, 0.639f}, {0.1f, 0.2f, 0.3f}, {0.631f, 1.0f, 1.0f}},              // GENERAL SELECTED
    {{0.87f, 0.129f, 1.0f}, {0.1f, 1.0f, 0.3f}, {0.1f, 0.2f, 1.0f}},                 // GENERAL SELECTEDMOUSEOVER
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // GENERAL INACTIVE
    {{0.337f, 0.584f, 1.0f}, {0.015f, 0.015f, 0.015f}, {0.003f, 0.003f, 0.003f}},    // BUTTON DEFAULT
    {{0.0f, 0.898f, 0.772f}, {0.0f, 0.094f, 0.568f}, {0.019f, 0.019f, 0.019f}},      // BUTTON MOUSEOVER
    {{0.0f, 0.0f, 0.474f}, {0.1f, 0.2f, 0.3f}, {0.0f, 0.76f, 0.733f}},               // BUTTON SELECTED
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.0f}},                    // BUTTON SELECTEDMOUSEOVER
    {{0.329f, 0.329f, 0.329f}, {0.011f, 0.011f, 0.011f}, {0.015f, 0.015f, 0.015f}},  // BUTTON INACTIVE
    {{0.172f, 0.443f, 1.0f}, {0.1f, 0.2f, 0.3f}, {0.003f, 0.003f, 0.003f}},          // TAB DEFAULT
    {{0.0f, 0.596f, 0.968f}, {0.188f, 0.976f, 1.0f}, {0.003f, 0.003f, 0.003f}},      // TAB MOUSEOVER
    {{0.0f, 0.164f, 0.878f}, {0.0f, 0.239f, 0.0f}, {0.011f, 0.011f, 0.011f}},        // TAB SELECTED
    {{0.0f, 0.141f, 0.611f}, {0.38f, 1.0f, 0.909f}, {0.0f, 0.0f, 0.0f}},             // TAB SELECTEDMOUSEOVER
    {{0.18f, 0.18f, 0.18f}, {0.1f, 0.2f, 0.3f}, {0.043f, 0.043f, 0.043f}},           // TAB INACTIVE
    {{0.168f, 0.376f, 1.0f}, {0.03f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.188f}},             // MENU DEFAULT
    {{0.0f, 0.447f, 0.447f}, {0.0f, 0.0f, 0.0f}, {0.003f, 0.003f, 0.003f}},          // MENU MOUSEOVER
    {{0.0f, 0.992f, 0.713f}, {0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 1.0f}},                // MENU SELECTED
    {{0.6f, 0.6f, 0.3f}, {0.1f, 1.0f, 0.3f}, {0.1f, 0.2f, 1.0f}},                    // MENU SELECTEDMOUSEOVER
    {{0.262f, 0.262f, 0.262f}, {0.1f, 0.2f, 0.3f}, {0.011f, 0.011f, 0.011f}},        // MENU INACTIVE
    {{0.823f, 1.0f, 0.933f}, {0.003f, 0.003f, 0.003f}, {0.007f, 0.007f, 0.007f}},    // TEXTINPUTFIELD DEFAULT
    {{1.0f, 1.0f, 1.0f}, {0.015f, 0.968f, 1.0f}, {0.0f, 0.0f, 0.0f}},                // TEXTINPUTFIELD MOUSEOVER
    {{0.8f, 1.0f, 0.8f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},                    // TEXTINPUTFIELD SELECTED
    {{0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.815f}, {0.007f, 0.007f, 0.007f}},            // TEXTINPUTFIELD SELECTEDMOUSEOVER
    {{0.227f, 0.227f, 0.227f}, {0.015f, 0.015f, 0.015f}, {0.007f, 0.007f, 0.007f}},  // TEXTINPUTFIELD INACTIVE
    {{1.0f, 1.0f, 1.0f}, {0.003f, 0.003f, 0.003f}, {0.0f, 0.0f, 0.0f}},              // TEXTFIELD DEFAULT
    {{0.992f, 0.992f, 0.992f}, {0.0f, 1.0f, 0.0f}, {0.003f, 0.003f, 0.003f}},        // TEXTFIELD MOUSEOVER
    {{0.996f, 0.996f, 0.996f}, {0.0f, 0.874f, 0.874f}, {0.007f, 0.007f, 0.007f}},    // TEXTFIELD SELECTED
    {{0.996f, 0.996f, 0.996f}, {0.0f, 0.031f, 0.482f}, {0.003f, 0.003f, 0.003f}},    // TEXTFIELD SELECTEDMOUSEOVER
    {{0.443f, 0.443f, 0.443f}, {0.1f, 0.2f, 0.3f}, {0.0f, 0.0f, 0.0f}},              // TEXTFIELD INACTIVE
    {{0.482f, 0.482f, 0.482f}, {0.066f, 0.066f, 0.066f}, {0.58f, 0.58f, 0.58f}},     // SCROLL DEFAULT
    {{0.8f, 0.8f, 0.8f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // SCROLL MOUSEOVER
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // SCROLL SELECTED
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // SCROLL SELECTEDMOUSEOVER
    {{0.27f, 0.27f, 0.27f}, {0.05f, 0.05f, 0.05f}, {0.149f, 0.149f, 0.149f}},        // SCROLL INACTIVE
    {{1.0f, 1.0f, 1.0f}, {0.0f, 0.05f, 0.262f}, {0.0f, 0.0f, 0.0f}},                 // LIST DEFAULT
    {{1.0f, 1.0f, 1.0f}, {0.023f, 0.933f, 1.0f}, {0.003f, 0.003f, 0.003f}},          // LIST MOUSEOVER
    {{1.0f, 1.0f, 1.0f}, {0.0f, 0.003f, 0.862f}, {0.003f, 0.003f, 0.003f}},          // LIST SELECTED
    {{0.819f, 1.0f, 1.0f}, {0.019f, 0.933f, 1.0f}, {0.003f, 0.003f, 0.003f}},        // LIST SELECTEDMOUSEOVER
    {{0.623f, 0.623f, 0.623f}, {0.082f, 0.082f, 0.082f}, {0.003f, 0.003f, 0.003f}},  // LIST INACTIVE
    {{0.0f, 0.27f, 0.36f}, {0.1f, 0.2f, 0.3f}, {0.874f, 0.874f, 0.0f}},              // BOX DEFAULT
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // BOX MOUSEOVER
    {{0.0f, 0.305f, 0.596f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                // BOX SELECTED
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // BOX SELECTEDMOUSEOVER
    {{0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}, {0.1f, 0.2f, 0.3f}},                    // BOX INACTIVE
    {{0.1f, 0.2f, 0.3f}, {0.011f, 0.011f, 0.011f}, {0.1f, 0.2f, 0.3f}},              // RESIZE DEFAULT
    {{0.321f, 0.835f, 0.0f}, {0.015f, 0.015f, 0.015f}, {0.1f, 0.2f, 0.3f}},          // RESIZE MOUSEOVER
    {{0.1f, 0.2f, 0.3f}, {0.023f, 0.023f, 0.023f}, {0.1f, 0.2f, 0.3f}},              // RESIZE SELECTED
    {{0.1f, 0.2f, 0.3f}, {0.0f, 0.462f, 0.07f}, {0.1f, 0.2f, 0.3f}},                 // RESIZE SELECTEDMOUSEOVER
    {{0.168f, 0.168f, 0.168f}, {0.003f, 0.003f, 0.003f}, {0.1f, 0.2f, 0.3f}},        // RESIZE INACTIVE
};

// LoadSkinByName raises this flag but does not lower it after a later success; that takes
// SetIsSkinsMissing(false).
bool gIsSkinsMissing = false;

// Shared by the three name getters. A null buffer is ignored, and a longer name would be cut to
// fit rather than written past kSkinNameBufferSize.
void CopyName(const char* const* names, int count, int index, char* buffer)
{
    if (buffer == nullptr)
        return;
    // Ended before the range test, so that an index out of range leaves an empty string and not
    // the caller's old bytes.
    buffer[0] = '\0';
    if (index >= 0 && index < count)
        std::snprintf(buffer, kSkinNameBufferSize, "%s", names[index]);
}

// TYPE-STATE-COMPONENT, the key of one colour in a skin file.
std::string SkinColorKey(int type, int state, int component)
{
    // The indices are not tested here, so callers must keep them within the counts, as the load
    // and save loops do. Type 1, state 1, component 1 gives BUTTON-MOUSEOVER-BORDER.
    return std::string(kObjectTypeNames[type]) + "-" + kStateNames[state] + "-" + kComponentNames[component];
}

// Building a std::string from a null pointer is undefined, so null names become empty text first.
std::string NameText(const char* name)
{
    return name != nullptr ? name : "";
}

// The colour keys of a skin file: for each key, where the value of its first line begins. A
// line's key is its text up to the first ":"; lines without one carry no key.
class SkinFileKeys
{
public:
    // Splits the text once, so that the 150 lookups of a load need not scan it again. The map
    // holds offsets into mText, not pointers. For the line "IMAGE:sky.jpg" at the start of a file
    // it stores the key IMAGE with offset 6.
    explicit SkinFileKeys(std::string text) : mText(std::move(text))
    {
        size_t lineStart = 0;
        while (lineStart < mText.size()) {
            // Either character ends a line, so Windows and Unix files both work. With "\r\n" the
            // "\n" is seen as an empty line of its own, which adds no key.
            size_t lineEnd = mText.find_first_of("\r\n", lineStart);
            if (lineEnd == std::string::npos)
                lineEnd = mText.size();
            const size_t colon = mText.find(':', lineStart);
            // The search for the colon may run on into later lines, and this test drops such a
            // hit. It also covers a text with no further colon, as npos is the largest size_t.
            // emplace leaves an existing entry alone, so the first of two equal keys wins.
            if (colon < lineEnd)
                mValueStarts.emplace(mText.substr(lineStart, colon - lineStart), colon + 1);
            lineStart = lineEnd + 1;
        }
    }

    // Reads count decimal numbers that follow key, separated by white space (line ends count as
    // white space). Returns how many were read before a word that is no decimal number, the end
    // of the file or count; 0 when the key is missing.
    int ReadFloats(const std::string& key, float* values, int count) const
    {
        // The match is exact, including case and any blanks before the colon.
        const auto found = mValueStarts.find(key);
        if (found == mValueStarts.end())
            return 0;
        size_t at = found->second;
        for (int i = 0; i < count; ++i) {
            // The cast is needed because isspace is undefined for negative char values, which
            // bytes above 127 can be. Skipping line ends lets the three numbers of a colour stand
            // on separate lines.
            while (at < mText.size() && std::isspace(static_cast<unsigned char>(mText[at])))
                ++at;
            const size_t wordStart = at;
            while (at < mText.size() && !std::isspace(static_cast<unsigned char>(mText[at])))
                ++at;
            const std::string word = mText.substr(wordStart, at - wordStart);
            // At the end of the text the word is empty, which also stops here. When a line has too
            // few numbers, reading runs on to the next line and stops at its key, since a key is
            // no decimal word. Values already stored stay in the caller's array.
            if (!IsDecimalWord(word))
                return i;
            values[i] = std::strtof(word.c_str(), nullptr);
        }
        return count;
    }

private:
    // Digits with at most one "." and an optional leading "-": no exponent, no decimal comma.
    static bool IsDecimalWord(const std::string& word)
    {
        // An empty word would otherwise pass the loop below untested and be read as a number.
        if (word.empty())
            return false;
        bool seenPoint = false;
        for (size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            // A minus sign counts only as the first character; anywhere else it falls through to
            // the digit test and fails.
            if (c == '-' && i == 0)
                continue;
            if (c == '.' && !seenPoint) {
                seenPoint = true;
                continue;
            }
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return false;
        }
        return true;
    }

    // Must stay unchanged after construction, because the offsets in mValueStarts refer to it.
    std::string mText;
    std::map<std::string, size_t> mValueStarts;
};

}  // namespace

void GetSkinObjectTypeName(int index, char* buffer)
{
    CopyName(kObjectTypeNames, kNumObjectTypes, index, buffer);
}

void GetSkinStateName(int index, char* buffer)
{
    CopyName(kStateNames, kNumObjectStates, index, buffer);
}

void GetSkinComponentName(int index, char* buffer)
{
    CopyName(kComponentNames, kNumObjectComponents, index, buffer);
}

// Writes the colours alone and leaves SkinClass::mFloats untouched.
void SkinObjectColorsClass::Init()
{
    for (ColorClass& color : colors)
        color.SetRGB(0.1f, 0.2f, 0.3f);
}

SkinClass::SkinClass()
{
    for (SkinObjectColorsClass& object : mObjects)
        object.Init();
    // Sets the same colours again, but through SetColor, so that mFloats, zero until now, matches
    // them from the start.
    ResetColors();
}

void SkinClass::ResetColors()
{
    for (int type = 0; type < kNumObjectTypes; ++type)
        for (int state = 0; state < kNumObjectStates; ++state)
            for (int component = 0; component < kNumObjectComponents; ++component)
                SetColor(type, state, component, 0.1f, 0.2f, 0.3f);
    // The further colours have no entry in mFloats and are not part of a skin file.
    for (ColorClass& color : mExtraColors)
        color.SetFromPalette(1);
}

void SkinClass::SetDefaultColors()
{
    for (int type = 0; type < kNumObjectTypes; ++type) {
        for (int state = 0; state < kNumObjectStates; ++state) {
            // Rows are grouped by type. TAB SELECTED is type 2, state 2, so row 2 * 5 + 2 = 12,
            // counted from 0.
            const DefaultSkinRow& row = kDefaultSkin[type * kNumObjectStates + state];
            const SkinRgb components[kNumObjectComponents] = {row.body, row.border, row.text};
            for (int component = 0; component < kNumObjectComponents; ++component) {
                const SkinRgb& rgb = components[component];
                SetColor(type, state, component, rgb.red, rgb.green, rgb.blue);
            }
        }
    }
}

void SkinClass::SetColor(int type, int state, int component, float red, float green, float blue)
{
    // GetColor does the range test for both stores: once it returns a colour, the index into
    // mFloats below is in range too.
    ColorClass* color = GetColor(type, state, component);
    if (color == nullptr)
        return;
    color->SetRGB(red, green, blue);
    // The flat index is 15 per type, 3 per state, 1 per component. BUTTON SELECTED TEXT is 15 + 6
    // + 2 = 23, and GetSavedValue undoes this with 23 / 15 = 1 and 23 % 15 = 8.
    float* floats = mFloats[type * SkinObjectColorsClass::kNumColors + state * kNumObjectComponents + component];
    floats[0] = red;
    floats[1] = green;
    floats[2] = blue;
}

// Setting a channel to 0.274 stores byte 69, since 0.274 * 255 is 69.87. It is saved as 0.274 when
// the legacy override is on and the colour is unchanged, else as 69 / 255, about 0.270588.
float SkinClass::GetSavedValue(int index, int channel) const
{
    const ColorClass& color = mObjects[index / SkinObjectColorsClass::kNumColors]
                                  .colors[index % SkinObjectColorsClass::kNumColors];
    const float byteValues[3] = {color.GetRed(), color.GetGreen(), color.GetBlue()};
    if (!GetWidgetLegacyOverrides().savesSkinReadValues)
        return byteValues[channel];
    const float* floats = mFloats[index];
    // The floats are put through the same conversion to a byte and back, so the exact comparison
    // holds as long as the colour was not changed elsewhere. One differing channel drops the
    // floats of all three, which keeps a saved colour from mixing old and new values.
    for (int c = 0; c < 3; ++c) {
        if (ColorClass::ByteToFloat(ColorClass::FloatToByte(floats[c])) != byteValues[c])
            return byteValues[channel];
    }
    return floats[channel];
}

bool SkinClass::LoadSkin(const char* name)
{
    // Skin names come from settings files and other users: the file must lie in skins/.
    const std::string file = NameText(name) + ".txt";
    // Tested before the file is touched. A refused name counts as a failed load, so LoadSkinByName
    // falls back to the built-in skin.
    if (!PlatformIsSafeRelativePath("skins", file)) {
        LogRefusedSetting("The skin name \"" + NameText(name) + "\" leads outside skins/; it is not loaded.");
        return true;
    }
    std::string text;
    if (!ReadConfinedFile("skins/" + file, kTextFileCap, text))
        return true;
    const SkinFileKeys keys(text);

    for (int type = 0; type < kNumObjectTypes; ++type) {
        for (int state = 0; state < kNumObjectStates; ++state) {
            for (int component = 0; component < kNumObjectComponents; ++component) {
                float rgb[3] = {};
                // Colours are applied as they are read, so a failure here leaves a mix of the new
                // skin and the previous one. LoadSkinByName covers that mix with SetDefaultColors;
                // another caller has to deal with it itself.
                if (keys.ReadFloats(SkinColorKey(type, state, component), rgb, 3) < 3)
                    return true;
                SetColor(type, state, component, rgb[0], rgb[1], rgb[2]);
            }
        }
    }
    return false;
}

bool SkinClass::SaveSkinFile(const char* name) const
{
    std::string path = "skins/" + NameText(name);
    // LoadSkin adds the ending without this test: a skin saved as "Blue.txt" is loaded again as
    // "Blue".
    if (!EndsWithNoCase(path, ".txt"))
        path += ".txt";

    std::ostringstream out;
    // The classic locale writes a decimal point whatever the global C++ locale is. IsDecimalWord
    // rejects a comma, so a file written with one would not load again.
    out.imbue(std::locale::classic());
    const std::string image = SkinImageFieldName();
    if (!image.empty())
        out << "IMAGE:" << image << kLineEnd;
    for (int type = 0; type < kNumObjectTypes; ++type) {
        for (int state = 0; state < kNumObjectStates; ++state) {
            for (int component = 0; component < kNumObjectComponents; ++component) {
                // The same index formula as in SetColor; the two must change together.
                const int index = type * SkinObjectColorsClass::kNumColors + state * kNumObjectComponents + component;
                out << SkinColorKey(type, state, component) << ":\t" << GetSavedValue(index, 0) << '\t'
                    << GetSavedValue(index, 1) << '\t' << GetSavedValue(index, 2) << kLineEnd;
            }
        }
        out << kLineEnd;
    }
    const std::string text = out.str();
    // The text is complete before the file is written, and the result is inverted because
    // WriteBufferToFile returns true on success.
    return !WriteBufferToFile(path.c_str(), static_cast<int64_t>(text.size()), text.data());
}

ColorClass* SkinClass::GetColor(int type, int state, int component)
{
    // Shares the range test of the const overload. Casting const away is allowed because this
    // overload runs on a non-const object. A change made through the returned pointer bypasses
    // mFloats, which GetSavedValue detects by comparing bytes.
    return const_cast<ColorClass*>(static_cast<const SkinClass*>(this)->GetColor(type, state, component));
}

const ColorClass* SkinClass::GetColor(int type, int state, int component) const
{
    if (type < 0 || type >= kNumObjectTypes || state < 0 || state >= kNumObjectStates || component < 0 ||
        component >= kNumObjectComponents)
        return nullptr;
    return &mObjects[type].colors[state * kNumObjectComponents + component];
}

ColorClass* SkinClass::GetExtraColor(int i)
{
    return i >= 0 && i < kNumExtraColors ? &mExtraColors[i] : nullptr;
}

// Reads the toolkit field at the time of the call, so a save records what is typed there then.
// "sky" is too short and gives no image, while "ocean" gives "ocean.jpg".
std::string SkinImageFieldName()
{
    const TextInputClass* imageField = GetToolkitWindows().skinImageField;
    if (imageField == nullptr || imageField->GetTextLength() <= 4)
        return "";
    std::string image = imageField->GetText();
    if (!IsImageFileName(image))
        image += ".jpg";
    return image;
}

bool SaveSkin(const char* name)
{
    // A missing skin counts as a failed save, and the short circuit keeps SaveSkinFile from being
    // called on null.
    const bool failed = gSkin == nullptr || gSkin->SaveSkinFile(name);
    if (failed)
        std::cout << "SaveSkin IsError:" << 1 << std::endl;
    return failed;
}

bool SaveSkinToRecentSkins(const char* name)
{
    if (SaveSkin(name))
        return true;
    gState->GetRecentSkins().AddToFront(name);
    return false;
}

bool LoadSkinByName(const char* name)
{
    if (gSkin == nullptr || gSkin->LoadSkin(name)) {
        // The failure branch is also reached without a skin, hence the second test. The built-in
        // skin sets all 150 colours, so nothing of a half-read file remains.
        if (gSkin != nullptr)
            gSkin->SetDefaultColors();
        gState->SetSkinName("");
        // With a trailing "/" only a folder counts.
        if (!PathExists("skins/"))
            gIsSkinsMissing = true;
        return true;
    }
    std::string image;
    const std::string path = "skins/" + NameText(name) + ".txt";
    // LoadSkin takes only colours from the file, so the image is read in a second pass. The path
    // is the one LoadSkin has just accepted and read.
    ReadPreferenceString(path.c_str(), "IMAGE", image);
    // Despite its name, this setter receives the image name and not the skin's.
    // LoadCurrentSkinImage later reads it back to find the picture.
    gState->SetSkinName(image.c_str());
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

// Returns a copy, so drawing code cannot alter the skin through it, and a failed lookup yields a
// default colour instead of a null pointer.
ColorClass SkinColor(int type, int state, int component)
{
    const ColorClass* color = gSkin != nullptr ? gSkin->GetColor(type, state, component) : nullptr;
    return color != nullptr ? *color : ColorClass();
}
