// The preferences file secure/Preferences.txt, its table of keys, and the small preference actions.
#include "prefs/Preferences.h"

#include "core/Files.h"
#include "core/FontKinds.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "plugin/Plugin.h"
#include "prefs/PlayerProfile.h"
#include "prefs/PluginPreferences.h"
#include "prefs/PreferencesLegacyOverrides.h"
#include "prefs/RecentDecks.h"
#include "ui/draw/Color.h"
#include "ui/sound/EventSounds.h"
#include "ui/images/ImageRecord.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// ---- Where the settings live ----

// The accessors made per member are lambdas, not function templates: the table's check below
// compares their addresses with null, which g++ cannot do at compile time for a function template
// under -fsanitize=null (it takes an instance for a weak symbol that might be null).
template <auto group, auto member>
constexpr auto kSettingIn = +[](StateClass& state, int) -> auto& { return (state.*group)().*member; };
// Each of these turns a pointer to a settings member into a plain function that gives a reference
// to that member, so one table entry serves both reading and writing. The index argument is
// ignored here; it is in the signature so that these fit the same field as EventSound and
// FKeyFunction, which do use it. The member's type decides which row builder takes it: a bool
// member fits Flag, an int member Integer or IntFlag, a float member Decimal.
template <auto member>
constexpr auto kDisplay = kSettingIn<&StateClass::GetDisplaySettings, member>;
template <auto member>
constexpr auto kTable = kSettingIn<&StateClass::GetTableSettings, member>;
template <auto member>
constexpr auto kSound = kSettingIn<&StateClass::GetSoundSettings, member>;
template <auto member>
constexpr auto kNetwork = kSettingIn<&StateClass::GetNetworkSettings, member>;
template <auto member>
constexpr auto kDeckList = kSettingIn<&StateClass::GetDeckListSettings, member>;
template <auto member>
constexpr auto kCounters = kSettingIn<&StateClass::GetCounterSettings, member>;
template <auto member>
constexpr auto kProgram = kSettingIn<&StateClass::GetProgramState, member>;

// The member is an array, so the lambda's deduced return type is a pointer to its first number.
// The length is lost on the way: the count given to Integers must not exceed the array's size.
template <auto member>
constexpr auto SortKeysIn = +[](StateClass& state) { return state.GetDeckListSettings().*member; };

// The return type is spelled out because a deduced one would drop the reference, and ReadTexts
// would then fill a copy instead of the state's own list.
template <auto list>
constexpr auto ListIn = +[](StateClass& state) -> RecentList& { return (state.*list)(); };

// The index is the number behind the key, so SOUNDPREF2 is eventSounds[2]. Nothing is checked
// here; the count that Indexed puts on the row keeps it below kNumEventSounds.
bool& EventSound(StateClass& state, int index)
{
    return state.GetSoundSettings().eventSounds[index];
}

// Used by the FFUNCTIONS row, whose count of 8 limits the index to 0 to 7.
int& FKeyFunction(StateClass& state, int index)
{
    return state.GetInputState().fKeyFunctions[index];
}

// The counter font of the current counter style: style 0 has its own, the others share one.
int& CounterFont(StateClass& state, int)
{
    // The style is looked up at every call, so CARDCOUNTERSIZE goes to, and comes from, the font
    // of whichever style is current at that moment. The other font is not touched by that row.
    CounterSettings& counters = state.GetCounterSettings();
    return counters.style == 0 ? counters.fontTextOnly : counters.fontTextOverImage;
}

// The limit is kept by the plug-in's card images, not by the settings, so a plug-in object must
// exist whenever the table is read or written.
int GetImageLimit(StateClass& state)
{
    return state.GetPlugin()->GetCardImages().GetMaxNumEntries();
}

void SetImageLimit(StateClass& state, int limit)
{
    state.GetPlugin()->GetCardImages().SetMaxNumEntries(limit);
}

// The cast drops any fraction, so GRIDSIZE holds whole numbers only.
int GetGridSize(StateClass& state)
{
    return static_cast<int>(state.GetGridSizeMultiplier());
}

// 0 or less gives 1, 20 or more gives 10.
void SetGridSize(StateClass& state, int size)
{
    // The sizes between are passed on unchanged: 0 gives 1, 19 stays 19, and 20 gives 10.
    state.SetGridSize(static_cast<float>(size <= 0 ? 1 : size >= 20 ? 10 : size));
}

std::string GetGridColor(StateClass& state)
{
    std::string text;
    state.GetGridColor().GetHexString(text);
    return text;
}

// During a load the text has either passed AcceptColor or is the row's own missing text, as
// ReadText hands over nothing else.
void SetGridColor(StateClass& state, const std::string& text)
{
    state.GetGridColor().SetFromHexString(text.c_str());
}

std::string GetLastFinderUpdate(StateClass& state)
{
    return state.GetLastPluginFinderUpdate();
}

void SetLastFinderUpdate(StateClass& state, const std::string& text)
{
    state.SetLastPluginFinderUpdate(text.c_str());
}

// ---- Rows ----

constexpr PreferenceKey Row(const char* key, PreferenceForm form, std::optional<double> missing = std::nullopt)
{
    // The base of every builder below. What a builder does not set keeps the default of
    // PreferenceKey, so each one names just the accessor its form needs, and IsWellFormed can
    // count them. Without a missing value, a key that is not in the file leaves the state's value
    // in use.
    PreferenceKey row;
    row.key = key;
    row.form = form;
    row.missing = missing;
    return row;
}

// A flag that any value but 0 turns on.
constexpr PreferenceKey Flag(const char* key, bool& (*flag)(StateClass&, int), std::optional<double> missing,
                             PreferenceWrite write = PreferenceWrite::kAlways)
{
    // The text in the file need not survive a load and save: a 2 is read as on and written back as
    // 1, because GetNumber gives 1 or 0 for a bool.
    PreferenceKey row = Row(key, PreferenceForm::kFlag, missing);
    row.field.flag = flag;
    row.write = write;
    return row;
}

// A flag that only 1 turns on.
constexpr PreferenceKey FlagOnWhenOne(const char* key, bool& (*flag)(StateClass&, int), std::optional<double> missing)
{
    // Here a 2 in the file reads as off, while the plain Flag takes it as on.
    PreferenceKey row = Flag(key, flag, missing);
    row.isOnlyOneOn = true;
    return row;
}

// The same two for a flag held as an integer.
constexpr PreferenceKey IntFlag(const char* key, int& (*number)(StateClass&, int), std::optional<double> missing,
                                bool isOnlyOneOn)
{
    // Reading stores the outcome of the test, not the number read: a 5 becomes 1, or 0 when only 1
    // counts as on. Writing puts out the integer as it stands in the state.
    PreferenceKey row = Row(key, PreferenceForm::kFlag, missing);
    row.field.number = number;
    row.isOnlyOneOn = isOnlyOneOn;
    return row;
}

// With no missing value the state's current number is used for an absent key, and it goes through
// the same range check as a number from the file.
constexpr PreferenceKey Integer(const char* key, int& (*number)(StateClass&, int), std::optional<double> missing,
                                PreferenceRange range = {})
{
    PreferenceKey row = Row(key, PreferenceForm::kInteger, missing);
    row.field.number = number;
    row.range = range;
    return row;
}

