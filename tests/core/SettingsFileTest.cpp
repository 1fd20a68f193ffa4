/*
 * Checks the reading and writing of settings files, which hold one "KEY:value" line per setting.
 * Test files are written into a temporary folder and read back by path, from an open stream or
 * through a SettingsFileHold, and these ways must agree. A read that finds no key leaves the
 * caller's variable as it was, so the tests preset a marker such as -1 and look whether it
 * survived. The writers are checked against exact text and then by reading their output again.
 */
#include "core/SettingsFile.h"

#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(SettingsFileTest, FirstWholeKeyAtALineStartWinsAndValuesKeepTheirColons)
{
    TestFolder folder;
    folder.WriteFile("s.txt", "K2:5\r\nK:7\r\nK:8\r\nURL:http://example.test/a:b\r\nEMPTY:\r\nNEXT:4\r\n"
                              "IP:K3:9\r\nK3:6\rNOCOLON\nK4\n:1\n");
    int value = -1;
    // Must give 7: the line K2:5 merely begins with the same letter, and the later K:8 loses to
    // the first match.
    ReadPreferenceInt("s.txt", "K", value);
    EXPECT_EQ(value, 7);
    ReadPreferenceInt("s.txt", "K2", value);
    EXPECT_EQ(value, 5);
    // The text "K3:" also stands inside the value of IP, on an earlier line. Only a key at the
    // start of a line counts, so the answer is 6 and not 9.
    ReadPreferenceInt("s.txt", "K3", value);
    EXPECT_EQ(value, 6) << "a value holding \":K3:\" stands for no key";
    value = -1;
    ReadPreferenceInt("s.txt", "K4", value);
    ReadPreferenceInt("s.txt", "NOCOLON", value);
    EXPECT_EQ(value, -1) << "a line without a colon holds no key";
    std::string text;
    // The key ends at the first colon; later ones belong to the value.
    EXPECT_EQ(ReadPreferenceString("s.txt", "URL", text), 1);
    EXPECT_EQ(text, "http://example.test/a:b");
    // An empty value is still found, so the result is 1, unlike a missing key, which gives 0.
    EXPECT_EQ(ReadPreferenceString("s.txt", "EMPTY", text), 1);
    EXPECT_EQ(text, "");
    // The next line, "NEXT:4", does not start with a number, so the result is 0 and not the old
    // value.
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
    // K2 stands before URL in the file, so it is found only if the search goes back to the start
    // of the stream.
    EXPECT_EQ(ReadSettingString(stream, "K2", text), 1);
    EXPECT_EQ(text, "5");
    EXPECT_EQ(ReadSettingString(stream, "MISSING", text), 0);
}

// Reads of a held file give what reads of the file give, key by key and in every form, and come
// from the one read made when the hold was made.
TEST(SettingsFileTest, AHeldFileReadsAsTheFileItself)
{
    TestFolder folder;
    const std::string longKey(500, 'K');
    folder.WriteFile("s.txt", "K2:5\r\nK:7\r\nK:8\r\nURL:http://example.test/a:b\r\nEMPTY:\r\nNEXT:4\r\n"
                              "IP:K3:9\r\nK3:6\rNOCOLON\nK4\n:1\nL:\t2\tx\r\nM:\t2\r\n\t3\r\n" +
                                  longKey + ":1\r\n" + std::string("NUL:a\0b\r\nF:\t0.5\t-1", 18));
    // The result of reading one key in all five forms. The -1 defaults mark what a read left
    // untouched, so comparing two of these also compares whether each form wrote anything.
    struct Read
    {
        int found = 0;
        std::string text;
        int number = -1;
        float decimal = -1;
        int list[2] = {-1, -1};
        int listCount = 0;
        float decimals[2] = {-1, -1};
        int decimalCount = 0;
        bool operator==(const Read&) const = default;
    };
    auto readAll = [](const char* path, const char* key) {
        Read read;
        read.found = ReadPreferenceString(path, key, read.text);
        ReadPreferenceInt(path, key, read.number);
        ReadPreferenceFloat(path, key, read.decimal);
        read.listCount = ReadPreferenceIntList(path, key, read.list, 2);
        read.decimalCount = ReadPreferenceFloats(path, key, read.decimals, 2);
        return read;
    };
    // The keys cover the odd cases too: a line starting with a colon (the empty key), a value that
    // runs onto the next line, a NUL byte, a letter that occurs only as a value, and a key too
    // long to match.
    const std::vector<std::string> keys = {"K",  "K2",      "K3", "K4",  "URL", "EMPTY", "NEXT", "IP", "NOCOLON",
                                           "",   "MISSING", "L",  "M",   "NUL", "F",     "a",    longKey};
    std::vector<Read> plain;
    // These results have to be taken before the hold exists and before the file is rewritten.
    for (const std::string& key : keys)
        plain.push_back(readAll("s.txt", key.c_str()));
    {
        const SettingsFileHold held("s.txt");
        // The file now says something else. Reads that still give the old results prove that the
        // hold answers from its own copy.
        folder.WriteFile("s.txt", "K:1\r\n");
        for (size_t i = 0; i < keys.size(); ++i)
            EXPECT_TRUE(readAll("s.txt", keys[i].c_str()) == plain[i]) << "key " << keys[i].substr(0, 10);
        // Holds can be nested, and one on a missing file is allowed; reading that file then finds
        // nothing.
        const SettingsFileHold missing("no-such-file.txt");
        EXPECT_EQ(readAll("no-such-file.txt", "K").found, 0);
        EXPECT_TRUE(readAll("s.txt", "K") == plain[0]) << "an inner hold of another file keeps the outer one";
    }
    // The block's end released both holds, so K gives the new 1 and not the held 7.
    EXPECT_EQ(readAll("s.txt", "K").number, 1) << "with the hold gone, the file is read again";
}

