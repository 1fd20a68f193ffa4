#include "core/SettingsFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

TEST(SettingsFileTest, FirstWholeKeyWinsAndValuesKeepTheirColons)
{
    TestFolder folder;
    folder.WriteFile("s.txt", "K2:5\r\nK:7\r\nK:8\r\nURL:http://example.test/a:b\r\nEMPTY:\r\nNEXT:4\r\n");
    int value = -1;
    ReadPreferenceInt("s.txt", "K", value);
    EXPECT_EQ(value, 7);
    ReadPreferenceInt("s.txt", "K2", value);
    EXPECT_EQ(value, 5);
    std::string text;
    EXPECT_EQ(ReadPreferenceString("s.txt", "URL", text), 1);
    EXPECT_EQ(text, "http://example.test/a:b");
    EXPECT_EQ(ReadPreferenceString("s.txt", "EMPTY", text), 1);
    EXPECT_EQ(text, "");
    value = -1;
    ReadPreferenceInt("s.txt", "EMPTY", value);
    EXPECT_EQ(value, 0) << "an empty value takes the next line as its text";
    value = 3;
    ReadPreferenceInt("s.txt", "MISSING", value);
    ReadPreferenceInt("no-such-file.txt", "K", value);
    EXPECT_EQ(value, 3);
    char buffer[kPreferenceValueSize] = "kept";
    EXPECT_EQ(ReadPreferenceValue("s.txt", "MISSING", buffer), 0);
    EXPECT_STREQ(buffer, "kept");

    // A file already read searches the same way, from its start every time.
    std::istringstream stream(folder.ReadFile("s.txt"));
    EXPECT_EQ(ReadSettingString(stream, "URL", text), 1);
    EXPECT_EQ(text, "http://example.test/a:b");
    EXPECT_EQ(ReadSettingString(stream, "K", text), 1);
    EXPECT_EQ(text, "7");
    EXPECT_EQ(ReadSettingString(stream, "MISSING", text), 0);
    EXPECT_EQ(ReadSettingString(stream, "K2", text), 1);
    EXPECT_EQ(text, "5");
}

TEST(SettingsFileTest, WritersWriteKeyLinesAndRefuseAFailedStream)
{
    std::ostringstream out;
    EXPECT_EQ(WritePreferenceString(out, "NAME", "a:b"), 0);
    EXPECT_EQ(WritePreferenceInt(out, "N", -3), 0);
    EXPECT_EQ(out.str(), "NAME:a:b\r\nN:-3\r\n");
    out.setstate(std::ios::failbit);
    EXPECT_EQ(WritePreferenceInt(out, "N", 1), 1);
}

}  // namespace