// The bounds are doubles while the value is held as a float, so a value is rounded to float before
// InRange compares it.
constexpr PreferenceKey Decimal(const char* key, float& (*decimal)(StateClass&, int), std::optional<double> missing,
                                PreferenceRange range = {})
{
    PreferenceKey row = Row(key, PreferenceForm::kDecimal, missing);
    row.field.decimal = decimal;
    row.range = range;
    return row;
}

// A decimal written with "%f"; a text that is no decimal number reads as the missing value.
constexpr PreferenceKey DecimalText(const char* key, float& (*decimal)(StateClass&, int), double missing,
                                    PreferenceRange range)
{
    // The missing value is a plain double here, not an optional: ReadNumber and WriteNumber use it
    // for this form without testing whether it is there.
    PreferenceKey row = Decimal(key, decimal, missing, range);
    row.form = PreferenceForm::kDecimalText;
    return row;
}

// An integer behind the state's accessors.
constexpr PreferenceKey Accessed(const char* key, int (*get)(StateClass&), void (*set)(StateClass&, int),
                                 std::optional<double> missing, PreferenceRange range)
{
    // Both functions are needed, since GetNumber calls one and SetNumber the other; IsWellFormed
    // rejects a row that has only the first.
    PreferenceKey row = Row(key, PreferenceForm::kInteger, missing);
    row.field.getNumber = get;
    row.field.setNumber = set;
    row.range = range;
    return row;
}

// A text behind the state's accessors; a text accepts refuses reads as missingText.
constexpr PreferenceKey Text(const char* key, std::string (*get)(StateClass&),
                             void (*set)(StateClass&, const std::string&), bool (*accepts)(const std::string&),
                             const char* missingText, PreferenceWrite write = PreferenceWrite::kAlways)
{
    // The fallback is missingText, not the numeric missing value. If it is null, a text that is
    // absent or refused leaves the state as it was.
    PreferenceKey row = Row(key, PreferenceForm::kText);
    row.field.getText = get;
    row.field.setText = set;
    row.accepts = accepts;
    row.missingText = missingText;
    row.write = write;
    return row;
}

// count integers on one line; anything but count integers reads as missing.
constexpr PreferenceKey Integers(const char* key, int* (*numbers)(StateClass&), int count, const int* missing)
{
    // For this form count is the number of integers on the single line, not a number of keys;
    // KeyOf and NumKeys make an exception for it. Both numbers and missing must point to at least
    // count integers, as ReadIntegers copies that many.
    PreferenceKey row = Row(key, PreferenceForm::kIntegers);
    row.field.numbers = numbers;
    row.count = count;
    row.missingList = missing;
    return row;
}

// A key the writer writes with a value of its own and the reader does not read.
constexpr PreferenceKey Written(const char* key, int (*value)(StateClass&))
{
    // The row has no field at all. WriteNumber gets by because it asks writtenValue before
    // GetNumber, and isRead keeps the row out of ReadRow; either GetNumber or SetNumber would
    // follow a null pointer here.
    PreferenceKey row = Row(key, PreferenceForm::kInteger);
    row.writtenValue = value;
    row.isRead = false;
    return row;
}

// A font kind; a name that is no font reads as fallback, and only kinds with a name are written.
constexpr PreferenceKey Font(const char* key, int& (*number)(StateClass&, int), std::optional<double> missing,
                             int fallback)
{
    // The fallback is stored in the range's replacement, though fonts do not go through InRange;
    // ReadFont takes it from there. It is separate from missing: an unknown name gives fallback,
    // an absent key gives missing or leaves the state's font.
    PreferenceKey row = Row(key, PreferenceForm::kFont, missing);
    row.field.number = number;
    row.range.replacement = fallback;
    return row;
}

// How many keys are tried follows from the list's number of slots, so these rows need no count.
// The two enums are independent: end rules where reading stops, entries rules what is written.
constexpr PreferenceKey Texts(const char* key, RecentList& (*list)(StateClass&), PreferenceListEnd end,
                              PreferenceListEntries entries)
{
    PreferenceKey row = Row(key, PreferenceForm::kTexts);
    row.field.list = list;
    row.listEnd = end;
    row.listEntries = entries;
    return row;
}

// Both functions are handed the row itself, so they can build their keys from row.key instead of
// repeating the name.
constexpr PreferenceKey Custom(const char* key, PreferenceReader read, PreferenceWriter write)
{
    PreferenceKey row = Row(key, PreferenceForm::kCustom);
    row.read = read;
    row.writeCustom = write;
    return row;
}

// The count makes one row stand for several keys, numbered from 0: FFUNCTIONS with a count of 8
// covers FFUNCTIONS0 to FFUNCTIONS7, and the accessor gets the same index.
constexpr PreferenceKey Indexed(PreferenceKey row, int count)
{
    row.count = count;
    return row;
}

// Each key then has its own number as the default, so a file without FFUNCTIONS3 gives function 3.
// The row's ordinary missing value is passed over, see MissingValue.
constexpr PreferenceKey MissingIsIndex(PreferenceKey row)
{
    row.isMissingTheIndex = true;
    return row;
}

// Changes the writing only: the field keeps its value, and reading still goes to the field. A
// value written this way can therefore differ from the one in the state.
constexpr PreferenceKey WrittenAs(PreferenceKey row, int (*value)(StateClass&))
{
    row.writtenValue = value;
    return row;
}

// What a refusal means depends on the form: ReadTexts skips the entry and goes on with the next
// key, ReadText falls back to missingText.
constexpr PreferenceKey Accepting(PreferenceKey row, bool (*accepts)(const std::string&))
{
    row.accepts = accepts;
    return row;
}

// Applied by ReadTexts after the accepts check, so the check sees the text as it stands in the
// file and not the replaced one.
constexpr PreferenceKey ReadAs(PreferenceKey row, std::string (*readAs)(const std::string&))
{
    row.readAs = readAs;
    return row;
}

// The function runs once, after the whole row has been read, and also when none of its keys were
// in the file.
constexpr PreferenceKey ThenRun(PreferenceKey row, void (*afterRead)(StateClass&))
{
    row.afterRead = afterRead;
    return row;
}

// The row still needs its field, because the writer takes the values from there.
constexpr PreferenceKey NotRead(PreferenceKey row)
{
    row.isRead = false;
    return row;
}

// SavePreferences skips such a row, and as it writes the file whole, the key is gone from the file
// after the next save.
constexpr PreferenceKey ReadOnly(PreferenceKey row)
{
    row.write = PreferenceWrite::kNever;
    return row;
}

// The choice between the two programs is made at run time by IsPreferenceInThisBuild. That is why
// one key may have two rows, as CANNEDMESSAGES does: only one of them applies.
constexpr PreferenceKey LaterOnly(PreferenceKey row)
{
    row.builds = PreferenceBuilds::kLaterOnly;
    return row;
}

constexpr PreferenceKey LegacyOnly(PreferenceKey row)
{
    row.builds = PreferenceBuilds::kLegacyOnly;
    return row;
}

// ---- Checks and values of single keys ----

