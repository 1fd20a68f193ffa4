// Tests of the account list: the file's types, its version line, the ids over reloads and the
// password hashes.
#include "server/Accounts.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string AccountFile(const std::string& accounts)
{
    return "<accountrecord version=\"1\">\n" + accounts + "</accountrecord>\n";
}

std::string HashOf(const char* password)
{
    AccountClass account;
    EXPECT_TRUE(account.SetPassword(password));
    return account.GetPasswordHash();
}

TEST(AccountsTest, TypeTextsGiveTheirTypes)
{
    struct Case
    {
        const char* element;
        int type;
    };
    const Case cases[] = {
        {"<type>guest</type>", kAccountGuest},
        {"<type>GUEST</type>", kAccountGuest},
        {"<type>moderator</type>", kAccountNone},
        {"<type>owner</type>", kAccountNone},
        {"", kAccountGuest},  // no type element
    };
    for (const Case& c : cases) {
        AccountClass account;
        ASSERT_FALSE(account.Parse(std::string("<name>Ann</name><email>a@b</email>") + c.element)) << c.element;
        EXPECT_EQ(account.GetType(), c.type) << c.element;
        EXPECT_STREQ(account.GetEmail(), "a@b");
    }
    EXPECT_EQ(AccountTypeFromText("Admin"), kAccountAdmin);
    EXPECT_EQ(AccountTypeFromText("mod"), kAccountModerator);

    AccountClass nameless;
    nameless.SetName("kept");
    EXPECT_TRUE(nameless.Parse("<email>x</email><type>admin</type>"));
    EXPECT_STREQ(nameless.GetName(), "kept");
}

TEST(AccountsTest, EmptyVersionAttributeLoadsNothing)
{
    TestFolder folder;
    CapturedLogLines logs;
    folder.WriteFile("secure/AccountRecord.txt",
                     "<accountrecord version=\"\">\n\t<account><name>Ann</name></account>\n</accountrecord>\n");
    AccountRecordClass accounts;
    accounts.Load();
    EXPECT_EQ(accounts.GetNumEntries(), 0);
    ASSERT_EQ(logs.game.size(), 1u);
    EXPECT_EQ(logs.game[0], "Invalid account record format found at ");

    // No file: an empty list and no message.
    AccountRecordClass none;
    std::remove("secure/AccountRecord.txt");
    none.Load();
    EXPECT_EQ(none.GetNumEntries(), 0);
    EXPECT_EQ(logs.game.size(), 1u);
}

TEST(AccountsTest, IdsContinueOverTwoLoadsAndNamesCompareExactly)
{
    TestFolder folder;
    CapturedLogLines logs;
    folder.WriteFile("secure/AccountRecord.txt",
                     AccountFile("\t<account><name>Ann</name><type>guest</type></account>\n"
                                 "\t<account><email>no name</email></account>\n"
                                 "\t<account><name>bob</name></account>\n"
                                 "\t<account><name>Bob</name></account>\n"
                                 "\t<account><name>Cy</name></account>\n"
                                 "\t<account><name>Dee</name></account>\n"));
    AccountRecordClass accounts;
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 5);
    EXPECT_STREQ(accounts.GetVersion(), "1");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(accounts.GetEntry(i)->GetId(), i + 1);
    EXPECT_EQ(accounts.FindIndexByName("Bob"), 2);
    EXPECT_EQ(accounts.FindIndexByName("bob"), 1);
    EXPECT_EQ(accounts.FindIndexByName("BOB"), -1);

    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 5);
    EXPECT_EQ(accounts.GetEntry(0)->GetId(), 6);
    EXPECT_EQ(accounts.GetEntry(4)->GetId(), 10);
}

TEST(AccountsTest, HashedPasswordsAreCheckedAndRightsNeedAHash)
{
    TestFolder folder;
    CapturedLogLines logs;
    const std::string hash = HashOf("open sesame");
    folder.WriteFile("secure/AccountRecord.txt",
                     AccountFile("\t<account><name>Root</name><passwordhash>" + hash +
                                 "</passwordhash><type>admin</type></account>\n"
                                 "\t<account><name>Mo</name><type>mod</type></account>\n"
                                 "\t<account><name>Bad</name><passwordhash>$argon2id$junk</passwordhash>"
                                 "<type>admin</type></account>\n"
                                 "\t<account><name>Gus</name></account>\n"));
    AccountRecordClass accounts;
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 4);

    const AccountClass& root = *accounts.GetEntry(0);
    EXPECT_EQ(root.GetType(), kAccountAdmin);
    EXPECT_TRUE(root.HasPasswordHash());
    EXPECT_TRUE(root.CheckPassword("open sesame"));
    EXPECT_FALSE(root.CheckPassword("open sesame "));
    EXPECT_FALSE(root.CheckPassword(""));
    EXPECT_FALSE(root.CheckPassword(nullptr));

    // A moderator or administrator without a usable hash keeps only guest rights.
    EXPECT_EQ(accounts.GetEntry(1)->GetType(), kAccountGuest);
    EXPECT_EQ(accounts.GetEntry(2)->GetType(), kAccountGuest);
    EXPECT_FALSE(accounts.GetEntry(2)->CheckPassword("junk"));
    EXPECT_EQ(accounts.GetEntry(3)->GetType(), kAccountGuest);
    EXPECT_FALSE(accounts.GetEntry(3)->CheckPassword(""));
    ASSERT_EQ(logs.server.size(), 2u);
    EXPECT_NE(logs.server[0].find("Mo"), std::string::npos);
    EXPECT_NE(logs.server[1].find("Bad"), std::string::npos);
}

TEST(AccountsTest, LegacyClearPasswordIsHashedAndNeverShown)
{
    TestFolder folder;
    CapturedLogLines logs;
    folder.WriteFile("secure/AccountRecord.txt",
                     AccountFile("\t<account><name>Old</name><email>o@x</email><password>hunter2</password>"
                                 "<type>mod</type></account>\n"));
    AccountRecordClass accounts;
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 1);
    const AccountClass& old = *accounts.GetEntry(0);
    EXPECT_EQ(old.GetType(), kAccountModerator);
    EXPECT_TRUE(old.GetLegacyPassword().empty());
    EXPECT_TRUE(old.CheckPassword("hunter2"));
    EXPECT_EQ(old.GetPasswordHash().find("hunter2"), std::string::npos);
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_NE(logs.server[0].find("Old"), std::string::npos);
    EXPECT_NE(logs.server[0].find("hash"), std::string::npos);

    testing::internal::CaptureStdout();
    accounts.Print();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Name:Old"), std::string::npos);
    for (const std::string& line : logs.server)
        EXPECT_EQ(line.find("hunter2"), std::string::npos);
    EXPECT_EQ(printed.find("hunter2"), std::string::npos);
    EXPECT_EQ(printed.find(old.GetPasswordHash()), std::string::npos);
}

}  // namespace
