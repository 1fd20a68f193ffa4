/*
 * Checks how card rows are read, sorted, looked up and changed. Rows enter a PluginClass singly or
 * from files in its sets folder, are staged, and become numbered cards once SortCards has run, so
 * the tests sort before they read fields or search. Most tests use the fixture's plug-in, and some
 * make fresh ones to start without cards or with other settings. Log lines are held back until
 * flushed, so a test flushes before it looks at the captured ones. The last two tests work on
 * single cards and fields without a plug-in.
 */
#include "plugin/CardEntry.h"
#include "plugin/Plugin.h"

#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

// A plug-in "Game" with the given columns, read into by the tests.
class CardDatabaseTest : public PluginTest
{
protected:
    CardDatabaseTest() { plugin.SetName("Game"); }

    // The number of columns is set before their names. A column called exactly "Type" also becomes
    // the type column, which the token tests depend on.
    void SetColumns(const std::vector<std::string>& names)
    {
        plugin.SetNumColumns(static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            plugin.SetColumnName(static_cast<int>(i), names[i].c_str());
            if (names[i] == "Type")
                plugin.SetTypeColumn(static_cast<int>(i));
        }
    }

    // Reads each line as a card and sorts.
    void ReadCards(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            plugin.ReadCardDataRow(0, line.c_str());
        // Rows read so far are only staged; sorting turns them into cards with numbers.
        plugin.SortCards();
    }

    std::string LastPluginLogLine()
    {
        FlushPendingLogLines();
        return CapturedLogs::Plugin().empty() ? "" : CapturedLogs::Plugin().back();
    }

    // Not the plug-in held by gState; tests that need the loaded one ask for it there.
    PluginClass plugin;
};