// A saved plug-in name is used in paths below plugins/: anything but a folder name there is left
// out.
bool AcceptPluginName(const std::string& name)
{
    // A false here does not end the list; the names after a refused one are still read.
    if (IsPluginFolderName(name))
        return true;
    LogRefusedSetting("The plugin name \"" + name + "\" in the preferences is not a folder in plugins/; it is left out.");
    return false;
}

// The legacy program's recent skins and backgrounds name files of their folders.
template <const char* folder>
bool AcceptNameIn(const std::string& name)
{
    return IsSettingNameInFolder(kPreferencesPath, folder, name);
}
// These are arrays with names of their own because a string literal cannot be a template argument,
// and AcceptNameIn takes its folder as one.
constexpr char kSkinsFolder[] = "skins";
constexpr char kBackgroundsFolder[] = "images/backgrounds";
constexpr char kZoneBackgroundsFolder[] = "images/zonebackgrounds";

// The comparison ignores case, and any other address passes unchanged. As the list in the state
// gets the new address, the next save puts it into the file too.
std::string CurrentFinderAddress(const std::string& address)
{
    return IsEqualNoCase(address.c_str(), kRetiredPluginFinderListAddress) ? kPluginFinderListAddress : address;
}

bool AcceptColor(const std::string& text)
{
    return IsColorText(text.c_str());
}

// A date in another form is replaced by the row's missing text, so SetLastFinderUpdate does not
// get it from the file.
bool AcceptShortDate(const std::string& text)
{
    return IsShortDateText(text.c_str());
}

// While full screen, the size written is the default window's.
int WrittenWindowWidth(StateClass& state)
{
    // Taken from the state's screen width and not from mainWindowWidth. LoadPreferences and
    // FitWindowToScreen keep the two in step, which is why both must set the screen size as well.
    return state.GetDisplaySettings().isFullScreen ? 800 : state.GetScreenWidth();
}

int WrittenWindowHeight(StateClass& state)
{
    return state.GetDisplaySettings().isFullScreen ? 600 : state.GetScreenHeight();
}

int WrittenZoneListWidth(StateClass& state)
{
    // A negative width is written as 0. The row's lower bound is 1 and it does not clamp, so that
    // 0 is read back as 100.
    return std::max(state.GetZoneListWidth(), 0);
}

// A panel that has no height yet is written at its usual one.
template <auto member, int usual>
constexpr auto WrittenHeight = +[](StateClass& state) {
    // Only the written number is replaced, the state keeps its 0. For ZONEHEIGHT a height of 0 is
    // written as 100, a height of 240 as 240.
    const int height = state.GetDisplaySettings().*member;
    return height > 0 ? height : usual;
};

double CardHeightLimit(StateClass& state)
{
    // With a window 600 high the limit is 596. MAINWINDOWHEIGHT has to stand before CARDHEIGHT in
    // the table, or the limit would come from the height the state held before the load.
    return state.GetDisplaySettings().mainWindowHeight - 4;
}

// The panels' sizes fit in the window read before them, so no sum of them overflows.
double WindowWidth(StateClass& state)
{
    return state.GetDisplaySettings().mainWindowWidth;
}

// Looked up at each call, so FitWindowToScreen can apply the same rows again once the window has
// shrunk and get the new limit.
double WindowHeight(StateClass& state)
{
    return state.GetDisplaySettings().mainWindowHeight;
}

void ReadRecentTokens(const PreferenceKey& row, const char* path, StateClass& state)
{
    PluginClass& plugin = *state.GetPlugin();
    // The count starts at 0 and is raised only after a token is set, so it covers exactly the
    // tokens taken from this file. With RECENTTOKENS0 and RECENTTOKENS1 filled and RECENTTOKENS2
    // absent it ends at 2.
    plugin.SetNumRecentTokens(0);
    for (int i = 0; i < PluginClass::kMaxRecentTokens; ++i) {
        std::string name;
        if (!ReadPreferenceString(path, (row.key + std::to_string(i)).c_str(), name) || name.empty())
            break;
        plugin.SetRecentToken(i, name.c_str());
        plugin.SetNumRecentTokens(i + 1);
    }
}

void WriteRecentTokens(const PreferenceKey& row, std::ostream& out, StateClass& state)
{
    // The keys are numbered from 0 without a gap, which the reader needs because it stops at the
    // first key it does not find.
    const PluginClass& plugin = *state.GetPlugin();
    for (int i = 0; i < plugin.GetNumRecentTokens(); ++i)
        WritePreferenceString(out, (row.key + std::to_string(i)).c_str(), plugin.GetRecentToken(i));
}

// Stands for no missing value: an absent key leaves the setting as the state had it before the
// load.
constexpr std::optional<double> kStateValue = std::nullopt;
// The largest side of a window X can make; the screen's own size is applied once it is known
// (FitWindowToScreen).
constexpr PreferenceRange kWindowSide{.low = 200, .high = 32767};
constexpr PreferenceRange kFlagRange{};
constexpr auto kEvery = PreferenceListEntries::kEvery;
constexpr auto kNonEmpty = PreferenceListEntries::kNonEmpty;
constexpr auto kUpToFirstEmpty = PreferenceListEntries::kUpToFirstEmpty;
// With kAtMissing an empty text is an entry like any other and keeps its place; with
// kAtMissingOrEmpty it ends the list. RECENTIP combines the first with kEvery, so empty entries
// between others survive a save and a load.
constexpr auto kAtMissing = PreferenceListEnd::kAtMissing;
constexpr auto kAtMissingOrEmpty = PreferenceListEnd::kAtMissingOrEmpty;
// Leaves a key out when its value is the one an absent key would give, so the next load arrives at
// the same setting.
constexpr auto kUnlessMissingValue = PreferenceWrite::kUnlessMissingValue;
constexpr auto kUnlessEmpty = PreferenceWrite::kUnlessEmpty;

// A range outside which one value replaces the read one.
constexpr PreferenceRange Within(double low, double high, double replacement)
{
    // Both bounds belong to the range. A value outside does not move to the nearer bound:
    // ZOOMFACTOR 8 gives 1, not 7. The replacement may differ from the missing value, as for
    // ANGLE, where an absent key gives 40 and a 95 gives 0.
    return {.low = low, .high = high, .clamps = false, .replacement = replacement};
}

// Used whole by ReadIntegers when a line does not hold four integers. The length must stay at
// least the count in the rows that name these arrays.
constexpr int kDeckListSortKeys[4] = {2, 1, 3, 4};
constexpr int kLibrarySortKeys[4] = {1, 2, 3, 4};

