// The bot settings file of the lobby server's load test.
#include "prefs/BotPreferences.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TagText.h"
#include "server/Server.h"

#include <sstream>

namespace {

struct BotElement
{
    const char* name;
    int BotSettings::*setting;
};

constexpr BotElement kElements[] = {
    {"timebetweenlower", &BotSettings::timeBetweenLower}, {"timebetweenupper", &BotSettings::timeBetweenUpper},
    {"botpercentagemin", &BotSettings::botPercentMin},    {"botpercentagemax", &BotSettings::botPercentMax},
    {"gamepercentagemin", &BotSettings::gamePercentMin},  {"gamepercentagemax", &BotSettings::gamePercentMax},
};

}  // namespace

void ReadBotPreferences()
{
    if (gState == nullptr)
        return;
    gState->GetServer().GetBotSettings() = BotSettings();
    std::istringstream file;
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
    if (gState == nullptr)
        return;
    BotSettings& settings = gState->GetServer().GetBotSettings();
    const BotSettings defaults;
    for (const BotElement& element : kElements) {
        std::string value;
        const bool isTaken = GetTagText(text, element.name, value) && IsIntegerString(value);
        settings.*element.setting = isTaken ? StringToInt(value) : defaults.*element.setting;
    }
}

void SaveBotPreferences()
{
    if (gState == nullptr || gState->GetServer().GetNumBots() == 0)
        return;
    const BotSettings& settings = gState->GetServer().GetBotSettings();
    const BotSettings defaults;
    std::string text = "<botpreferences>\n\n";
    for (const BotElement& element : kElements)
        if (settings.*element.setting != defaults.*element.setting)
            AppendTagLine(text, element.name, std::to_string(settings.*element.setting));
    text += "\n</botpreferences>\n";
    WriteBufferToFileQuietly(kBotPreferencesPath, static_cast<int64_t>(text.size()), text.data());
}