TEST_F(CardDatabaseTest, ALineIsACardWithTwoTabsAndANameAndKeepsOnlyItsColumns)
{
    SetColumns({"Name", "Set", "ImageFile"});
    // A row with one TAB is no card, while "Elf, TAB, Base, TAB" is one with an empty image name.
    // In the cleaned fields the byte D1 becomes a hyphen, and both the byte D5 and the three-byte
    // curly quote become an apostrophe.
    struct Case
    {
        std::string line;
        bool isCard;
        std::vector<std::string> fields;
    } cases[] = {
        {"Elf\tBase", false, {}},
        {"Elf\tBase\t", true, {"Elf", "Base", ""}},
        {"\tBase\telf", false, {}},
        {"Elf\tBase\telf\textra\tmore", true, {"Elf", "Base", "elf"}},
        {"Elf", false, {}},
        // Every field but the last is cleaned; the last keeps its blanks.
        {"  Elf \t Base \t  elf  ", true, {"Elf", "Base", "  elf  "}},
        {"Elf\xE2\x80\x99s Tale\tBase\xD1One\telf\xE2\x80\x99s", true, {"Elf's Tale", "Base-One", "elf\xE2\x80\x99s"}},
        // TABs and changed characters at every place of a longer line, the end of a column's
        // text past its last TAB not read.
        {"Elf Warrior Tale\tBase\telf\tnot read\xD5", true, {"Elf Warrior Tale", "Base", "elf"}},
        {"Name\tSetSetSetSet\xD1S\tx", true, {"Name", "SetSetSetSet-S", "x"}},
        {"Long name here!\xD5s\tSet\tpicture name\xD5", true, {"Long name here!'s", "Set", "picture name\xD5"}},
        // A TAB as the last byte of a row's first sixteen, and changed characters and a TAB in a
        // row's last few bytes after them.
        {"Fifteen letters\tSet of the long row\t\xD5image", true, {"Fifteen letters", "Set of the long row", "\xD5image"}},
        {"A name of sixteen\tThe set is at the\xD1" "end\tx", true, {"A name of sixteen", "The set is at the-end", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A new plug-in for each row, so that the row, if it is a card, is card 0.
        PluginClass one;
        one.SetNumColumns(3);
        EXPECT_EQ(one.ReadCardDataRow(0, c.line.c_str()), c.isCard);
        one.SortCards();
        ASSERT_EQ(one.GetNumEntries(), c.isCard ? 1 : 0);
        for (size_t i = 0; i < c.fields.size(); ++i)
            EXPECT_STREQ(one.GetCardField(0, static_cast<int>(i)), c.fields[i].c_str());
    }

    // Reading out of range has two answers. A column the row did not fill, or a negative one,
    // gives an empty text; a column past the last or a card past the end gives null, which callers
    // must expect.
    PluginClass four;
    four.SetNumColumns(4);
    ASSERT_TRUE(four.ReadCardDataRow(0, "Elf\tBase\telf"));
    four.SortCards();
    EXPECT_STREQ(four.GetCardField(0, 3), "") << "missing columns are empty";
    EXPECT_EQ(four.GetCardField(0, 4), nullptr);
    EXPECT_EQ(four.GetCardField(1, 0), nullptr);
    EXPECT_STREQ(four.GetCardField(0, -1), "");
}

TEST_F(CardDatabaseTest, ImageNamesSplitAtCommasOnlyWithMultipleCardBacks)
{
    SetColumns({"Name", "Set", "ImageFile"});
    plugin.SetMultipleCardBacks(true);
    ReadCards({"Elf\tBase\tfront,back,other", "Orc\tBase\tface,"});
    EXPECT_EQ(plugin.GetNumCardImages(0), 3);
    // The arguments are the value, the card and the column: 2, 0, 2 is the third image name of the
    // first card.
    EXPECT_STREQ(plugin.GetCardFieldChecked(2, 0, 2), "other");
    // The comma at the end of "face," still opens a second image, whose name is empty.
    EXPECT_EQ(plugin.GetNumCardImages(1), 2);
    EXPECT_STREQ(plugin.GetCardFieldChecked(1, 1, 2), "");

    // Two columns hold no image names to split (found by fuzzing: this crashed).
    PluginClass two;
    two.SetNumColumns(2);
    two.SetMultipleCardBacks(true);
    EXPECT_TRUE(two.ReadCardDataRow(0, "Elf\tBase\ta,b"));
    two.SortCards();
    EXPECT_EQ(two.GetNumCardImages(0), 0);

    PluginClass single;
    single.SetNumColumns(3);
    single.ReadCardDataRow(0, "Elf\tBase\tfront,back,other");
    single.SortCards();
    // Without multiple card backs a comma is an ordinary part of the one image name.
    EXPECT_EQ(single.GetNumCardImages(0), 1);
    EXPECT_STREQ(single.GetCardField(0, 2), "front,back,other");
}

TEST_F(CardDatabaseTest, CardsSortByNameThenSetAsBytesAndKeepTheirReadingOrderOnTies)
{
    SetColumns({"Name", "Set", "ImageFile"});
    // Capitals sort before small letters as bytes, so "elf" comes last, after every "Elf". The
    // three rows for Elf in set A differ only in the image name, which takes no part in the
    // comparison and so shows whether they kept their order.
    ReadCards({"elf\tA\tlower", "Elf\tB\tb", "Elf\tA\tfirst", "Aard\tZ\tz", "Elf\tA\tsecond", "Elf\tA\tthird"});
    std::vector<std::string> order;
    for (int i = 0; i < plugin.GetNumEntries(); ++i)
        order.push_back(std::string(plugin.GetCardField(i, 0)) + "/" + plugin.GetCardField(i, 1) + "/" +
                        plugin.GetCardField(i, 2));
    EXPECT_EQ(order, (std::vector<std::string>{"Aard/Z/z", "Elf/A/first", "Elf/A/second", "Elf/A/third", "Elf/B/b",
                                               "elf/A/lower"}));
    // Sorting empties the staging area and leaves both orders counting straight up: position 5
    // leads to card 5.
    EXPECT_EQ(plugin.GetNumStagedCards(), 0);
    EXPECT_EQ(plugin.GetLibraryOrderCount(), 6);
    EXPECT_EQ(plugin.GetSortedCardIndex(5), 5);
    EXPECT_EQ(plugin.GetLibraryOrder(3), 3);

    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "B"), 4);
    EXPECT_EQ(plugin.FindCardByNameAndSet("elf", "A"), 5);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Aard", "Z"), 0);
    // Cards 1 to 3 share this name and set, and the look-up may answer with any of them, so only
    // the range is checked.
    const int tie = plugin.FindCardByNameAndSet("Elf", "A");
    EXPECT_TRUE(tie >= 1 && tie <= 3);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "a"), -1);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "C"), -1);
    // This look-up ignores case and gives the first match in sorted order, card 1 rather than the
    // "elf" at 5. The exact one below wants the same bytes.
    EXPECT_EQ(plugin.FindCardByName("ELF"), 1);
    EXPECT_EQ(plugin.FindCardByExactName("elf"), 5);
    EXPECT_EQ(plugin.FindCardByExactName("ELF"), -1);

    // Many ties among other cards, so no sort can keep them by chance.
    PluginClass many;
    many.SetNumColumns(3);
    for (int i = 0; i < 200; ++i) {
        many.ReadCardDataRow(0, ("Tie\tA\t" + std::to_string(i)).c_str());
        // The other names count down while the ties count up, so the rows arrive mixed and the
        // sort has to move nearly all of them.
        many.ReadCardDataRow(0, ("Card" + std::to_string(199 - i) + "\tA\tx").c_str());
    }
    many.SortCards();
    const int first = many.FindCardByName("Tie");
    ASSERT_GE(first, 0);
    // The look-up gave the first card of the run of ties, so the tie read as number i must stand i
    // places after it.
    for (int i = 0; i < 200; ++i)
        EXPECT_STREQ(many.GetCardField(first + i, 2), std::to_string(i).c_str());

    // There are six cards, 0 to 5. The number just past the end, 6, and -1 are unknown, while 7
    // and -3 stand for spawned cards.
    struct Named
    {
        int card;
        const char* name;
    } names[] = {{0, "Aard"}, {-3, "Spawned Card"}, {6, "unknown"}, {7, "Spawned Card"}, {-1, "unknown"}};
    for (const Named& n : names)
        EXPECT_STREQ(plugin.GetCardNameOrSpawned(n.card), n.name) << n.card;
}