// The program always starts in a window, whatever ISFULLSCREEN says; the window position is
// written as 10 and read no lower than 30 and 50. Keys that name one program only are marked;
// each program rewrites the file with its own keys.
constexpr PreferenceKey kKeys[] = {
    Indexed(Accepting(Texts("PLUGINNAME", ListIn<&StateClass::GetRecentPluginNames>, kAtMissingOrEmpty, kNonEmpty),
                      AcceptPluginName),
            StateClass::kNumRecentPluginNames),
    ThenRun(Texts("RECENTUPDATELISTS", ListIn<&StateClass::GetRecentUpdateLists>, kAtMissingOrEmpty, kEvery),
            [](StateClass&) { ChooseUpdateListAddress(); }),
    ReadAs(Texts("RECENTPLUGINLISTS", ListIn<&StateClass::GetRecentPluginLists>, kAtMissingOrEmpty, kEvery),
           CurrentFinderAddress),
    FlagOnWhenOne("ISCARDNAMESALWAYSDISPLAYED", kTable<&TableSettings::isCardNamesAlwaysDisplayed>, 0),
    Flag("TRANSPARENCIES", kDisplay<&DisplaySettings::isTransparent>, kStateValue),
    LaterOnly(Integer("PROXYNEEDY", kNetwork<&NetworkSettings::proxyTestResultType>, 0, Within(0, 2, 0))),
    LaterOnly(Flag("PROXYOVERRIDE", kNetwork<&NetworkSettings::isProxyTestOverride>, 0)),
    LaterOnly(Flag("ALLOWFILETRANSFER", kNetwork<&NetworkSettings::isAllowingFileTransfer>, 1)),
    FlagOnWhenOne("PHASEIMAGES", kDisplay<&DisplaySettings::isPhaseImages>, 1),
    LaterOnly(Decimal("SCALEFACTOR", kTable<&TableSettings::scaleFactor>, 1, Within(0.2, 3, 1))),
    Decimal("ZOOMFACTOR", kTable<&TableSettings::zoomFactor>, 1, Within(0.5, 7, 1)),
    Decimal("QUICKZOOM", kTable<&TableSettings::quickZoom>, 4, Within(0.5, 7, 4)),
    Decimal("PANX", kTable<&TableSettings::panX>, 0, Within(-0.99, 0.99, 0)),
    Decimal("PANY", kTable<&TableSettings::panY>, 0, Within(-0.99, 0.99, 0)),
    Decimal("ANGLE", kTable<&TableSettings::angle>, 40, Within(0, 80, 0)),
    WrittenAs(Integer("MAINWINDOWPOSX", kDisplay<&DisplaySettings::mainWindowPosX>, kStateValue, {.low = 30}),
              [](StateClass&) { return 10; }),
    WrittenAs(Integer("MAINWINDOWPOSY", kDisplay<&DisplaySettings::mainWindowPosY>, kStateValue, {.low = 50}),
              [](StateClass&) { return 10; }),
    WrittenAs(Integer("MAINWINDOWWIDTH", kDisplay<&DisplaySettings::mainWindowWidth>, 800, kWindowSide),
              WrittenWindowWidth),
    WrittenAs(Integer("MAINWINDOWHEIGHT", kDisplay<&DisplaySettings::mainWindowHeight>, 600, kWindowSide),
              WrittenWindowHeight),
    Written("ISFULLSCREEN", [](StateClass&) { return 0; }),
    LaterOnly(Flag("ISVIRGIN", kDisplay<&DisplaySettings::isVirgin>, 1, kUnlessMissingValue)),
    LaterOnly(
        Flag("ISTABLECONTROLSVISIBLE", kDisplay<&DisplaySettings::isTableControlsVisible>, 0, kUnlessMissingValue)),
    LaterOnly(Flag("ISLOGCOMMANDSVISIBLE", kDisplay<&DisplaySettings::isLogCommandsVisible>, 0, kUnlessMissingValue)),
    LaterOnly(Flag("ISRIGHTAREACOLLAPSED", kDisplay<&DisplaySettings::isRightAreaCollapsed>, 1, kUnlessMissingValue)),
    LaterOnly(Flag("ISTOOLTIPSVISIBLE", kDisplay<&DisplaySettings::isToolTipsVisible>, 1, kUnlessMissingValue)),
    Integer("CARDHEIGHT", kDisplay<&DisplaySettings::cardHeight>, 280, {.highFrom = CardHeightLimit}),
    Integer("CARDWIDTH", kDisplay<&DisplaySettings::cardWidth>, 200, {.low = 100, .highFrom = WindowWidth}),
    WrittenAs(Integer("ZONELISTWIDTH", kDisplay<&DisplaySettings::zoneListWidth>, 100,
                      {.low = 1, .clamps = false, .replacement = 100, .highFrom = WindowWidth}),
              WrittenZoneListWidth),
    WrittenAs(Integer("ZONEHEIGHT", kDisplay<&DisplaySettings::zoneHeight>, 100, {.low = 100, .highFrom = WindowHeight}),
              WrittenHeight<&DisplaySettings::zoneHeight, 100>),
    WrittenAs(Integer("LOGHEIGHT", kDisplay<&DisplaySettings::logHeight>, 106,
                      {.low = 30, .clamps = false, .replacement = 106, .highFrom = WindowHeight}),
              WrittenHeight<&DisplaySettings::logHeight, 101>),
    WrittenAs(Integer("DECKLISTHEIGHT", kDisplay<&DisplaySettings::deckListHeight>, 300, Within(300, 800, 300)),
              WrittenHeight<&DisplaySettings::deckListHeight, 300>),
    IntFlag("DECKLISTCOMBINEREPRINTS", kDeckList<&DeckListSettings::combineReprints>, 1, true),
    IntFlag("DECKLISTAUTOTITLE", kDeckList<&DeckListSettings::autoTitle>, 0, true),
    IntFlag("DECKLISTAUTOAUTHOR", kDeckList<&DeckListSettings::autoAuthor>, 0, true),
    IntFlag("DECKLISTAUTOEMAIL", kDeckList<&DeckListSettings::autoEmail>, 0, true),
    IntFlag("DECKLISTAUTODATE", kDeckList<&DeckListSettings::autoDate>, 0, true),
    ReadOnly(IntFlag("DECKLISTSAVEASTXT", kDeckList<&DeckListSettings::saveAsTxt>, 0, true)),
    Integers("DECKLISTSORTBYCOLUMN", SortKeysIn<&DeckListSettings::deckListSortByColumn>, 4, kDeckListSortKeys),
    Integers("LIBARYLISTSORTBYCOLUMN", SortKeysIn<&DeckListSettings::libraryListSortByColumn>, 4, kLibrarySortKeys),
    Integers("CARDPOOLLISTSORTBYCOLUMN", SortKeysIn<&DeckListSettings::cardPoolListSortByColumn>, 4, kDeckListSortKeys),
    Flag("LIBRARYIGNOREDOUBLES", kDeckList<&DeckListSettings::libraryIgnoreDoubles>, 0),
    Accessed("MAXSIMULTANEOUSIMAGES", GetImageLimit, SetImageLimit, 500, {.low = 50, .high = 1000}),
    IntFlag("OPPONENTSCARDSFACEYOU", kTable<&TableSettings::opponentsCardsFaceYou>, 0, false),
    Flag("USINGONEMOUSEBUTTON", kDisplay<&DisplaySettings::isUsingOneMouseButton>, 0),
    Flag("AUTOCLEARCARD", kTable<&TableSettings::autoClearCard>, 0),
    Flag("ISSHOWINGTIMESTAMPS", kDisplay<&DisplaySettings::isShowingTimeStamps>, 0, kUnlessMissingValue),
    LaterOnly(
        Flag("ISUSINGINTERFACEIMAGES", kDisplay<&DisplaySettings::isUsingInterfaceImages>, 1, kUnlessMissingValue)),
    Flag("ISWINDOWSLOCKED", kDisplay<&DisplaySettings::isWindowsLocked>, 0, kUnlessMissingValue),
    Integer("CARDLABELCOLOR", kTable<&TableSettings::cardLabelColor>, 3, Within(1, 9, 3)),
    LaterOnly(DecimalText("SPACINGZONEBOTTOM", kTable<&TableSettings::zoneSpacingBottom>, 1, Within(0.1, 1, 1))),
    LaterOnly(DecimalText("SPACINGZONERIGHT", kTable<&TableSettings::zoneSpacingRight>, 1, Within(0.1, 1, 1))),
    Font("CARDCOUNTERSIZE", CounterFont, kStateValue, 2),
    Font("CARDTEXTSIZE", kTable<&TableSettings::cardTextFont>, kStateValue, 2),
    LaterOnly(Font("TEXTFIELDFONT", kDisplay<&DisplaySettings::textFieldFont>, kStateValue, 1)),
    LaterOnly(Font("SPREADSHEETFONT", kDisplay<&DisplaySettings::spreadSheetFont>, kStateValue, 2)),
    Flag("TABLECARDCOVERING", kTable<&TableSettings::tableCardCovering>, 0),
    Flag("ISCARDVIEWSTRETCH", kDisplay<&DisplaySettings::isCardViewStretch>, 0),
    Flag("ISPHASESVERTICAL", kDisplay<&DisplaySettings::isPhasesVertical>, 1),
    Indexed(Texts("RECENTIP", ListIn<&StateClass::GetRecentIPs>, kAtMissing, kEvery), StateClass::kNumRecentIPs),
    Indexed(Texts("RECENTSERVERIP", ListIn<&StateClass::GetRecentServerIPs>, kAtMissingOrEmpty, kEvery),
            StateClass::kNumRecentServerIPs),
    // The later program writes the canned messages here but takes them from the plug-in preferences.
    LegacyOnly(Texts("CANNEDMESSAGES", ListIn<&StateClass::GetCannedMessages>, kAtMissingOrEmpty, kUpToFirstEmpty)),
    LaterOnly(
        NotRead(Texts("CANNEDMESSAGES", ListIn<&StateClass::GetCannedMessages>, kAtMissingOrEmpty, kUpToFirstEmpty))),
    Indexed(MissingIsIndex(Integer("FFUNCTIONS", FKeyFunction, 0)), 8),
    Flag("SOUNDENABLED", kSound<&SoundSettings::isSoundEnabled>, 1),
    Flag("SOUNDCHATENABLED", kSound<&SoundSettings::isChatSoundEnabled>, 1),
    Flag("SOUNDOUTGOINGENABLED", kSound<&SoundSettings::isOutgoingSoundEnabled>, 1),
    Flag("SOUNDRECEIVEANDPLAYENABLED", kSound<&SoundSettings::isReceiveAndPlayEnabled>, 1),
    Indexed(Flag("SOUNDPREF", EventSound, 1), SoundSettings::kNumEventSounds),
    Integer("TABLECARDLAYERPREF", kTable<&TableSettings::tableCardLayerPref>, 0, Within(0, 2, 0)),
    Flag("ISUSINGTABLEIMAGE", kTable<&TableSettings::isUsingTableImage>, 1),
    Flag("ISUSINGCURSORIMAGE", kDisplay<&DisplaySettings::isUsingCursorImage>, 1),
    Flag("ISUSINGNOIMAGESONMOTION", kDisplay<&DisplaySettings::isUsingNoImagesOnMotion>, 1),
    Flag("ISLOADIMAGEONMOUSEOVER", kDisplay<&DisplaySettings::isLoadImageOnMouseOver>, 1),
    Flag("ISSUPERIORTEXTURE", kDisplay<&DisplaySettings::isSuperiorTexture>, 1),
    Flag("ISTRANSPARENT", kDisplay<&DisplaySettings::isTransparent>, 1),
    LaterOnly(FlagOnWhenOne("ISMARKSMEASURED", kTable<&TableSettings::isMarksMeasured>, 0)),
    LaterOnly(FlagOnWhenOne("ISSIDETEXTENABLED", kTable<&TableSettings::isSideTextEnabled>, 0)),
    LaterOnly(Written("ISSPEECHENABLED", [](StateClass&) { return 0; })),
    LaterOnly(FlagOnWhenOne("DRAWCARDSSTANDING", kTable<&TableSettings::isDrawCardsStanding>, 0)),
    LaterOnly(FlagOnWhenOne("ISGRIDVISIBLE", kTable<&TableSettings::isGridVisible>, 0)),
    LaterOnly(Text("GRIDCOLOR", GetGridColor, SetGridColor, AcceptColor, "666666")),
    LaterOnly(Accessed("GRIDSIZE", GetGridSize, SetGridSize, 1, {})),
    LaterOnly(Flag("ISADVANCEDSERVER", kNetwork<&NetworkSettings::isAdvancedServer>, 0, kUnlessMissingValue)),
    LaterOnly(Flag("ISALLOWINGSPECTATORS", kNetwork<&NetworkSettings::isAllowingSpectators>, 1)),
    LaterOnly(Flag("UPDATEPLUGINFINDER", kNetwork<&NetworkSettings::isUpdatePluginFinder>, 1)),
    LaterOnly(Flag("UPDATEPLUGINVERSION", kNetwork<&NetworkSettings::isUpdatePluginVersion>, 1)),
    LaterOnly(
        Text("LASTPLUGINFINDERUPDATE", GetLastFinderUpdate, SetLastFinderUpdate, AcceptShortDate, "", kUnlessEmpty)),
    LaterOnly(Flag("CARDSOUND", kSound<&SoundSettings::isCardSound>, 1)),
    LaterOnly(Flag("CARDTEXTTOSPEECH", kSound<&SoundSettings::isCardTextToSpeech>, 1)),
    Flag("ISFLIPPEDPLAYMAT", kTable<&TableSettings::isFlippedPlaymat>, 0),
    LegacyOnly(Decimal("ZONELISTZOOMFACTOR", kDisplay<&DisplaySettings::zoneListZoomFactor>, kStateValue,
                        Within(0.1, 1, 1))),
    LegacyOnly(Decimal("PLAYMATZOOM", kTable<&TableSettings::playmatZoom>, kStateValue)),
    LegacyOnly(IntFlag("DECKLISTISAUTOSORT", kDeckList<&DeckListSettings::isAutoSort>, kStateValue, false)),
    LegacyOnly(Flag("ISMATZOOMING", kTable<&TableSettings::isMatZooming>, kStateValue)),
    LegacyOnly(Flag("ISAUTOSETTINGPLUGINCHAT", kDisplay<&DisplaySettings::isAutoSettingPluginChat>, kStateValue)),
    LegacyOnly(Flag("ISROTATEDPLAYMAT", kTable<&TableSettings::isRotatedPlaymat>, kStateValue)),
    LegacyOnly(Flag("ISSERVERLOGGED", kProgram<&ProgramState::isServerChatLogging>, kStateValue)),
    LegacyOnly(Integer("CARDCOUNTERNUMBER", kCounters<&CounterSettings::cardCounterNumber>, kStateValue)),
    LegacyOnly(Custom("RECENTTOKENS", ReadRecentTokens, WriteRecentTokens)),
    LegacyOnly(Accepting(Texts("RECENTSKINS", ListIn<&StateClass::GetRecentSkins>, kAtMissingOrEmpty, kNonEmpty),
                          AcceptNameIn<kSkinsFolder>)),
    LegacyOnly(Accepting(
        Texts("RECENTTABLEIMAGES", ListIn<&StateClass::GetRecentTableBackgrounds>, kAtMissingOrEmpty, kNonEmpty),
        AcceptNameIn<kBackgroundsFolder>)),
    LegacyOnly(Accepting(
        Texts("RECENTZONEIMAGES", ListIn<&StateClass::GetRecentZoneBackgrounds>, kAtMissingOrEmpty, kNonEmpty),
        AcceptNameIn<kZoneBackgroundsFolder>)),
};

