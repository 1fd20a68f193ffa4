// The preferences file secure/Preferences.txt and the small preference actions.
#include "prefs/Preferences.h"

#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

#include <sstream>
#include <string>

namespace {

constexpr int kMinWindowSide = 200;
constexpr int kAlertSound = 3;

std::string IndexedKey(const char* base, int index)
{
    return std::string(base) + std::to_string(index);
}

// Reads base0, base1, ... into list, stopping at the first missing (or, with stopAtEmpty, empty)
// key; the list is emptied first. A value that accept (when given) refuses is left out and the
// later ones close up.
void ReadList(const char* path, const char* base, RecentList& list, bool stopAtEmpty,
              bool (*accept)(const std::string&) = nullptr)
{
    list.SetCount(0);
    for (int i = 0; i < list.GetNumSlots(); ++i)
    {
        std::string value;
        if (!ReadPreferenceString(path, IndexedKey(base, i).c_str(), value) || (stopAtEmpty && value.empty()))
            break;
        if (accept != nullptr && !accept(value))
            continue;
        list.Set(list.GetCount(), value.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

// A saved plug-in name is used in paths below plugins/: anything but a folder name there is left
// out.
bool AcceptPluginName(const std::string& name)
{
    if (IsPluginFolderName(name))
        return true;
    WritePluginLogString("The plugin name \"" + name +
                         "\" in the preferences is not a folder in plugins/; it is left out.");
    return false;
}

// Writes the entries of list as base0, base1, ...; with skipEmpty, empty entries are left out and
// the others numbered without gaps.
void WriteList(std::ostream& out, const char* base, const RecentList& list, bool skipEmpty)
{
    int written = 0;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const char* value = list.Get(i);
        if (skipEmpty && value[0] == '\0')
            continue;
        WritePreferenceString(out, IndexedKey(base, written++).c_str(), value);
    }
}

// A flag that reads as on for any value but 0; a missing key keeps flag.
void ReadFlag(const char* path, const char* key, bool& flag)
{
    int value = flag ? 1 : 0;
    ReadPreferenceInt(path, key, value);
    flag = value != 0;
}

// A flag that is on when missing and is written only when off.
void ReadFlagDefaultOn(const char* path, const char* key, bool& flag)
{
    int value = 1;
    ReadPreferenceInt(path, key, value);
    flag = value != 0;
}

// A flag that is off when missing and is written only when on.
void ReadFlagDefaultOff(const char* path, const char* key, bool& flag)
{
    int value = 0;
    ReadPreferenceInt(path, key, value);
    flag = value != 0;
}

void ReadFont(const char* path, const char* key, int& kind, int fallback)
{
    std::string name;
    if (!ReadPreferenceString(path, key, name))
        return;
    int read = GetFontKindFromName(name);
    kind = IsValidFontKind(read) ? read : fallback;
}

void WriteFont(std::ostream& out, const char* key, int kind)
{
    if (IsValidFontKind(kind))
        WritePreferenceString(out, key, GetFontName(kind));
}

}  // namespace

void LoadPreferences()
{
    if (gState == nullptr || !FileExists(kPreferencesPath))
        return;
    const char* path = kPreferencesPath;
    StateClass& state = *gState;
    DisplaySettings& display = state.GetDisplaySettings();
    SoundSettings& sound = state.GetSoundSettings();

    ReadList(path, "PLUGINNAME", state.GetRecentPluginNames(), true, AcceptPluginName);

    int width = display.mainWindowWidth;
    int height = display.mainWindowHeight;
    ReadPreferenceInt(path, "MAINWINDOWWIDTH", width);
    ReadPreferenceInt(path, "MAINWINDOWHEIGHT", height);
    display.mainWindowWidth = width < kMinWindowSide ? kMinWindowSide : width;
    display.mainWindowHeight = height < kMinWindowSide ? kMinWindowSide : height;
    state.SetScreenWidth(display.mainWindowWidth);
    state.SetScreenHeight(display.mainWindowHeight);
    // The program always starts in a window, whatever ISFULLSCREEN says.

    ReadFlagDefaultOn(path, "ISVIRGIN", display.isVirgin);
    ReadFlagDefaultOff(path, "ISTABLECONTROLSVISIBLE", display.isTableControlsVisible);
    ReadFlagDefaultOff(path, "ISLOGCOMMANDSVISIBLE", display.isLogCommandsVisible);
    ReadFlagDefaultOn(path, "ISRIGHTAREACOLLAPSED", display.isRightAreaCollapsed);
    ReadFlagDefaultOn(path, "ISTOOLTIPSVISIBLE", display.isToolTipsVisible);
    ReadFlag(path, "USINGONEMOUSEBUTTON", display.isUsingOneMouseButton);
    ReadFlagDefaultOff(path, "ISSHOWINGTIMESTAMPS", display.isShowingTimeStamps);
    ReadFont(path, "TEXTFIELDFONT", display.textFieldFont, 1);
    ReadList(path, "RECENTIP", state.GetRecentIPs(), false);
    ReadList(path, "RECENTSERVERIP", state.GetRecentServerIPs(), true);
    ReadList(path, "RECENTPLUGINLISTS", state.GetRecentPluginLists(), true);
    ReadFlag(path, "ISUSINGTABLEIMAGE", state.GetTableSettings().isUsingTableImage);
    ReadFlag(path, "ISUSINGCURSORIMAGE", display.isUsingCursorImage);
    ReadFlag(path, "ISUSINGNOIMAGESONMOTION", display.isUsingNoImagesOnMotion);
    ReadFlag(path, "SOUNDENABLED", sound.isSoundEnabled);
    ReadFlag(path, "SOUNDCHATENABLED", sound.isChatSoundEnabled);
    ReadFlag(path, "SOUNDOUTGOINGENABLED", sound.isOutgoingSoundEnabled);
    ReadFlag(path, "SOUNDRECEIVEANDPLAYENABLED", sound.isReceiveAndPlayEnabled);
    for (int i = 0; i < SoundSettings::kNumEventSounds; ++i)
        ReadFlag(path, IndexedKey("SOUNDPREF", i).c_str(), sound.eventSounds[i]);
}

void SavePreferences()
{
    if (gState == nullptr)
        return;
    StateClass& state = *gState;
    DisplaySettings& display = state.GetDisplaySettings();
    SoundSettings& sound = state.GetSoundSettings();
    std::ostringstream out;

    WriteList(out, "PLUGINNAME", state.GetRecentPluginNames(), true);
    WriteList(out, "RECENTPLUGINLISTS", state.GetRecentPluginLists(), false);

    if (state.GetIsPluginLoaded())
    {
        WritePreferenceInt(out, "MAINWINDOWPOSX", 10);
        WritePreferenceInt(out, "MAINWINDOWPOSY", 10);
        WritePreferenceInt(out, "MAINWINDOWWIDTH", display.isFullScreen ? 800 : state.GetScreenWidth());
        WritePreferenceInt(out, "MAINWINDOWHEIGHT", display.isFullScreen ? 600 : state.GetScreenHeight());
        WritePreferenceInt(out, "ISFULLSCREEN", 0);
        if (!display.isVirgin)
            WritePreferenceInt(out, "ISVIRGIN", 0);
        if (display.isTableControlsVisible)
            WritePreferenceInt(out, "ISTABLECONTROLSVISIBLE", 1);
        if (display.isLogCommandsVisible)
            WritePreferenceInt(out, "ISLOGCOMMANDSVISIBLE", 1);
        if (!display.isRightAreaCollapsed)
            WritePreferenceInt(out, "ISRIGHTAREACOLLAPSED", 0);
        if (!display.isToolTipsVisible)
            WritePreferenceInt(out, "ISTOOLTIPSVISIBLE", 0);
        WritePreferenceInt(out, "USINGONEMOUSEBUTTON", display.isUsingOneMouseButton ? 1 : 0);
        if (display.isShowingTimeStamps)
            WritePreferenceInt(out, "ISSHOWINGTIMESTAMPS", 1);
        WriteFont(out, "TEXTFIELDFONT", display.textFieldFont);
        if (state.GetRecentIPs().GetCount() >= 1)
            WriteList(out, "RECENTIP", state.GetRecentIPs(), false);
        WriteList(out, "RECENTSERVERIP", state.GetRecentServerIPs(), false);
        WritePreferenceInt(out, "SOUNDENABLED", sound.isSoundEnabled ? 1 : 0);
        WritePreferenceInt(out, "SOUNDCHATENABLED", sound.isChatSoundEnabled ? 1 : 0);
        WritePreferenceInt(out, "SOUNDOUTGOINGENABLED", sound.isOutgoingSoundEnabled ? 1 : 0);
        WritePreferenceInt(out, "SOUNDRECEIVEANDPLAYENABLED", sound.isReceiveAndPlayEnabled ? 1 : 0);
        for (int i = 0; i < SoundSettings::kNumEventSounds; ++i)
            WritePreferenceInt(out, IndexedKey("SOUNDPREF", i).c_str(), sound.eventSounds[i] ? 1 : 0);
        WritePreferenceInt(out, "ISUSINGTABLEIMAGE", state.GetTableSettings().isUsingTableImage ? 1 : 0);
        WritePreferenceInt(out, "ISUSINGCURSORIMAGE", display.isUsingCursorImage ? 1 : 0);
        WritePreferenceInt(out, "ISUSINGNOIMAGESONMOTION", display.isUsingNoImagesOnMotion ? 1 : 0);
    }

    const std::string text = out.str();
    if (!WriteBufferToFile(kPreferencesPath, static_cast<int64_t>(text.size()), text.data()))
        WriteGameLog("Can't Save prefs");
}

void SetPlayerName()
{
}

void PlayAlertSound()
{
    if (gState != nullptr && gState->GetSoundSettings().eventSounds[kAlertSound])
        PlaySound(1, kAlertSound);
}