TEST_F(CardDatabaseTest, TheNameAndSetLookUpFollowsTheCardsAsTheyChange)
{
    SetColumns({"Name", "Set", "ImageFile"});
    ReadCards({"Elf\tA\te", "Orc\tA\to"});
    EXPECT_EQ(plugin.FindCardByNameAndSet("Orc", "A"), 1);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Troll", "A"), -1);

    // A second batch sorted after the first is added behind it.
    ReadCards({"Troll\tA\tt", "Wolf\tB\tw"});
    // The look-ups above have already run, so anything remembered from them must take in the new
    // cards while Elf keeps its number.
    EXPECT_EQ(plugin.FindCardByNameAndSet("Troll", "A"), 2);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Wolf", "B"), 3);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "A"), 0);

    // A sorted order that leads to another card: the look-up goes by it.
    plugin.SetSortedCardIndex(1, 0);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "A"), 0);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Orc", "A"), -1);
    plugin.SetSortedCardIndex(1, 1);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Orc", "A"), 1);

    // After clearing, an old name must not be found by way of a remembered entry, and numbering
    // starts again at 0.
    plugin.Clear();
    EXPECT_EQ(plugin.FindCardByNameAndSet("Elf", "A"), -1);
    ReadCards({"Imp\tC\ti"});
    EXPECT_EQ(plugin.FindCardByNameAndSet("Imp", "C"), 0);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Imp", "c"), -1);
    EXPECT_EQ(plugin.FindCardByNameAndSet("Imp", ""), -1);
}

// Look-ups made together answer as each alone: past one batch, with missing and null keys, and
// where the index cannot serve and the search answers.
TEST_F(CardDatabaseTest, LookUpsMadeTogetherAnswerAsEachAlone)
{
    SetColumns({"Name", "Set", "ImageFile"});
    std::vector<std::string> rows;
    // Set A holds the cards whose number divides by three, set B the rest.
    for (int i = 0; i < 40; ++i)
        rows.push_back("Card " + std::to_string(i) + "\t" + (i % 3 == 0 ? "A" : "B") + "\tx");
    ReadCards(rows);
    std::vector<std::string> names;
    // Names run down from 44 to 0, out of sorted order, and 44 to 40 belong to no card.
    for (int i = 45; i-- > 0;)
        names.push_back("Card " + std::to_string(i));
    std::vector<PluginClass::NameAndSetKey> keys;
    // Even numbers ask for set A and odd ones for set B. A match in A must divide by six (0, 6 up
    // to 36, seven cards) and one in B be odd and not divide by three (thirteen), so 20 of the
    // keys are found while the index serves.
    for (size_t i = 0; i < names.size(); ++i)
        keys.push_back({names[i].c_str(), i % 2 == 0 ? "A" : "B"});
    keys.push_back({nullptr, "A"});
    keys.push_back({"Card 3", nullptr});
    for (bool searched : {false, true}) {
        SCOPED_TRACE(searched ? "searched" : "indexed");
        // A sorted position that leads to another card is what puts the index out of use, so the
        // second round goes through the search.
        if (searched)
            plugin.SetSortedCardIndex(1, 0);
        // -7 is neither a card nor the -1 of a miss, so an answer that was not written shows up in
        // the comparison.
        std::vector<int> together(keys.size(), -7);
        plugin.FindCardsByNameAndSet(keys, together);
        int found = 0;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(together[i], plugin.FindCardByNameAndSet(keys[i].name, keys[i].set)) << i;
            found += together[i] >= 0 ? 1 : 0;
        }
        // Without this, two ways that both found nothing would agree and pass.
        EXPECT_GT(found, 10);
    }
}