// A row names the field its form needs, and a missing value where its writing depends on it.
constexpr bool IsWellFormed(const PreferenceKey& row)
{
    const PreferenceField& f = row.field;
    // setNumber and setText are not counted, since each is the partner of a getter that is; a pair
    // so counts as one field. Custom rows come to 0.
    const int fields = (f.flag != nullptr) + (f.number != nullptr) + (f.decimal != nullptr) + (f.numbers != nullptr) +
                       (f.list != nullptr) + (f.getNumber != nullptr) + (f.getText != nullptr);
    bool fieldFits = false;
    // There is no default case on purpose of the check: a form without a case leaves fieldFits
    // false, and a row using it does not compile.
    switch (row.form) {
    case PreferenceForm::kFlag:
        fieldFits = f.flag != nullptr || f.number != nullptr;
        break;
    case PreferenceForm::kInteger:
        fieldFits = f.number != nullptr || (f.getNumber != nullptr && f.setNumber != nullptr);
        break;
    case PreferenceForm::kFont:
        fieldFits = f.number != nullptr;
        break;
    case PreferenceForm::kDecimal:
    case PreferenceForm::kDecimalText:
        fieldFits = f.decimal != nullptr;
        break;
    case PreferenceForm::kText:
        fieldFits = f.getText != nullptr && f.setText != nullptr;
        break;
    case PreferenceForm::kIntegers:
        fieldFits = f.numbers != nullptr && row.count > 0 && row.missingList != nullptr;
        break;
    case PreferenceForm::kTexts:
        fieldFits = f.list != nullptr;
        break;
    case PreferenceForm::kCustom:
        fieldFits = row.read != nullptr && row.writeCustom != nullptr;
        break;
    }
    // Rows made by Written fail the test of their form because they have no field; this lets them
    // through, provided they are not read and have a value to write.
    const bool isWrittenOnly = !row.isRead && row.writtenValue != nullptr && fields == 0;
    // With two fields set, GetNumber and SetNumber would use whichever they test first and pass
    // over the other without notice. The missing value is demanded because kUnlessMissingValue has
    // nothing to compare with otherwise.
    return ((fieldFits && fields <= 1) || isWrittenOnly) &&
           (row.write != PreferenceWrite::kUnlessMissingValue || row.missing);
}
// The functions below use a row's pointers without testing them for null; they can do so because a
// malformed row stops the build here.
static_assert(std::ranges::all_of(kKeys, IsWellFormed));

