// The preferences file secure/Preferences.txt and the small preference actions start-up and the
// main loop use. One table of the file's keys, in the order the file is written, drives both the
// reader and the writer. So far it holds the recent lists, the window size and the switches of the
// interface and of sound.
#pragma once

#include <optional>
#include <span>
#include <string>

class RecentList;
class StateClass;

// Path of the preferences file.
inline constexpr const char* kPreferencesPath = "secure/Preferences.txt";

// The form of a key's value in the file.
enum class PreferenceForm {
    kFlag,     // an integer: any value but 0 turns the setting on
    kInteger,  // a decimal integer
    kFont,     // a font kind by its name (core/FontKinds.h)
    kTexts,    // a recent list: its entries as the keys KEY0, KEY1, ...
};

// When the writer writes a key (fonts: only kinds that have a name).
enum class PreferenceWrite {
    kAlways,
    kUnlessMissingValue,  // only when the setting differs from the value a missing key gives
};

// Which entries of a recent list the reader takes and the writer writes.
enum class PreferenceListEnd {
    kAtMissing,         // reading stops at the first missing key; empty entries count
    kAtMissingOrEmpty,  // reading stops at the first missing or empty key
};
enum class PreferenceListEntries {
    kEvery,     // every entry in use, under its own index
    kNonEmpty,  // the non-empty entries, numbered without gaps
};

// The programs a key belongs to.
enum class PreferenceBuilds {
    kBoth,
    kLaterOnly,
    kEarlierOnly,
};

// Where a setting lives in the state object: one of these is set, as the form needs. The index
// is the key's index for indexed keys, else 0.
struct PreferenceField
{
    bool& (*flag)(StateClass&, int) = nullptr;   // a flag held as a bool
    int& (*number)(StateClass&, int) = nullptr;  // an integer, a font kind or a flag held as an int
    RecentList& (*list)(StateClass&) = nullptr;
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
};

// One key of the preferences file (or, with a count, the indexed keys KEY0 to KEY<count-1>).
struct PreferenceKey
{
    const char* key = "";
    PreferenceForm form = PreferenceForm::kFlag;
    PreferenceField field;
    int count = 0;
    // The value a missing key gives while the file exists; none: the state's value stands.
    std::optional<double> missing;
    PreferenceRange range;
    PreferenceWrite write = PreferenceWrite::kAlways;
    PreferenceListEnd listEnd = PreferenceListEnd::kAtMissingOrEmpty;
    PreferenceListEntries listEntries = PreferenceListEntries::kEvery;
    // List entries this refuses are left out on reading, and the later ones close up.
    bool (*accepts)(const std::string&) = nullptr;
    // Written in place of the setting (a fixed value or one computed from others); null: the
    // setting itself.
    int (*writtenValue)(StateClass&) = nullptr;
    bool isRead = true;
    // Written also while no plug-in is loaded; the other keys are written only with one.
    bool isWrittenWithoutPlugin = false;
    PreferenceBuilds builds = PreferenceBuilds::kBoth;
};

// Every key of the file, in the order the writer writes them.
std::span<const PreferenceKey> GetPreferenceKeys();

// Reads the preferences file into the state object, key by key as the table says. Without the
// file nothing changes: the state's own defaults stand.
void LoadPreferences();

// Rewrites the preferences file whole from the state object (as one new file put in place of the
// old). Without a loaded plug-in it holds only the recent plug-in names and plug-in lists. A file
// that cannot be written is reported by the game-log line "Can't Save prefs".
void SavePreferences();

// Applies the player profile as typed in the profile fields; the profile fields arrive with the
// preferences window, so nothing is applied yet.
void SetPlayerName();

// Plays the alert event sound when its switch is on.
void PlayAlertSound();