TEST_F(CardDatabaseTest, NamesSortByEveryByteAsUnsigned)
{
    // Bytes above 0x7F sort after the letters, at the start of a name as further on.
    const std::vector<std::string> rows = {"Goblin Ch\xE9\x66\tA\t1", "Goblin Chief\tB\t2", "Zed\tA\t9",
                                           "Goblin C\tA\t3",          "Goblin Champion\tA\t4",
                                           "Goblin Chief\tA\t5",      "Goblin\tA\t6",
                                           "Goblin Chief\tA\t7",      "Axe\tA\t11",
                                           "Ash\xE9n\tA\t10"};
    const std::vector<std::string> sorted = {"10", "11", "6", "3", "4", "5", "7", "2", "1", "9"};
    // Names that all begin with letters, and with a name that begins with a high byte as well:
    // the sort takes another way when the names' beginnings spread that wide.
    std::vector<std::string> wide = rows;
    // Read first but expected last, as its first byte is above every letter. Bytes compared as
    // signed would put it in front.
    wide.insert(wide.begin(), "\xC9lan Guard\tA\t8");
    std::vector<std::string> wideSorted = sorted;
    wideSorted.push_back("8");
    for (const auto& [lines, expected] : {std::pair(rows, sorted), std::pair(wide, wideSorted)}) {
        PluginClass cards;
        cards.SetNumColumns(3);
        for (const std::string& line : lines)
            cards.ReadCardDataRow(0, line.c_str());
        cards.SortCards();
        std::vector<std::string> images;
        for (int i = 0; i < cards.GetNumEntries(); ++i)
            images.push_back(cards.GetCardField(i, 2));
        EXPECT_EQ(images, expected);
        // The eighth label in either list is 2, the Goblin Chief of set B; the extra card of the
        // wide list sorts behind it and shifts nothing.
        EXPECT_EQ(cards.FindCardByNameAndSet("Goblin Chief", "B"), 7);
        // The beginning of several names but no whole name, so the search must not stop at a
        // matching prefix.
        EXPECT_EQ(cards.FindCardByNameAndSet("Goblin Ch", "A"), -1);
    }
}

TEST_F(CardDatabaseTest, TokensAreCardsWhoseTypeBeginsWithToken)
{
    SetColumns({"Name", "Set", "ImageFile", "Type"});
    // The names are already in sorted order, so card numbers follow the rows. Case does not matter
    // in the type, but "Token" must come first, and an empty type is no token.
    ReadCards({"A\tS\ta\tToken Creature", "B\tS\tb\ttoken creature", "C\tS\tc\tCreature Token", "D\tS\td\t"});
    EXPECT_TRUE(plugin.IsToken(0));
    EXPECT_TRUE(plugin.IsToken(1));
    EXPECT_FALSE(plugin.IsToken(2));
    EXPECT_FALSE(plugin.IsToken(3));
    // There is no card 4; the question is answered with no rather than by reading past the end.
    EXPECT_FALSE(plugin.IsToken(4));
    EXPECT_TRUE(plugin.HasTokens());
    EXPECT_TRUE(plugin.IsDisappearingToken(0));
    // Disappearing takes both a token and this setting, which is on unless changed.
    plugin.SetTokensVanishOffTable(false);
    EXPECT_FALSE(plugin.IsDisappearingToken(0));
    plugin.SetTypeColumn(0);
    EXPECT_FALSE(plugin.IsToken(0)) << "the name column is never the type column";
    EXPECT_FALSE(plugin.HasTokens());
}