// ---- Reading and writing one row ----

// The key of index i: the row's key, followed by i for indexed rows (and every list).
std::string KeyOf(const PreferenceKey& row, int index)
{
    // SOUNDPREF with index 2 gives SOUNDPREF2, while DECKLISTSORTBYCOLUMN stays as it is, its
    // count being the length of its line. Lists are numbered even without a count.
    const bool isIndexed =
        (row.count > 0 && row.form != PreferenceForm::kIntegers) || row.form == PreferenceForm::kTexts;
    return isIndexed ? row.key + std::to_string(index) : std::string(row.key);
}

// For the forms handled one number at a time. Lists find their own end in ReadTexts and WriteTexts
// and do not ask here.
int NumKeys(const PreferenceKey& row)
{
    return row.count > 0 && row.form != PreferenceForm::kIntegers ? row.count : 1;
}

double GetNumber(const PreferenceKey& row, StateClass& state, int index)
{
    // All numeric forms travel as double, which holds every 32-bit int exactly, so the range check
    // and the comparison with the missing value need no version per type. The last return relies
    // on IsWellFormed: if no other accessor is set, number is.
    const PreferenceField& f = row.field;
    if (f.flag != nullptr)
        return f.flag(state, index) ? 1 : 0;
    if (f.decimal != nullptr)
        return f.decimal(state, index);
    if (f.getNumber != nullptr)
        return f.getNumber(state);
    return f.number(state, index);
}

void SetNumber(const PreferenceKey& row, StateClass& state, int index, double value)
{
    // Must test the fields in an order that agrees with GetNumber. The casts to int drop a
    // fraction and are defined only for values an int can hold, so a value has to be brought into
    // range before it comes here.
    const PreferenceField& f = row.field;
    if (f.flag != nullptr)
        f.flag(state, index) = value != 0;
    else if (f.decimal != nullptr)
        f.decimal(state, index) = static_cast<float>(value);
    else if (f.setNumber != nullptr)
        f.setNumber(state, static_cast<int>(value));
    else
        f.number(state, index) = static_cast<int>(value);
}

std::optional<double> MissingValue(const PreferenceKey& row, int index)
{
    // An empty result means that the state's current value stands in for the absent key.
    return row.isMissingTheIndex ? std::optional<double>(index) : row.missing;
}

double InRange(const PreferenceKey& row, StateClass& state, double value)
{
    const PreferenceRange& range = row.range;
    // A bound computed from the state takes the place of the fixed one, so the result depends on
    // the window size at the time of the call.
    const double high = range.highFrom != nullptr ? range.highFrom(state) : range.high;
    // ZONELISTWIDTH 900 in a window 800 wide is above the limit and, as that row does not clamp,
    // gives 100. A NaN fails both comparisons and so counts as out of range.
    if (value >= range.low && value <= high)
        return value;
    if (!range.clamps)
        return range.replacement;
    return value < range.low ? range.low : high;
}

// Reads KEY0, KEY1, ... into the list, emptied first.
void ReadTexts(const PreferenceKey& row, const char* path, RecentList& list)
{
    // Emptied before the first key is tried, so entries from before the load do not mix with those
    // of the file.
    list.SetCount(0);
    // Here i numbers the keys in the file, not the places in the list. A refused entry uses up one
    // of the tries, so no key beyond the number of slots is looked at.
    for (int i = 0; i < list.GetNumSlots(); ++i) {
        std::string value;
        // The first absent key ends the list, even if higher numbers follow.
        if (!ReadPreferenceString(path, KeyOf(row, i).c_str(), value))
            break;
        if (value.empty() && row.listEnd == PreferenceListEnd::kAtMissingOrEmpty)
            break;
        // Skipping leaves no hole: if PLUGINNAME1 is refused, the name in PLUGINNAME2 goes to
        // place 1.
        if (row.accepts != nullptr && !row.accepts(value))
            continue;
        if (row.readAs != nullptr)
            value = row.readAs(value);
        // The count is the next free place, so the text is stored there first and the count raised
        // after it.
        list.Set(list.GetCount(), value.c_str());
        list.SetCount(list.GetCount() + 1);
    }
}

