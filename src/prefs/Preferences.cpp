// The preferences file secure/Preferences.txt, its table of keys, and the small preference actions.
#include "prefs/Preferences.h"

#include "core/Edition.h"
#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/EventSounds.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

constexpr int kAlertSound = 3;

// ---- Where the settings live ----

template <auto group, auto member>
auto& SettingIn(StateClass& state, int)
{
    return (state.*group)().*member;
}
template <auto member>
constexpr auto kDisplay = &SettingIn<&StateClass::GetDisplaySettings, member>;
template <auto member>
constexpr auto kTable = &SettingIn<&StateClass::GetTableSettings, member>;
template <auto member>
constexpr auto kSound = &SettingIn<&StateClass::GetSoundSettings, member>;

template <auto list>
RecentList& ListIn(StateClass& state)
{
    return (state.*list)();
}

bool& EventSound(StateClass& state, int index)
{
    return state.GetSoundSettings().eventSounds[index];
}

// ---- Rows ----

constexpr PreferenceKey Row(const char* key, PreferenceForm form, std::optional<double> missing = std::nullopt)
{
    PreferenceKey row;
    row.key = key;
    row.form = form;
    row.missing = missing;
    return row;
}

constexpr PreferenceKey Flag(const char* key, bool& (*flag)(StateClass&, int), std::optional<double> missing,
                             PreferenceWrite write = PreferenceWrite::kAlways)
{
    PreferenceKey row = Row(key, PreferenceForm::kFlag, missing);
    row.field.flag = flag;
    row.write = write;
    return row;
}

constexpr PreferenceKey Integer(const char* key, int& (*number)(StateClass&, int), std::optional<double> missing,
                                PreferenceRange range)
{
    PreferenceKey row = Row(key, PreferenceForm::kInteger, missing);
    row.field.number = number;
    row.range = range;
    return row;
}

// A key the writer writes with a value of its own and the reader does not read.
constexpr PreferenceKey Written(const char* key, int (*value)(StateClass&))
{
    PreferenceKey row = Row(key, PreferenceForm::kInteger);
    row.writtenValue = value;
    row.isRead = false;
    return row;
}

// A font kind; a name that is no font reads as fallback, and only kinds with a name are written.
constexpr PreferenceKey Font(const char* key, int& (*number)(StateClass&, int), std::optional<double> missing,
                             int fallback)
{
    PreferenceKey row = Row(key, PreferenceForm::kFont, missing);
    row.field.number = number;
    row.range.replacement = fallback;
    return row;
}

constexpr PreferenceKey Texts(const char* key, RecentList& (*list)(StateClass&), PreferenceListEnd end,
                              PreferenceListEntries entries)
{
    PreferenceKey row = Row(key, PreferenceForm::kTexts);
    row.field.list = list;
    row.listEnd = end;
    row.listEntries = entries;
    return row;
}

constexpr PreferenceKey Indexed(PreferenceKey row, int count)
{
    row.count = count;
    return row;
}

constexpr PreferenceKey WrittenWithoutPlugin(PreferenceKey row)
{
    row.isWrittenWithoutPlugin = true;
    return row;
}

constexpr PreferenceKey WrittenAs(PreferenceKey row, int (*value)(StateClass&))
{
    row.writtenValue = value;
    return row;
}