TEST_F(CardDatabaseTest, SoundEntriesGiveTheFirstMatchingSoundUnlessTheCardHasOne)
{
    // An entry is the sound, the column it looks at, the kind of rule and the text. Kind 0 finds
    // the text anywhere and kind 2 only at the beginning, both without regard to case. "goblin
    // chief" fits the last two entries and takes the earlier one; "Hobgoblin" fits only the last.
    SoundColumnRecordClass entries;
    entries.AddEntry({"never.wav", 0, 1, "x"});  // DOESNTCONTAIN never matches here
    entries.AddEntry({"goblin.wav", 0, 2, "Goblin"});
    entries.AddEntry({"late.wav", 0, 0, "gob"});
    struct Case
    {
        const char* name;
        const char* sound;
        const char* expected;
    } cases[] = {{"goblin chief", "", "goblin.wav"},
                 {"GOBLIN", "", "goblin.wav"},
                 {"Hobgoblin", "", "late.wav"},
                 {"Goblin", "own.wav", "own.wav"},
                 {"Elf", "", ""}};
    for (const Case& c : cases) {
        CardEntryClass card(4);
        card.SetField(0, c.name);
        card.SetField(3, c.sound);
        // Column 3 is where this card keeps its sound. A sound already there is left alone, as
        // "own.wav" shows.
        card.AssignCardSound(3, entries);
        EXPECT_STREQ(card.GetFieldText(3), c.expected) << c.name;
    }
}

TEST_F(CardDatabaseTest, SoundRulesStopAtTheirLimitAndPrintAsRules)
{
    // The rules print the loaded plug-in's column names.
    PluginClass& loaded = *gState->GetPlugin();
    loaded.SetNumColumns(2);
    loaded.SetColumnName(0, "Name");
    loaded.SetColumnName(1, "Set");
    SoundColumnRecordClass entries;
    for (int i = 0; i < SoundColumnRecordClass::kMaxEntries; ++i)
        ASSERT_EQ(entries.AddEntry({"s", 0, 0, "x"}), i);
    // Adding gives the new entry's position, or -1 when the list is full, which leaves the list as
    // it was.
    EXPECT_EQ(entries.AddEntry({"s", 0, 0, "x"}), -1);
    EXPECT_EQ(entries.GetNumEntries(), SoundColumnRecordClass::kMaxEntries);

    SoundColumnRecordClass two;
    two.AddEntry({"roar", 0, 2, "Dragon"});
    two.AddEntry({"chime", 1, 3, "Base"});
    testing::internal::CaptureStdout();
    two.Print();
    // Print adds ".wav" to the stored name, turns the column number into its name and the kind
    // into a word, and ends with an empty line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "# Entries:2\nfile roar.wav used when \"Name\" BEGINSWITH \"Dragon\"\n"
              "file chime.wav used when \"Set\" IS \"Base\"\n\n");
}

TEST_F(CardDatabaseTest, DataFilesNeedAMatchingFirstLineAndStayInsideTheSetsFolder)
{
    SetColumns({"Name", "Set", "ImageFile"});
    // A NUL ends a line's text as it would end a C text.
    folder.WriteFile("plugins/Game/sets/one.txt",
                     std::string("Name\tSet\tImageFile\r\nElf\tA\telf\r\n\r\nOrc\tA\torc\rImp\tA\timp\n"
                                 "Gnome\tA\tgno") +
                         '\0' + "me\tx\n" + '\0' + "Troll\tA\ttroll\n");
    folder.WriteFile("plugins/Game/sets/wrong.txt", "Name\tSet\nGnome\tA\tgnome\n");
    // Its first line matches the columns, so only its place can be the reason for refusing it.
    folder.WriteFile("plugins/Game/outside.txt", "Name\tSet\tImageFile\nTroll\tA\ttroll\n");
    EXPECT_EQ(plugin.ReadCardDataFile("one.txt"), 4);
    EXPECT_EQ(plugin.ReadCardDataFile("wrong.txt"), 0);
    EXPECT_EQ(plugin.ReadCardDataFile("missing.txt"), 0);
    EXPECT_EQ(plugin.ReadCardDataFile("../outside.txt"), 0);
    EXPECT_EQ(LastPluginLogLine(), "Skipped the card data file \"../outside.txt\": it is not inside the sets folder.");
    // A link that stays inside the plug-in but leaves the sets folder is refused all the same.
    std::filesystem::create_symlink("../outside.txt", "plugins/Game/sets/linked.txt");
    EXPECT_EQ(plugin.ReadCardDataFile("linked.txt"), 0);
    EXPECT_EQ(LastPluginLogLine(), "Skipped the card data file \"linked.txt\": it is not inside the sets folder.");
    plugin.SortCards();
    ASSERT_EQ(plugin.GetNumEntries(), 4);
    // Sorted, the cards are Elf, Gnome, Imp and Orc, which puts Orc at 3 and Gnome at 1.
    EXPECT_STREQ(plugin.GetCardField(3, 2), "orc") << "a lone CR ends a line too";
    EXPECT_STREQ(plugin.GetCardField(1, 2), "gno");
}

