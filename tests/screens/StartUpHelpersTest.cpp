/*
 * Checks two text formatters, for elapsed seconds and for the clock time, and that a reset leaves
 * the plug-in's phases without an image slot.
 */
#include "core/DateText.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/StartUpImages.h"

#include "support/TestState.h"
#include "ui/images/ImageGenericRecord.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

TEST(StartUpHelpers, TimeTextsCountWithoutPadding)
{
    char text[16];
    FormatElapsedTime(59, text);
    EXPECT_STREQ(text, "0:00:59");
    FormatElapsedTime(36000, text);
    EXPECT_STREQ(text, "10:00:00");
    // 3725 is 1 * 3600 + 2 * 60 + 5: hours stay bare, minutes and seconds take two digits.
    FormatElapsedTime(3725, text);
    EXPECT_STREQ(text, "1:02:05");

    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    const std::string stamp = FormatTimestamp();
    const std::string expected = std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min);
    if (stamp != expected) {  // the minute may have turned between the two readings
        EXPECT_EQ(stamp.substr(0, stamp.find(':') + 1), std::to_string(local.tm_hour) + ":") << stamp;
    }
    // A lone "0" is the one minute text that may begin with a zero: five past nine reads "9:5",
    // nine sharp "9:0".
    const std::string minute = stamp.substr(stamp.find(':') + 1);
    EXPECT_TRUE(minute == "0" || minute[0] != '0') << "no leading zero: " << stamp;
}

TEST(StartUpHelpers, PhaseImageTableStartsEmpty)
{
    TestState state;
    PluginClass& plugin = *state->GetPlugin();
    plugin.SetNumPhases(3);
    // A slot in use, so that the reset has something to clear.
    plugin.SetPhaseImageSlot(1, 4);
    ResetPhaseImageTable();
    for (int phase = 0; phase < 3; ++phase)
        EXPECT_EQ(plugin.GetPhaseImageSlot(phase), -1);
    EXPECT_EQ(state->GetGeneralImages()->GetNumEntries(), 0);
}

}  // namespace
