// The preferences file secure/Preferences.txt and the small preference actions start-up and the
// main loop use. One table of the file's keys, in the order the file is written, drives both the
// reader and the writer.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>

class RecentList;
class StateClass;

// Path of the preferences file.
inline constexpr const char* kPreferencesPath = "secure/Preferences.txt";

// The project's own plug-in finder list, at its current address and at the one it had before;
// a saved list naming the old address reads as the current one.
inline constexpr const char* kPluginFinderListAddress = "http://tavvikard.test/plugins/pluginfinder.txt";
inline constexpr const char* kRetiredPluginFinderListAddress = "http://tavvikard.test/pluginfinder.txt";

// The form of a key's value in the file.
enum class PreferenceForm {
    kFlag,         // an integer read as on or off (see PreferenceKey::isOnlyOneOn)
    kInteger,      // a decimal integer
    kDecimal,      // a decimal number in the short stream form ("1", "0.25")
    kDecimalText,  // a decimal number written with six digits after the point ("1.000000")
    kFont,         // a font kind by its name (core/FontKinds.h)
    kText,         // one text
    kIntegers,     // a list of count integers on the key's line, each after a tab
    kTexts,        // a recent list: its entries as the keys KEY0, KEY1, ...
    kCustom,       // read and written by the row's own functions
};

// When the writer writes a key.
enum class PreferenceWrite {
    kAlways,
    kUnlessMissingValue,  // only when the setting differs from the value a missing key gives
    kUnlessEmpty,         // texts: only when not empty
    kNever,               // read only
};

// Which entries of a recent list the reader takes and the writer writes.
enum class PreferenceListEnd {
    kAtMissing,         // reading stops at the first missing key; empty entries count
    kAtMissingOrEmpty,  // reading stops at the first missing or empty key
};
enum class PreferenceListEntries {
    kEvery,           // every entry in use, under its own index
    kNonEmpty,        // the non-empty entries, numbered without gaps
    kUpToFirstEmpty,  // every slot from the first up to the first empty one, whatever the count
};

// The programs a key belongs to.
enum class PreferenceBuilds {
    kBoth,
    kLaterOnly,
    kLegacyOnly,
};

// Where a setting lives in the state object: one of these is set, as the form needs. The index
// is the key's index for indexed keys, else 0.
struct PreferenceField
{
    bool& (*flag)(StateClass&, int) = nullptr;      // a flag held as a bool
    int& (*number)(StateClass&, int) = nullptr;     // an integer, a font kind or a flag held as an int
    float& (*decimal)(StateClass&, int) = nullptr;  // a decimal number
    int* (*numbers)(StateClass&) = nullptr;         // the first of count integers
    RecentList& (*list)(StateClass&) = nullptr;
    // A setting behind the state's accessors: an integer, or a text.
    int (*getNumber)(StateClass&) = nullptr;
    void (*setNumber)(StateClass&, int) = nullptr;
    std::string (*getText)(StateClass&) = nullptr;
    void (*setText)(StateClass&, const std::string&) = nullptr;
};

// Numbers the reader accepts, and what it makes of the others: raised or lowered to the nearer
// bound, or replaced by one value. Held as double, which holds every integer exactly and serves
// decimal keys as well.
struct PreferenceRange
{
    double low = -1e300;
    double high = 1e300;
    bool clamps = true;
    double replacement = 0;  // when it does not clamp; the fallback kind of a font
    // An upper bound that depends on settings read before (the window's height); null: high.
    double (*highFrom)(StateClass&) = nullptr;
};

struct PreferenceKey;
// The reader and writer of a kCustom row.
using PreferenceReader = void (*)(const PreferenceKey&, const char* path, StateClass&);
using PreferenceWriter = void (*)(const PreferenceKey&, std::ostream&, StateClass&);

// One key of the preferences file (or, with a count, the indexed keys KEY0 to KEY<count-1>; for
// kIntegers the number of integers on the key's line).
struct PreferenceKey
{
    const char* key = "";
    PreferenceForm form = PreferenceForm::kFlag;
    PreferenceField field;
    int count = 0;
    // The value a missing key gives while the file exists; none: the state's value stands.
    std::optional<double> missing;
    // kIntegers: the values a line of fewer than count integers gives.
    const int* missingList = nullptr;
    // The missing value of an indexed key is its own index.
    bool isMissingTheIndex = false;
    // Flags: only 1 turns the setting on; otherwise any value but 0 does.
    bool isOnlyOneOn = false;
    PreferenceRange range;
    PreferenceWrite write = PreferenceWrite::kAlways;
    PreferenceListEnd listEnd = PreferenceListEnd::kAtMissingOrEmpty;
    PreferenceListEntries listEntries = PreferenceListEntries::kEvery;
    // List entries and texts this refuses are left out on reading (texts take the missing text).
    bool (*accepts)(const std::string&) = nullptr;
    // A list entry read is first passed through this (the retired finder address).
    std::string (*readAs)(const std::string&) = nullptr;
    // Texts: the value a missing or refused text gives; null: the state's text stands.
    const char* missingText = nullptr;
    // Written in place of the setting (a fixed value or one computed from others); null: the
    // setting itself.
    int (*writtenValue)(StateClass&) = nullptr;
    PreferenceReader read = nullptr;
    PreferenceWriter writeCustom = nullptr;
    // Run once the row was read (the update-list address chosen from its list).
    void (*afterRead)(StateClass&) = nullptr;
    bool isRead = true;
    PreferenceBuilds builds = PreferenceBuilds::kBoth;
};

// Every key of the file, in the order the writer writes them (both programs' keys; a key the two
// keep differently has a row for each).
std::span<const PreferenceKey> GetPreferenceKeys();
// True when the running program reads and writes row.
bool IsPreferenceInThisBuild(const PreferenceKey& row);

// Reads the player profile, then, when the preferences file exists, the file into the state
// object key by key as the table says, and the recent deck and card pool lists of the plug-in
// named first. Without the file the state's own defaults stand.
void LoadPreferences();

// Writes the player profile, then rewrites the preferences file whole (as one new file put in
// place of the old) from the values the state object holds, every key of this program, with or
// without a loaded plug-in; then the plug-in preferences while a plug-in is loaded. A file that
// cannot be written is reported by the game-log line "Can't Save prefs".
void SavePreferences();

// Takes the saved window (size and position) and the window about to open no larger than the
// screen of screenWidth x screenHeight pixels: a larger window cannot be opened. A saved size that
// changes is reported by one line (core/SettingsFile.h), and the panel sizes that must fit in the
// window are brought within it as the reader brings them.
void FitWindowToScreen(int screenWidth, int screenHeight);

// Sets the update-list address in use to the first recent update list (of at least 14
// characters) that ends in "updatelist.txt"; empty when none does.
void ChooseUpdateListAddress();

// Plays the alert event sound when its switch is on.
void PlayAlertSound();
