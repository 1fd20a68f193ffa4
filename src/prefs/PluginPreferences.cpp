// The plug-in preferences file: its reader and its writer.
#include "prefs/PluginPreferences.h"

#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "prefs/KeyBindings.h"
#include "prefs/Preferences.h"
#include "prefs/PreferencesLegacyOverrides.h"
#include "prefs/StateKeyBindings.h"
#include "ui/sound/EventSounds.h"

#include <memory>
#include <sstream>
#include <string>

namespace {

// These four values are both the reader's fallbacks and the values the writer leaves out. Changing
// one therefore also changes what existing files mean wherever they omit the element.
constexpr int kDefaultCounterStyle = 2;
constexpr int kDefaultCounterFont = 3;
constexpr int kDefaultImageSizeImagesOnly = 18;
constexpr int kDefaultImageSizeTextOverImage = 20;

// The path contains the plug-in's name, so each plug-in folder has its own preferences file.
std::string PluginPreferencesPath(const PluginClass& plugin)
{
    return std::string("plugins/") + plugin.GetName() + "/" + kPluginPreferencesName;
}

// The next element of name: its unescaped text, and the element removed from text so that the
// next call finds the one after it. False for a missing or empty element.
bool TakeElement(std::string& text, const char* name, std::string& value)
{
    std::string raw;
    // An empty element is not removed, so it also ends a loop that collects elements of this name,
    // even if filled ones follow.
    if (!GetTagText(text, name, raw) || raw.empty())
        return false;
    RemoveThroughClosingTag(text, name);
    UnescapeXmlText(value, raw);
    return true;
}

// Both bounds are inclusive: with 5 to 90, an image size of 90 is kept and 95 gives the fallback.
// A non-empty element is removed from the text even when its value is refused.
int TakeInteger(std::string& text, const char* name, int fallback, int low, int high)
{
    std::string value;
    if (!TakeElement(text, name, value) || !IsIntegerString(value))
        return fallback;
    const int number = StringToInt(value);
    return number >= low && number <= high ? number : fallback;
}

// A missing element is treated as kind 0 and goes through the same validity check as the kind
// found for a name; whatever fails it becomes the default font.
int TakeFont(std::string& text, const char* name)
{
    std::string value;
    const int kind = TakeElement(text, name, value) ? GetFontKindFromName(value) : 0;
    return IsValidFontKind(kind) ? kind : kDefaultCounterFont;
}

// name with extension added unless it already ends in one that isKnown accepts.
std::string FileNameFor(const std::string& name, const char* extension, bool (*isKnown)(const std::string&))
{
    // With ".txt", "dark" becomes "dark.txt" and "dark.txt" stays as it is.
    return name + (isKnown(name) ? "" : extension);
}

// A plain function so that it can be passed as the isKnown argument of TakeFileList.
bool EndsInTxt(const std::string& name)
{
    return EndsWithNoCase(name, ".txt");
}

// The picture counterpart of EndsInTxt, used for both kinds of background.
bool EndsInPicture(const std::string& name)
{
    return IsImageFileName(name.c_str());
}

// Takes the elements of name into list while their file exists in folder and the list has room;
// a name that leads out of folder is left out with a line.
void TakeFileList(std::string& text, const char* name, RecentList& list, const std::string& path, const char* folder,
                  const char* extension, bool (*isKnown)(const std::string&))
{
    std::string value;
    // The room is tested first, so a full list leaves the remaining elements in the text.
    while (list.GetCount() < list.GetNumSlots() && TakeElement(text, name, value)) {
        const std::string file = FileNameFor(value, extension, isKnown);
        // A refused name is skipped and the search goes on, whereas a file that does not exist
        // ends the whole list below.
        if (!IsSettingNameInFolder(path.c_str(), folder, file))
            continue;
        if (!FileExistsAtPath(std::string(folder) + "/" + file))
            break;
        // The name is stored as the file gave it, without an added extension, so saving writes the
        // same text again. The old count is the index of the new entry, which is why the count is
        // raised afterwards.
        list.Set(list.GetCount(), value.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

// Sound paths were written last first: each one read goes to the front again. A path outside the
// sounds folders is left out with a line.
void TakeSounds(std::string& text, const char* name, void (PluginClass::*add)(const char*), PluginClass& plugin,
                const std::string& path)
{
    std::string value;
    // Refused paths count towards the limit too, since the counter also advances on continue.
    for (int i = 0; i < PluginClass::kMaxRecentSounds && TakeElement(text, name, value); ++i) {
        if (!IsPlayableSoundPath(value.c_str())) {
            LogRefusedSetting("The sound \"" + value + "\" in " + path +
                              " is not in a sounds folder; it is left out.");
            continue;
        }
        // As with the file lists, the first missing file ends the reading, and later sounds are
        // not taken.
        if (!FileExistsAtPath(value))
            break;
        (plugin.*add)(value.c_str());
    }
}

// An empty recent list gets the plug-in's own choice, else "default".
void FillEmptyList(RecentList& list, const char* custom)
{
    // The list needs at least one slot, and custom must not be null, because its first character
    // is read. A list that already has entries is left alone.
    if (list.GetCount() > 0)
        return;
    list.Set(0, custom[0] != '\0' ? custom : "default");
    list.SetCount(1);
}

// Moves the elements of the block into the state and the plug-in. The text shrinks with each
// element taken, and what remains goes to the key bindings at the end.
void TakeElements(std::string& text, StateClass& state, PluginClass& plugin)
{
    const std::string path = PluginPreferencesPath(plugin);
    std::string value;
    // Without this element, or the next one, the plug-in keeps the date or version text it already
    // holds.
    if (TakeElement(text, "lastversionupdate", value))
        plugin.SetLastVersionUpdate(value.c_str());
    if (TakeElement(text, "lastuninstalldate", value))
        plugin.SetLastUninstallDate(value.c_str());
    CounterSettings& counters = state.GetCounterSettings();
    // The counter settings are assigned in every case, because a missing element stands for the
    // default value.
    counters.style = TakeInteger(text, "counterstyle", kDefaultCounterStyle, 0, 2);
    counters.fontTextOnly = TakeFont(text, "counterstylefonttextonly");
    counters.fontTextOverImage = TakeFont(text, "counterstylefonttextoverimage");
    counters.imageSizeImagesOnly =
        TakeInteger(text, "counterstyleimagesizeimagesonly", kDefaultImageSizeImagesOnly, 5, 90);
    counters.imageSizeTextOverImage =
        TakeInteger(text, "counterstyleimagesizetextoverimage", kDefaultImageSizeTextOverImage, 5, 90);

    // Entries are appended in file order, the same order in which AppendList writes them, so a
    // list survives saving and loading unchanged as long as its files exist.
    TakeFileList(text, "recentskins", state.GetRecentSkins(), path, "skins", ".txt", EndsInTxt);
    TakeFileList(text, "recenttablebackgrounds", state.GetRecentTableBackgrounds(), path, "images/backgrounds", ".jpg",
                 EndsInPicture);
    TakeFileList(text, "recentzonebackgrounds", state.GetRecentZoneBackgrounds(), path, "images/zonebackgrounds",
                 ".jpg", EndsInPicture);
    TakeSounds(text, "recentoutgoingsound", &PluginClass::AddRecentOutgoingSound, plugin, path);
    TakeSounds(text, "recentincomingsound", &PluginClass::AddRecentIncomingSound, plugin, path);
    // The elements carry no index: the first one fills message 0, the second message 1. Messages
    // beyond the last element keep their text.
    for (int i = 0; i < StateClass::kNumCannedMessages && TakeElement(text, "canned", value); ++i)
        state.SetCannedMessage(i, value.c_str());
    int tokens = 0;
    for (; tokens < PluginClass::kMaxRecentTokens && TakeElement(text, "tokens", value); ++tokens)
        plugin.SetRecentToken(tokens, value.c_str());
    // The count is set once, after the tokens are in place; with no token in the file, the
    // existing list remains.
    if (tokens > 0)
        plugin.SetNumRecentTokens(tokens);
    // When the text contains no usable binding, this call sets the default ones.
    ParseKeyBindings(text);
}

// Escaping keeps a "<" or "&" in a name from being taken for markup; TakeElement reverses it.
void AppendElement(std::string& text, const char* name, const char* value)
{
    std::unique_ptr<char[]> escaped;
    EscapeXmlText(escaped, value);
    AppendTagLine(text, name, escaped.get());
}

// A left-out value comes back as the reader's fallback, so usual must be the same constant that
// TakeElements passes.
void AppendIntElementUnless(std::string& text, const char* name, int value, int usual)
{
    if (value != usual)
        AppendTagLine(text, name, std::to_string(value));
}

// The font is written by name, not by number, since TakeFont looks the kind up from the name.
void AppendFontElementUnless(std::string& text, const char* name, int kind)
{
    if (kind != kDefaultCounterFont)
        AppendTagLine(text, name, GetFontName(kind));
}

// Writes first to last and skips empty entries, which TakeElement would otherwise treat as the end
// of the list.
void AppendList(std::string& text, const char* name, const RecentList& list)
{
    for (int i = 0; i < list.GetCount(); ++i)
        if (list.Get(i)[0] != '\0')
            AppendElement(text, name, list.Get(i));
}

// From the last entry to the first.
template <typename Get>
void AppendBackwards(std::string& text, const char* name, int count, Get get)
{
    // Sounds A, B, C are written as C, B, A; the reader puts each one in front, which gives A, B,
    // C again. The count may be the table's full size, as empty slots are skipped, but get must
    // not return null.
    for (int i = count - 1; i >= 0; --i)
        if (const char* value = get(i); value[0] != '\0')
            AppendElement(text, name, value);
}

}  // namespace

void LoadPluginPreferences()
{
    // When the plug-in preferences file is switched off, the override's function, if there is one,
    // supplies the settings and nothing below runs.
    if (const PreferencesLegacyOverrides& overrides = GetPreferencesLegacyOverrides(); !overrides.pluginPreferencesFile) {
        if (overrides.takePluginSettings != nullptr)
            overrides.takePluginSettings();
        return;
    }
    StateClass& state = *gState;
    PluginClass& plugin = *state.GetPlugin();
    // The three lists are emptied first, because TakeFileList appends behind the existing entries
    // and those of an earlier load would otherwise stay.
    state.SetNumRecentSkins(0);
    state.SetNumRecentTableBackgrounds(0);
    state.SetNumRecentZoneBackgrounds(0);

    std::istringstream file;
    // Without a readable file, the key bindings and canned messages get their defaults here, since
    // TakeElements, which would set them, does not run.
    if (!OpenConfinedStream(file, PluginPreferencesPath(plugin), kTextFileCap)) {
        SetDefaultKeyBindings(state);
        for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
            state.SetCannedMessage(i, state.GetDefaultCannedMessage(i));
    } else {
        if (SkipStreamToTag(file, "<pluginpreferences>") < 0)
            return;
        std::string text;
        // If the closing tag is missing, nothing of the block is used; the recent lists still get
        // their single entry below.
        if (ReadStreamUntilTag(file, text, "</pluginpreferences>") >= 0)
            TakeElements(text, state, plugin);
    }
    // Runs after the reading, so the plug-in's own choice appears only where the file gave no
    // usable entry.
    FillEmptyList(state.GetRecentSkins(), plugin.GetCustomSkin());
    FillEmptyList(state.GetRecentTableBackgrounds(), plugin.GetCustomTableBackground());
    FillEmptyList(state.GetRecentZoneBackgrounds(), plugin.GetCustomZoneBackground());
}

void SavePluginPreferences()
{
    // Mirrors the test in LoadPluginPreferences: without a file of their own, the settings are
    // saved with the general preferences.
    if (!GetPreferencesLegacyOverrides().pluginPreferencesFile) {
        SavePreferences();
        return;
    }
    StateClass& state = *gState;
    PluginClass& plugin = *state.GetPlugin();
    // Without a plug-in name there is no plug-in folder to write into.
    if (plugin.GetName()[0] == '\0')
        return;
    std::string text = "<pluginpreferences>\n\n";
    if (plugin.GetLastVersionUpdate()[0] != '\0')
        AppendElement(text, "lastversionupdate", plugin.GetLastVersionUpdate());
    if (plugin.GetLastUninstallDate()[0] != '\0')
        AppendElement(text, "lastuninstalldate", plugin.GetLastUninstallDate());
    const CounterSettings& counters = state.GetCounterSettings();
    AppendIntElementUnless(text, "counterstyle", counters.style, kDefaultCounterStyle);
    AppendFontElementUnless(text, "counterstylefonttextonly", counters.fontTextOnly);
    AppendFontElementUnless(text, "counterstylefonttextoverimage", counters.fontTextOverImage);
    AppendIntElementUnless(text, "counterstyleimagesizeimagesonly", counters.imageSizeImagesOnly,
                           kDefaultImageSizeImagesOnly);
    AppendIntElementUnless(text, "counterstyleimagesizetextoverimage", counters.imageSizeTextOverImage,
                           kDefaultImageSizeTextOverImage);
    AppendList(text, "recentskins", state.GetRecentSkins());
    AppendList(text, "recenttablebackgrounds", state.GetRecentTableBackgrounds());
    AppendList(text, "recentzonebackgrounds", state.GetRecentZoneBackgrounds());
    // The full table size is passed rather than a count of sounds; AppendBackwards skips the
    // unused slots.
    AppendBackwards(text, "recentoutgoingsound", PluginClass::kMaxRecentSounds,
                    [&plugin](int i) { return plugin.GetRecentOutgoingSound(i); });
    AppendBackwards(text, "recentincomingsound", PluginClass::kMaxRecentSounds,
                    [&plugin](int i) { return plugin.GetRecentIncomingSound(i); });
    for (int i = 0; i < StateClass::kNumCannedMessages; ++i)
        if (state.GetCannedMessage(i)[0] != '\0')
            AppendElement(text, "canned", state.GetCannedMessage(i));
    AppendBackwards(text, "tokens", PluginClass::kMaxRecentTokens,
                    [&plugin](int i) { return plugin.GetRecentToken(i); });
    // The bindings use element names built from group and index, so their place in the block does
    // not matter to the reader.
    AppendKeyBindings(text);
    text += "\n</pluginpreferences>\n";
    const std::string path = PluginPreferencesPath(plugin);
    // The text is built completely in memory first, so the file is touched by this one call only.
    WriteBufferToFileQuietly(path.c_str(), static_cast<int64_t>(text.size()), text.data());
}
