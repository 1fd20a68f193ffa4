// The bot settings file of the lobby server's load test.
#include "prefs/BotPreferences.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TagText.h"
#include "server/Server.h"

#include <sstream>

namespace {

// Ties an element name to the settings member it fills.
struct BotElement
{
    const char* name;
    int BotSettings::*setting;
};

// Both the parser and the writer walk this table, so a row added here is read and saved without
// further code.
constexpr BotElement kElements[] = {
    {"timebetweenlower", &BotSettings::timeBetweenLower}, {"timebetweenupper", &BotSettings::timeBetweenUpper},
    {"botpercentagemin", &BotSettings::botPercentMin},    {"botpercentagemax", &BotSettings::botPercentMax},
    {"gamepercentagemin", &BotSettings::gamePercentMin},  {"gamepercentagemax", &BotSettings::gamePercentMax},
};

// The range the server window's bot commands take; a time or share beyond it has no use.
constexpr int kLowestBotSetting = 1;
constexpr int kHighestBotSetting = 999;

}  // namespace

void ReadBotPreferences()
{
    // The defaults go in first, so each early return below leaves a complete set of settings.
    gState->GetServer().GetBotSettings() = BotSettings();
    // Without test bots there is no file of their settings.
    if (!GetEditionTraits().hasBots)
        return;
    std::istringstream file;
    // The skip moves the stream past the opening tag, so the read below collects only what lies
    // between the two tags.
    if (!OpenConfinedStream(file, kBotPreferencesPath, kTextFileCap) || SkipStreamToTag(file, "<botpreferences>") < 0)
        return;
    std::string text;
    if (ReadStreamUntilTag(file, text, "</botpreferences>") < 0) {
        WriteGameLog("Unknown prefz format.");
        return;
    }
    ParseBotPreferences(text);
}

void ParseBotPreferences(const std::string& text)
{
    BotSettings& settings = gState->GetServer().GetBotSettings();
    const BotSettings defaults;
    for (const BotElement& element : kElements) {
        std::string value;
        const bool isInteger = GetTagText(text, element.name, value) && IsIntegerString(value);
        // The 0 for a missing or non-integer text is never stored, as isTaken also needs
        // isInteger.
        const int number = isInteger ? StringToInt(value) : 0;
        const bool isTaken = isInteger && number >= kLowestBotSetting && number <= kHighestBotSetting;
        // Only an integer out of range is logged: "1000" gives a line and the default, while "abc"
        // or a missing element gives the default silently.
        if (isInteger && !isTaken)
            LogRefusedSetting(std::string("The bot setting ") + element.name + " " + value + " in " +
                              kBotPreferencesPath + " is not between 1 and 999; the default is used.");
        settings.*element.setting = isTaken ? number : defaults.*element.setting;
    }
}

void SaveBotPreferences()
{
    // With no bots in the lobby, an existing file is left as it is.
    if (!GetEditionTraits().hasBots || gState->GetServer().GetNumBots() == 0)
        return;
    const BotSettings& settings = gState->GetServer().GetBotSettings();
    const BotSettings defaults;
    std::string text = "<botpreferences>\n\n";
    // Defaults can be left out because ParseBotPreferences puts the default back for each element
    // it does not find.
    for (const BotElement& element : kElements)
        if (settings.*element.setting != defaults.*element.setting)
            AppendTagLine(text, element.name, std::to_string(settings.*element.setting));
    text += "\n</botpreferences>\n";
    WriteBufferToFileQuietly(kBotPreferencesPath, static_cast<int64_t>(text.size()), text.data());
}