TEST_F(CardDatabaseTest, RowsOfAFileKeepNoFieldOfTheRowBeforeAndImageNamesThatLeaveAreLogged)
{
    SetColumns({"Name", "Set", "ImageFile", "Text"});
    plugin.SetMultipleCardBacks(true);
    // A short row right after a full one; image names that leave the folder by "..", after a
    // comma, or by a colon, in the image or the set name; dots that do not leave.
    folder.WriteFile("plugins/Game/sets/rows.txt", "Name\tSet\tImageFile\tText\n"
                                                   "Full\tBase\tfull\tsome text\n"
                                                   "Short\tBase\tshort.jpg,back.png\n"
                                                   "Escapee\tBase\tfront,../../../../secret\tx\n"
                                                   "Drive\tBase\tc:front\tx\n"
                                                   "Colon Set\tBa:se\tfront\tx\n"
                                                   "Dotted\tBase\ttwo..dots\tx\n");
    // All six rows become cards: an image name that leads outside is logged but does not drop its
    // card.
    EXPECT_EQ(plugin.ReadCardDataFile("rows.txt"), 6);
    plugin.SortCards();
    const int shortRow = plugin.FindCardByNameAndSet("Short", "Base");
    ASSERT_GE(shortRow, 0);
    // The row before had "some text" in this column, which would show here if its fields were
    // carried over.
    EXPECT_STREQ(plugin.GetCardField(shortRow, 3), "");
    EXPECT_EQ(plugin.GetNumCardImages(shortRow), 2);
    FlushPendingLogLines();
    // Counts instead of just searching, so that a card logged twice fails as well. The quotes
    // around the name keep one card from matching another whose name contains it.
    auto logged = [](const std::string& card) {
        const std::string line = "of the card \"" + card + "\": it leads outside the plugin's folder.";
        int count = 0;
        for (const std::string& at : CapturedLogs::Plugin())
            count += at.find(line) != std::string::npos ? 1 : 0;
        return count;
    };
    for (const char* card : {"Escapee", "Drive", "Colon Set"})
        EXPECT_EQ(logged(card), 1) << card;
    for (const char* card : {"Full", "Short", "Dotted"})
        EXPECT_EQ(logged(card), 0) << card;
}

TEST_F(CardDatabaseTest, LinesOfEveryLengthEndAtEachKindOfLineEnd)
{
    SetColumns({"Name", "Set", "ImageFile"});
    // Line ends at every place of a sixteen-byte piece of the file, and the last line without one;
    // every third line goes on past its columns.
    const char* ends[] = {"\n", "\r", "\r\n", "\r\n\r\n", "\n\r"};
    std::string text = "Name\tSet\tImageFile\r\n";
    constexpr int kLines = 40;
    // Each name is one letter longer than the last, which moves the line end along. The ends with
    // a second break also leave empty lines, and these must not count as cards.
    for (int n = 0; n < kLines; ++n)
        text += "C" + std::string(static_cast<size_t>(n), 'x') + "\tA\ti" + std::to_string(n) +
                (n % 3 == 0 ? "\tpast\tcolumns" : "") + ends[n % 5];
    text += "Last\tA\tend";
    folder.WriteFile("plugins/Game/sets/lines.txt", text);
    EXPECT_EQ(plugin.ReadCardDataFile("lines.txt"), kLines + 1);
    plugin.SortCards();
    ASSERT_EQ(plugin.GetNumEntries(), kLines + 1);
    for (int n = 0; n < kLines; ++n) {
        // Each name is the beginning of the next, and a shorter one sorts first, so card n is line
        // n. "Last" begins with a later letter and takes the place after them all.
        EXPECT_EQ(plugin.GetCardField(n, 0), "C" + std::string(static_cast<size_t>(n), 'x'));
        EXPECT_EQ(plugin.GetCardField(n, 2), "i" + std::to_string(n)) << "the last field keeps no line end";
    }
    EXPECT_STREQ(plugin.GetCardField(kLines, 2), "end");
}