void WriteTexts(const PreferenceKey& row, std::ostream& out, const RecentList& list)
{
    // This kind of list ends at its first empty slot, whatever its count says, so all slots are
    // walked instead of the counted ones.
    const bool isUpToEmpty = row.listEntries == PreferenceListEntries::kUpToFirstEmpty;
    const int end = isUpToEmpty ? list.GetNumSlots() : list.GetCount();
    int written = 0;
    for (int i = 0; i < end; ++i) {
        const char* value = list.Get(i);
        if (value[0] == '\0' && isUpToEmpty)
            break;
        if (value[0] == '\0' && row.listEntries == PreferenceListEntries::kNonEmpty)
            continue;
        // The number rises only for entries that are written. With kNonEmpty the entries a, empty,
        // b become KEY0 and KEY1; numbering by i would leave out KEY1, and the reader would stop
        // before b.
        WritePreferenceString(out, KeyOf(row, written++).c_str(), value);
    }
}

void ReadFont(const PreferenceKey& row, const char* path, StateClass& state, int index)
{
    std::string name;
    // Three outcomes: a known name sets its kind, an unknown one sets the fallback from the row,
    // and an absent key sets the missing value or, without one, changes nothing.
    if (ReadPreferenceString(path, KeyOf(row, index).c_str(), name)) {
        const int kind = GetFontKindFromName(name);
        SetNumber(row, state, index, IsValidFontKind(kind) ? kind : row.range.replacement);
    } else if (const std::optional<double> missing = MissingValue(row, index))
        SetNumber(row, state, index, *missing);
}

void ReadNumber(const PreferenceKey& row, const char* path, StateClass& state, int index)
{
    const std::string key = KeyOf(row, index);
    const std::optional<double> missing = MissingValue(row, index);
    // The missing value is used here without a test, since DecimalText is the builder of this form
    // and always gives one. It is stored as it is, without a range check.
    if (row.form == PreferenceForm::kDecimalText) {
        std::string text;
        if (ReadPreferenceString(path, key.c_str(), text))
            SetNumber(row, state, index,
                      IsDecimalNumberString(text) && !text.empty() ? InRange(row, state, StringToFloat(text))
                                                                   : *missing);
        else
            SetNumber(row, state, index, *missing);
        return;
    }
    if (row.form == PreferenceForm::kDecimal) {
        // The variable starts out as the default and is then offered to the reader, which is
        // expected to change it only when the key is there. The default passes through InRange
        // like a value from the file.
        float value = static_cast<float>(missing ? *missing : GetNumber(row, state, index));
        ReadPreferenceFloat(path, key.c_str(), value);
        SetNumber(row, state, index, InRange(row, state, value));
        return;
    }
    int value = static_cast<int>(missing ? *missing : GetNumber(row, state, index));
    ReadPreferenceInt(path, key.c_str(), value);
    // A flag skips the range check, as its test already narrows it to on or off. A 2 turns
    // LIBRARYIGNOREDOUBLES on but DECKLISTCOMBINEREPRINTS off, as the latter accepts only 1.
    if (row.form == PreferenceForm::kFlag)
        SetNumber(row, state, index, row.isOnlyOneOn ? value == 1 : value != 0);
    else
        SetNumber(row, state, index, InRange(row, state, value));
}

void ReadText(const PreferenceKey& row, const char* path, StateClass& state)
{
    std::string text;
    // The plain key is used without a number, so a text row cannot be made Indexed.
    const bool found = ReadPreferenceString(path, row.key, text);
    if (found && (row.accepts == nullptr || row.accepts(text)))
        row.field.setText(state, text);
    else if (row.missingText != nullptr)
        row.field.setText(state, row.missingText);
}

void ReadIntegers(const PreferenceKey& row, const char* path, StateClass& state)
{
    // The numbers are first read into a buffer of their own, so that a line that breaks off does
    // not leave half of its numbers in the state.
    std::vector<int> values(static_cast<size_t>(row.count));
    // Either the whole line counts or none of it: if only 4 and 3 can be read for
    // DECKLISTSORTBYCOLUMN, the result is 2, 1, 3, 4 and not a mix of the two.
    const bool isWhole = ReadPreferenceIntList(path, row.key, values.data(), row.count) == row.count;
    std::copy_n(isWhole ? values.data() : row.missingList, row.count, row.field.numbers(state));
}

void ReadRow(const PreferenceKey& row, const char* path, StateClass& state)
{
    // Lists, texts and integer lines handle all their keys in one call; fonts and the remaining
    // numeric forms are read key by key.
    switch (row.form) {
    case PreferenceForm::kTexts:
        ReadTexts(row, path, row.field.list(state));
        break;
    case PreferenceForm::kText:
        ReadText(row, path, state);
        break;
    case PreferenceForm::kIntegers:
        ReadIntegers(row, path, state);
        break;
    case PreferenceForm::kCustom:
        row.read(row, path, state);
        break;
    case PreferenceForm::kFont:
        for (int i = 0; i < NumKeys(row); ++i)
            ReadFont(row, path, state, i);
        break;
    default:
        for (int i = 0; i < NumKeys(row); ++i)
            ReadNumber(row, path, state, i);
        break;
    }
    // Has to come last, because the function works on what the row has just put into the state.
    if (row.afterRead != nullptr)
        row.afterRead(state);
}

void WriteNumber(const PreferenceKey& row, std::ostream& out, StateClass& state, int index)
{
    // A row's own written value goes first. For rows made by Written this order is necessary, as
    // they have no field that GetNumber could read.
    double value = row.writtenValue != nullptr ? row.writtenValue(state) : GetNumber(row, state, index);
    const std::optional<double> missing = MissingValue(row, index);
    // The comparison is exact. That suits the rows using this rule, which are all flags and so
    // give 0 or 1.
    if (row.write == PreferenceWrite::kUnlessMissingValue && missing && value == *missing)
        return;
    const std::string key = KeyOf(row, index);
    switch (row.form) {
    case PreferenceForm::kFont:
        // A kind without a name gets no key at all, so the next load treats the font as absent
        // from the file.
        if (IsValidFontKind(static_cast<int>(value)))
            WritePreferenceString(out, key.c_str(), GetFontName(static_cast<int>(value)));
        break;
    case PreferenceForm::kDecimal:
        WritePreferenceFloat(out, key.c_str(), static_cast<float>(value));
        break;
    case PreferenceForm::kDecimalText: {
        // A value the reader would refuse is set back first, so the file and the state agree.
        if (value < row.range.low || value > row.range.high) {
            // Writing changes the state here: a zone spacing of 3 lies above the upper bound of 1,
            // so 1 is stored and written.
            value = *missing;
            SetNumber(row, state, index, value);
        }
        // The form has six places after the point, so 0.25 is written as 0.250000 and finer digits
        // are lost. The buffer is ample for the small ranges these rows have.
        char text[64];
        snprintf(text, sizeof text, "%f", value);
        WritePreferenceString(out, key.c_str(), text);
        break;
    }
    default:
        // Flags and integers end here; a flag arrives as 1 or 0.
        WritePreferenceInt(out, key.c_str(), static_cast<int>(value));
        break;
    }
}