constexpr PreferenceKey Accepting(PreferenceKey row, bool (*accepts)(const std::string&))
{
    row.accepts = accepts;
    return row;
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

// While full screen, the size written is the default window's.
int WrittenWindowWidth(StateClass& state)
{
    return state.GetDisplaySettings().isFullScreen ? 800 : state.GetScreenWidth();
}

int WrittenWindowHeight(StateClass& state)
{
    return state.GetDisplaySettings().isFullScreen ? 600 : state.GetScreenHeight();
}

constexpr std::optional<double> kStateValue = std::nullopt;
constexpr PreferenceRange kWindowSide{.low = 200};
constexpr auto kEvery = PreferenceListEntries::kEvery;
constexpr auto kNonEmpty = PreferenceListEntries::kNonEmpty;
constexpr auto kAtMissing = PreferenceListEnd::kAtMissing;
constexpr auto kAtMissingOrEmpty = PreferenceListEnd::kAtMissingOrEmpty;
constexpr auto kUnlessMissingValue = PreferenceWrite::kUnlessMissingValue;

// The program always starts in a window, whatever ISFULLSCREEN says; the window position is
// written and not read back.
constexpr PreferenceKey kKeys[] = {
    WrittenWithoutPlugin(Accepting(Texts("PLUGINNAME", ListIn<&StateClass::GetRecentPluginNames>,
                                         kAtMissingOrEmpty, kNonEmpty),
                                   AcceptPluginName)),
    WrittenWithoutPlugin(
        Texts("RECENTPLUGINLISTS", ListIn<&StateClass::GetRecentPluginLists>, kAtMissingOrEmpty, kEvery)),
    Written("MAINWINDOWPOSX", [](StateClass&) { return 10; }),
    Written("MAINWINDOWPOSY", [](StateClass&) { return 10; }),
    WrittenAs(Integer("MAINWINDOWWIDTH", kDisplay<&DisplaySettings::mainWindowWidth>, kStateValue, kWindowSide),
              WrittenWindowWidth),
    WrittenAs(Integer("MAINWINDOWHEIGHT", kDisplay<&DisplaySettings::mainWindowHeight>, kStateValue, kWindowSide),
              WrittenWindowHeight),
    Written("ISFULLSCREEN", [](StateClass&) { return 0; }),
    Flag("ISVIRGIN", kDisplay<&DisplaySettings::isVirgin>, 1, kUnlessMissingValue),
    Flag("ISTABLECONTROLSVISIBLE", kDisplay<&DisplaySettings::isTableControlsVisible>, 0, kUnlessMissingValue),
    Flag("ISLOGCOMMANDSVISIBLE", kDisplay<&DisplaySettings::isLogCommandsVisible>, 0, kUnlessMissingValue),
    Flag("ISRIGHTAREACOLLAPSED", kDisplay<&DisplaySettings::isRightAreaCollapsed>, 1, kUnlessMissingValue),
    Flag("ISTOOLTIPSVISIBLE", kDisplay<&DisplaySettings::isToolTipsVisible>, 1, kUnlessMissingValue),
    Flag("USINGONEMOUSEBUTTON", kDisplay<&DisplaySettings::isUsingOneMouseButton>, kStateValue),
    Flag("ISSHOWINGTIMESTAMPS", kDisplay<&DisplaySettings::isShowingTimeStamps>, 0, kUnlessMissingValue),
    Font("TEXTFIELDFONT", kDisplay<&DisplaySettings::textFieldFont>, kStateValue, 1),
    Texts("RECENTIP", ListIn<&StateClass::GetRecentIPs>, kAtMissing, kEvery),
    Texts("RECENTSERVERIP", ListIn<&StateClass::GetRecentServerIPs>, kAtMissingOrEmpty, kEvery),
    Flag("SOUNDENABLED", kSound<&SoundSettings::isSoundEnabled>, kStateValue),
    Flag("SOUNDCHATENABLED", kSound<&SoundSettings::isChatSoundEnabled>, kStateValue),
    Flag("SOUNDOUTGOINGENABLED", kSound<&SoundSettings::isOutgoingSoundEnabled>, kStateValue),
    Flag("SOUNDRECEIVEANDPLAYENABLED", kSound<&SoundSettings::isReceiveAndPlayEnabled>, kStateValue),
    Indexed(Flag("SOUNDPREF", EventSound, kStateValue), SoundSettings::kNumEventSounds),
    Flag("ISUSINGTABLEIMAGE", kTable<&TableSettings::isUsingTableImage>, kStateValue),
    Flag("ISUSINGCURSORIMAGE", kDisplay<&DisplaySettings::isUsingCursorImage>, kStateValue),
    Flag("ISUSINGNOIMAGESONMOTION", kDisplay<&DisplaySettings::isUsingNoImagesOnMotion>, kStateValue),
};

// A row names the field its form needs, and a missing value where its writing depends on it.
constexpr bool IsWellFormed(const PreferenceKey& row)
{
    const PreferenceField& field = row.field;
    bool fieldFits = false;
    switch (row.form)
    {
    case PreferenceForm::kFlag:
        fieldFits = (field.flag != nullptr) != (field.number != nullptr) && field.list == nullptr;
        break;
    case PreferenceForm::kInteger:
    case PreferenceForm::kFont:
        fieldFits = field.flag == nullptr && field.number != nullptr && field.list == nullptr;
        break;
    case PreferenceForm::kTexts:
        fieldFits = field.flag == nullptr && field.number == nullptr && field.list != nullptr;
        break;
    }
    const bool isWrittenOnly = !row.isRead && row.writtenValue != nullptr;
    return (fieldFits || isWrittenOnly) && (row.write != PreferenceWrite::kUnlessMissingValue || row.missing) &&
           (row.accepts == nullptr || row.form == PreferenceForm::kTexts);
}
static_assert(std::ranges::all_of(kKeys, IsWellFormed));

// ---- Reading and writing one row ----

bool IsInThisBuild(const PreferenceKey& row)
{
    return row.builds == PreferenceBuilds::kBoth || (row.builds == PreferenceBuilds::kEarlierOnly) == kEarlierBuild;
}

// The key of index i: the row's key, followed by i for indexed rows (and every list).
std::string KeyOf(const PreferenceKey& row, int index)
{
    const bool isIndexed = row.count > 0 || row.form == PreferenceForm::kTexts;
    return isIndexed ? row.key + std::to_string(index) : std::string(row.key);
}

int GetNumber(const PreferenceKey& row, StateClass& state, int index)
{
    return row.field.flag != nullptr ? (row.field.flag(state, index) ? 1 : 0) : row.field.number(state, index);
}

void SetNumber(const PreferenceKey& row, StateClass& state, int index, int value)
{
    if (row.field.flag != nullptr)
        row.field.flag(state, index) = value != 0;
    else
        row.field.number(state, index) = value;
}

int InRange(const PreferenceRange& range, int value)
{
    if (value >= range.low && value <= range.high)
        return value;
    if (!range.clamps)
        return static_cast<int>(range.replacement);
    return static_cast<int>(value < range.low ? range.low : range.high);
}

// Reads KEY0, KEY1, ... into the list, emptied first.
void ReadTexts(const PreferenceKey& row, const char* path, RecentList& list)
{
    list.SetCount(0);
    for (int i = 0; i < list.GetNumSlots(); ++i)
    {
        std::string value;
        if (!ReadPreferenceString(path, KeyOf(row, i).c_str(), value))
            break;
        if (value.empty() && row.listEnd == PreferenceListEnd::kAtMissingOrEmpty)
            break;
        if (row.accepts != nullptr && !row.accepts(value))
            continue;
        list.Set(list.GetCount(), value.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

void WriteTexts(const PreferenceKey& row, std::ostream& out, const RecentList& list)
{
    int written = 0;
    for (int i = 0; i < list.GetCount(); ++i)
    {
        const char* value = list.Get(i);
        if (value[0] == '\0' && row.listEntries == PreferenceListEntries::kNonEmpty)
            continue;
        WritePreferenceString(out, KeyOf(row, written++).c_str(), value);
    }
}

void ReadNumber(const PreferenceKey& row, const char* path, StateClass& state, int index)
{
    const std::string key = KeyOf(row, index);
    if (row.form == PreferenceForm::kFont)
    {
        std::string name;
        if (ReadPreferenceString(path, key.c_str(), name))
        {
            const int kind = GetFontKindFromName(name);
            SetNumber(row, state, index, IsValidFontKind(kind) ? kind : static_cast<int>(row.range.replacement));
        }
        else if (row.missing)
            SetNumber(row, state, index, static_cast<int>(*row.missing));
        return;
    }
    int value = row.missing ? static_cast<int>(*row.missing) : GetNumber(row, state, index);
    ReadPreferenceInt(path, key.c_str(), value);
    if (row.form == PreferenceForm::kFlag)
        value = value != 0 ? 1 : 0;
    else
        value = InRange(row.range, value);
    SetNumber(row, state, index, value);
}

void ReadRow(const PreferenceKey& row, const char* path, StateClass& state)
{
    if (row.form == PreferenceForm::kTexts)
    {
        ReadTexts(row, path, row.field.list(state));
        return;
    }
    for (int i = 0; i < (row.count > 0 ? row.count : 1); ++i)
        ReadNumber(row, path, state, i);
}

void WriteNumber(const PreferenceKey& row, std::ostream& out, StateClass& state, int index)
{
    const int value = row.writtenValue != nullptr ? row.writtenValue(state) : GetNumber(row, state, index);
    if (row.write == PreferenceWrite::kUnlessMissingValue && row.missing && value == *row.missing)
        return;
    const std::string key = KeyOf(row, index);
    if (row.form == PreferenceForm::kFont)
    {
        if (IsValidFontKind(value))
            WritePreferenceString(out, key.c_str(), GetFontName(value));
        return;
    }
    WritePreferenceInt(out, key.c_str(), value);
}

void WriteRow(const PreferenceKey& row, std::ostream& out, StateClass& state)
{
    if (row.form == PreferenceForm::kTexts)
    {
        WriteTexts(row, out, row.field.list(state));
        return;
    }
    for (int i = 0; i < (row.count > 0 ? row.count : 1); ++i)
        WriteNumber(row, out, state, i);
}

}  // namespace

std::span<const PreferenceKey> GetPreferenceKeys()
{
    return kKeys;
}

void LoadPreferences()
{
    if (gState == nullptr || !FileExists(kPreferencesPath))
        return;
    StateClass& state = *gState;
    for (const PreferenceKey& row : kKeys)
        if (row.isRead && IsInThisBuild(row))
            ReadRow(row, kPreferencesPath, state);

    const DisplaySettings& display = state.GetDisplaySettings();
    state.SetScreenWidth(display.mainWindowWidth);
    state.SetScreenHeight(display.mainWindowHeight);
}

void SavePreferences()
{
    if (gState == nullptr)
        return;
    StateClass& state = *gState;
    std::ostringstream out;
    for (const PreferenceKey& row : kKeys)
        if (IsInThisBuild(row) && (row.isWrittenWithoutPlugin || state.GetIsPluginLoaded()))
            WriteRow(row, out, state);

    const std::string text = out.str();
    if (!WriteBufferToFile(kPreferencesPath, static_cast<int64_t>(text.size()), text.data()))
        WriteGameLog("Can't Save prefs");
}

// Least form: arrives with the preferences window.
void SetPlayerName()
{
}

void PlayAlertSound()
{
    if (gState != nullptr && gState->GetSoundSettings().eventSounds[kAlertSound])
        PlaySound(1, kAlertSound);
}