TEST_F(CardDatabaseTest, CardsBeyondTheLimitAreIgnoredWithOneLogLine)
{
    SetColumns({"Name", "Set", "ImageFile"});
    std::string data = "Name\tSet\tImageFile\n";
    for (int i = 0; i < PluginClass::kMaxCards + 5; ++i)
        data += "Card" + std::to_string(i) + "\tS\tc\n";
    folder.WriteFile("plugins/Game/sets/big.txt", data);
    folder.WriteFile("plugins/Game/sets/more.txt", "Name\tSet\tImageFile\nExtra\tS\te\n");
    // The result counts the cards that were kept, so the five rows past the limit are missing from
    // it.
    EXPECT_EQ(plugin.ReadCardDataFile("big.txt"), PluginClass::kMaxCards);
    // The first file's cards are still only staged here, so staged cards count towards the limit
    // too.
    EXPECT_EQ(plugin.ReadCardDataFile("more.txt"), 0);
    plugin.SortCards();
    EXPECT_EQ(plugin.GetNumEntries(), PluginClass::kMaxCards);
    FlushPendingLogLines();
    int lines = 0;
    for (const std::string& line : CapturedLogs::Plugin())
        lines += line.find("more than 20000 cards") != std::string::npos;
    // Five rows of one file and one row of another were turned away, yet they share a single line
    // in the log.
    EXPECT_EQ(lines, 1);
}

TEST_F(CardDatabaseTest, ChecksumIgnoresLineEndsAndCountsTheCards)
{
    SetColumns({"Name", "Set", "ImageFile"});
    folder.WriteFile("plugins/Game/plugininfo.txt", "<plugin>\n<zone>Hand</zone>\n</plugin>\n");
    const int lf = plugin.ComputeChecksum();
    // The same text with CR LF ends, which must not make players with differently saved files look
    // as if they had different plug-ins.
    folder.WriteFile("plugins/Game/plugininfo.txt", "<plugin>\r\n<zone>Hand</zone>\r\n</plugin>\r\n");
    EXPECT_EQ(plugin.ComputeChecksum(), lf);
    // Guards the comparison above, which two results of zero would also satisfy.
    EXPECT_NE(lf, 0);
    ReadCards({"Elf\tA\telf"});
    // Each card adds exactly one, whatever it says; here the file stays the same and only the
    // number of cards changes.
    EXPECT_EQ(plugin.ComputeChecksum(), lf + 1);
    ReadCards({"Orc\tA\torc"});
    EXPECT_EQ(plugin.ComputeChecksum(), lf + 2);
}

TEST_F(CardDatabaseTest, TheSamplePluginsCardsLoadSorted)
{
    folder.CopyFixture("plugins/Quillmoor");
    PluginClass& sample = *gState->GetPlugin();
    sample.Load("Quillmoor");
    ASSERT_GE(sample.GetNumEntries(), 60);
    for (int i = 1; i < sample.GetNumEntries(); ++i) {
        const CardEntryClass& a = *sample.GetCard(i - 1);
        const CardEntryClass& b = *sample.GetCard(i);
        // Neighbours in order prove the whole list sorted. Equal cards are allowed, hence zero as
        // well as less.
        EXPECT_LE(PluginClass::CompareCards(a.GetFieldText(0), a.GetFieldText(1), b.GetFieldText(0), b.GetFieldText(1)),
                  0);
    }
    const int tidewater = sample.FindCardByNameAndSet("Inkwell Adept", "Tidewater");
    const int folio = sample.FindCardByNameAndSet("Inkwell Adept", "FirstFolio");
    ASSERT_GE(tidewater, 0);
    // The same name in two sets: "FirstFolio" sorts before "Tidewater", so the cards are
    // neighbours, and the look-up by name alone gives the first of them.
    EXPECT_EQ(folio, tidewater - 1);
    EXPECT_EQ(sample.FindCardByName("inkwell adept"), folio);
}