TEST(SettingsFileTest, LongKeysNeverMatchAndLongValuesAreCut)
{
    TestFolder folder;
    const std::string longKey(500, 'K');
    folder.WriteFile("s.txt", longKey + ":1\r\nV:" + std::string(600, 'v') + "\r\n");
    int value = -1;
    // The file does have a line with this 500-letter key, yet it is not matched and value stays
    // -1.
    ReadPreferenceInt("s.txt", longKey.c_str(), value);
    EXPECT_EQ(value, -1);
    std::string text;
    ASSERT_EQ(ReadPreferenceString("s.txt", "V", text), 1);
    // 600 letters were written and 499 are kept; the rest of the value is dropped without an
    // error.
    EXPECT_EQ(text.size(), 499u);
}

// A value ends at a NUL byte in both forms, so what is kept of it is what is written back; the
// line after it still reads as its own key.
TEST(SettingsFileTest, ANulByteEndsItsValueAndNotItsLine)
{
    TestFolder folder;
    // The length is passed because a plain literal would end at its first NUL. It has to be
    // counted again whenever this text changes.
    folder.WriteFile("s.txt", std::string("IP:\0\0127.0.0.1\r\nNAME:Ann\0Bob\r\nNEXT:x\r\n", 36));
    // A preset text tells a value read as empty from one that was never written.
    std::string text = "unset";
    ASSERT_EQ(ReadPreferenceString("s.txt", "IP", text), 1);
    EXPECT_EQ(text, "");
    ASSERT_EQ(ReadPreferenceString("s.txt", "NAME", text), 1);
    EXPECT_EQ(text, "Ann");
    std::istringstream stream(folder.ReadFile("s.txt"));
    const auto lines = ReadSettingLines(stream);
    EXPECT_EQ(lines.at("NAME"), "Ann");
    EXPECT_EQ(lines.at("NEXT"), "x");
}

TEST(SettingsFileTest, ListsStopAtTheFirstWordThatIsNoNumber)
{
    TestFolder folder;
    folder.WriteFile("s.txt",
                     "L:\t2\t1\t3\t4\r\nBAD:\t2\tx\t3\t4\r\nSHORT:\t2\t1\r\n\t3\t4\r\nF:\t0.5\t-1\t7\r\nLAST:\t1");
    struct Case
    {
        const char* key;
        int count;
        int result;
    };
    // BAD stops at the "x" after one number. SHORT goes on to the next line to get its four. LAST
    // asks for two numbers, but the file ends right after its only one, and the result is 0.
    for (const Case& c :
         {Case{"L", 4, 4}, Case{"BAD", 4, 1}, Case{"SHORT", 4, 4}, Case{"MISSING", 4, 0}, Case{"LAST", 2, 0}}) {
        int values[4] = {};
        EXPECT_EQ(ReadPreferenceIntList("s.txt", c.key, values, c.count), c.result) << c.key;
    }
    int values[4] = {};
    ReadPreferenceIntList("s.txt", "L", values, 4);
    // Packs the four values into one number, so one comparison checks both the values and their
    // order.
    EXPECT_EQ(values[0] * 1000 + values[1] * 100 + values[2] * 10 + values[3], 2134);
    ReadPreferenceIntList("s.txt", "SHORT", values, 4);
    EXPECT_EQ(values[2], 3) << "the values may stand on the lines after the key";

    float decimals[3] = {};
    EXPECT_EQ(ReadPreferenceFloats("s.txt", "F", decimals, 3), 3);
    EXPECT_FLOAT_EQ(decimals[0], 0.5f);
    EXPECT_FLOAT_EQ(decimals[1], -1.0f);
}

TEST(SettingsFileTest, WritersWriteKeyLinesThatReadBack)
{
    TestFolder folder;
    std::ostringstream out;
    const int list[4] = {2, -1, 3, 4};
    // Writers return 0 on success and 1 when the stream has failed, the reverse of the string
    // reader's 1 for found.
    EXPECT_EQ(WritePreferenceString(out, "NAME", "a:b"), 0);
    EXPECT_EQ(WritePreferenceInt(out, "N", -3), 0);
    EXPECT_EQ(WritePreferenceIntList(out, "L", list, 4), 0);
    EXPECT_EQ(WritePreferenceIntList(out, "NONE", list, 0), 0);
    EXPECT_EQ(WritePreferenceFloat(out, "HALF", 0.5f), 0);
    EXPECT_EQ(WritePreferenceFloat(out, "ONE", 1.0f), 0);
    // Each list value has a tab before it, an empty list still writes its key, and floats carry no
    // trailing zeros. Every line ends in CR LF, whatever the platform.
    EXPECT_EQ(out.str(), "NAME:a:b\r\nN:-3\r\nL:\t2\t-1\t3\t4\r\nNONE:\r\nHALF:0.5\r\nONE:1\r\n");

    folder.WriteFile("s.txt", out.str());
    float half = 0;
    ReadPreferenceFloat("s.txt", "HALF", half);
    EXPECT_FLOAT_EQ(half, 0.5f);
    int read[4] = {};
    EXPECT_EQ(ReadPreferenceIntList("s.txt", "L", read, 4), 4);
    EXPECT_EQ(read[1], -1);

    // A stream already in a failed state refuses output, which the writers must report.
    out.setstate(std::ios::failbit);
    EXPECT_EQ(WritePreferenceInt(out, "N", 1), 1);
    EXPECT_EQ(WritePreferenceFloat(out, "N", 1), 1);
}

}  // namespace