void WriteRow(const PreferenceKey& row, std::ostream& out, StateClass& state)
{
    switch (row.form) {
    case PreferenceForm::kTexts:
        WriteTexts(row, out, row.field.list(state));
        break;
    case PreferenceForm::kText: {
        const std::string text = row.field.getText(state);
        // The test for empty applies only to rows marked kUnlessEmpty; others are written with an
        // empty value too.
        if (!text.empty() || row.write != PreferenceWrite::kUnlessEmpty)
            WritePreferenceString(out, row.key, text.c_str());
        break;
    }
    case PreferenceForm::kIntegers:
        WritePreferenceIntList(out, row.key, row.field.numbers(state), row.count);
        break;
    case PreferenceForm::kCustom:
        row.writeCustom(row, out, state);
        break;
    default:
        for (int i = 0; i < NumKeys(row); ++i)
            WriteNumber(row, out, state, i);
        break;
    }
}

}  // namespace

// Gives the rows of both programs, so a caller has to filter them with IsPreferenceInThisBuild.
// The table lasts as long as the program, and the span stays valid with it.
std::span<const PreferenceKey> GetPreferenceKeys()
{
    return kKeys;
}

bool IsPreferenceInThisBuild(const PreferenceKey& row)
{
    // For a row of one program the two sides agree when it is the running one: a kLaterOnly row
    // makes the left side false, which matches when legacyKeys is false.
    return row.builds == PreferenceBuilds::kBoth ||
           (row.builds == PreferenceBuilds::kLegacyOnly) == GetPreferencesLegacyOverrides().legacyKeys;
}

void LoadPreferences()
{
    // The profile is read before the check of the preferences file, so it is loaded even when that
    // file is absent.
    ReadPlayerProfile();
    // A file that is refused (a FIFO, a folder, a link out, too large) reads as no file at all.
    if (!IsConfinedFileReadable(kPreferencesPath, kTextFileCap))
        return;
    // Reached only with a readable file. On the early return above, the settings, the screen size
    // and the recent decks stay as they were; gState must be set before this call.
    StateClass& state = *gState;
    {
        // The hold covers the loop alone: the block ends it before the recent decks and card pools
        // are read.
        const SettingsFileHold held(kPreferencesPath);
        // The rows are read in table order, and some depend on it: the window's width and height
        // come before the panels whose limits are computed from them.
        for (const PreferenceKey& row : kKeys)
            if (row.isRead && IsPreferenceInThisBuild(row))
                ReadRow(row, kPreferencesPath, state);
    }

    const DisplaySettings& display = state.GetDisplaySettings();
    // The saved window size becomes the screen size of the state, which is also what the next save
    // writes as the window size. It must follow the loop, which sets the display values.
    state.SetScreenWidth(display.mainWindowWidth);
    state.SetScreenHeight(display.mainWindowHeight);
    ReadRecentDecks();
    ReadRecentCardPools();
}

void SavePreferences()
{
    WritePlayerProfile();
    StateClass& state = *gState;
    // The whole text is built in memory first and written with one call, so no row touches the
    // file while the others are still being put together.
    std::ostringstream out;
    for (const PreferenceKey& row : kKeys)
        if (IsPreferenceInThisBuild(row) && row.write != PreferenceWrite::kNever)
            WriteRow(row, out, state);

    const std::string text = out.str();
    // A failure is only logged. The function goes on, and the plug-in's own preferences are still
    // saved below.
    if (!WriteBufferToFile(kPreferencesPath, static_cast<int64_t>(text.size()), text.data()))
        WriteGameLog("Can't Save prefs");
    // Where pluginPreferencesFile is off, there is no second file to write, and without a loaded
    // plug-in there is no folder for it.
    if (state.GetIsPluginLoaded() && GetPreferencesLegacyOverrides().pluginPreferencesFile)
        SavePluginPreferences();
}

void FitWindowToScreen(int screenWidth, int screenHeight)
{
    // A screen size that is not known yet leaves everything as it was read.
    if (screenWidth <= 0 || screenHeight <= 0)
        return;
    StateClass& state = *gState;
    DisplaySettings& display = state.GetDisplaySettings();
    // The sizes from before are kept to find out below whether the window changed.
    const int width = display.mainWindowWidth;
    const int height = display.mainWindowHeight;
    // The lower bound is itself held to the screen, because std::clamp needs a low that is not
    // above its high. On a screen 1366 wide a width of 1920 becomes 1366; on one 150 wide both
    // bounds are 150.
    display.mainWindowWidth = std::clamp(width, std::min(200, screenWidth), screenWidth);
    display.mainWindowHeight = std::clamp(height, std::min(200, screenHeight), screenHeight);
    display.mainWindowPosX = std::min(display.mainWindowPosX, screenWidth);
    display.mainWindowPosY = std::min(display.mainWindowPosY, screenHeight);
    // The state's copy of the size is held to the screen as well, since WrittenWindowWidth and
    // WrittenWindowHeight save that one.
    state.SetScreenWidth(std::min(state.GetScreenWidth(), screenWidth));
    state.SetScreenHeight(std::min(state.GetScreenHeight(), screenHeight));
    // With the size unchanged the panels still fit, as their limits depend on it alone. Otherwise
    // the loop below checks them again from the state, not from the file: a zone list 900 wide,
    // saved in a window 1000 wide, gives 100 once the window is 800 wide.
    if (width == display.mainWindowWidth && height == display.mainWindowHeight)
        return;
    LogRefusedSetting("The window size " + std::to_string(width) + " x " + std::to_string(height) +
                      " in the preferences is larger than the screen; it is taken as " +
                      std::to_string(display.mainWindowWidth) + " x " + std::to_string(display.mainWindowHeight) +
                      ".");
    // The panels were read against the saved window: they are brought within the smaller one.
    for (const PreferenceKey& row : kKeys)
        if (row.isRead && IsPreferenceInThisBuild(row) && row.range.highFrom != nullptr)
            for (int i = 0; i < NumKeys(row); ++i)
                SetNumber(row, state, i, InRange(row, state, GetNumber(row, state, i)));
}

void ChooseUpdateListAddress()
{
    // Cleared first, so that an address chosen earlier does not remain when no entry of the list
    // fits.
    gState->SetUpdateURL("");
    const RecentList& lists = gState->GetRecentUpdateLists();
    for (int i = 0; i < lists.GetCount(); ++i) {
        const std::string address = lists.Get(i);
        // The ending looked for is 14 characters long, so shorter addresses are passed over before
        // the comparison. The first address that fits is taken, which makes the order of the list
        // matter.
        if (address.size() >= 14 && EndsWithNoCase(address, "updatelist.txt")) {
            gState->SetUpdateURL(address.c_str());
            return;
        }
    }
}

void PlayAlertSound()
{
    PlayEventSoundIfOn(kAlertSound);
}