TEST(CardEntryTest, ChangingOneColumnKeepsTheOthers)
{
    // Each change is made to a card of four read columns; the others must read as before.
    struct Case
    {
        // The change is made to a card with Elf, Base, "a,b" and Token; columns lists the values
        // each column must hold afterwards, more than one where it was split.
        const char* change;
        void (*apply)(CardEntryClass&);
        std::vector<std::vector<std::string>> columns;
    } cases[] = {
        {"longer",
         [](CardEntryClass& c) { c.SetField(1, "Base Set Two"); },
         {{"Elf"}, {"Base Set Two"}, {"a,b"}, {"Token"}}},
        {"shorter", [](CardEntryClass& c) { c.SetFieldString(1, ""); }, {{"Elf"}, {""}, {"a,b"}, {"Token"}}},
        {"split",
         [](CardEntryClass& c) { EXPECT_EQ(c.SplitFieldCommaList(2), 2); },
         {{"Elf"}, {"Base"}, {"a", "b"}, {"Token"}}},
        {"split, then the first image",
         [](CardEntryClass& c) {
             c.SplitFieldCommaList(2);
             // On a split column this replaces the first value only and keeps "b" behind it.
             c.SetField(2, "front");
         },
         {{"Elf"}, {"Base"}, {"front", "b"}, {"Token"}}},
        {"a NUL ends the text",
         [](CardEntryClass& c) { c.SetField(0, std::string_view("Orc\0x", 5)); },
         {{"Orc"}, {"Base"}, {"a,b"}, {"Token"}}},
        {"beyond the columns",
         [](CardEntryClass& c) { c.SetField(4, "more"); },
         {{"Elf"}, {"Base"}, {"a,b"}, {"Token"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        CardEntryClass card;
        for (const char* text : {"Elf", "Base", "a,b", "Token"})
            card.AppendField(text);
        c.apply(card);
        // Setting column 4 of a card with columns 0 to 3 must not add one, so the count is checked
        // for every change.
        ASSERT_EQ(card.GetNumFields(), 4);
        for (int column = 0; column < 4; ++column) {
            const std::vector<std::string>& values = c.columns[static_cast<size_t>(column)];
            ASSERT_EQ(card.GetNumFieldValues(column), static_cast<int>(values.size())) << column;
            for (size_t v = 0; v < values.size(); ++v) {
                EXPECT_STREQ(card.GetFieldValue(column, static_cast<int>(v)), values[v].c_str());
                // The length is asked for separately from the text and has to follow a change that
                // makes the value longer, shorter or cuts it at a NUL.
                EXPECT_EQ(card.GetFieldValueLength(column, static_cast<int>(v)), static_cast<int>(values[v].size()));
            }
        }
    }

    // Columns of a new card hold no value until one is given; giving one keeps the later ones.
    CardEntryClass fresh(3);
    // The last column is filled before the first, so giving a value in front must not disturb the
    // one behind it.
    fresh.SetField(2, "third");
    fresh.SetField(0, "first");
    EXPECT_EQ(fresh.GetNumFieldValues(1), 0);
    EXPECT_STREQ(fresh.GetFieldText(0), "first");
    EXPECT_STREQ(fresh.GetFieldText(2), "third");
    // Unlike SetField, this changes only a value that is already there. Column 1 has none, so the
    // text is dropped and the column still reads as empty.
    fresh.SetFieldString(1, "ignored");
    EXPECT_STREQ(fresh.GetFieldText(1), "");
}

TEST(CardEntryFieldTest, CommaListsAndValueAccess)
{
    // Each comma starts a new value, even with nothing after it, and blanks around a name are
    // kept.
    struct Case
    {
        const char* text;
        std::vector<std::string> values;
    } cases[] = {{"a,b,c", {"a", "b", "c"}}, {"a,", {"a", ""}}, {"plain", {"plain"}}, {" a , b", {" a ", " b"}}};
    for (const Case& c : cases) {
        CardEntryFieldClass field;
        field.AddValue(c.text);
        EXPECT_EQ(field.SplitCommaList(), static_cast<int>(c.values.size())) << c.text;
        for (size_t i = 0; i < c.values.size(); ++i) {
            EXPECT_STREQ(field.GetValue(static_cast<int>(i)), c.values[i].c_str());
            EXPECT_EQ(field.GetValueLength(static_cast<int>(i)), static_cast<int>(c.values[i].size()));
        }
        // One past the last value reads as an empty text and not as null.
        EXPECT_STREQ(field.GetValue(static_cast<int>(c.values.size())), "");
    }
    CardEntryClass card(2);
    card.SetField(1, "first");
    // Setting a column again replaces its value instead of adding a second one.
    card.SetField(1, "second");
    EXPECT_STREQ(card.GetFieldText(1), "second");
    card.SetField(2, "beyond");
    EXPECT_EQ(card.GetNumFields(), 2);
    // An image without a slot answers -1, so 0 stays free to be a real slot.
    EXPECT_EQ(card.GetImageSlot(0), -1);
    card.SetImageFailures(1, 3);
    // A copy takes the failure counts of the images along with the texts.
    CardEntryClass copy = card;
    EXPECT_EQ(copy.GetImageFailures(1), 3);
    EXPECT_STREQ(copy.GetFieldText(1), "second");
}

}  // namespace
