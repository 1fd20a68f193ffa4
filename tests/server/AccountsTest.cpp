// Tests of the account list: the file's types, its version line, the ids over reloads and the
// password hashes.
#include "server/Accounts.h"

#include "support/CapturedLogLines.h"
#include "support/TestFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Wraps the given account lines in the list tags with version "1", so that a test writes out just
// the entries it is about. The version has to be there: the same tags with an empty version
// attribute load nothing.
std::string AccountFile(const std::string& accounts)
{
    return "<accountrecord version=\"1\">\n" + accounts + "</accountrecord>\n";
}

// Makes a hash through SetPassword itself, so the tests compare against what the class really
// produces and not against a hash text fixed here. The check is an EXPECT because a fatal ASSERT
// cannot stand in a function that returns a value.
std::string HashOf(const char* password)
{
    AccountClass account;
    EXPECT_TRUE(account.SetPassword(password));
    return account.GetPasswordHash();
}

// An absent type element and an unknown word are told apart: absent gives guest, while a word such
// as "owner" gives kAccountNone. "moderator" counts as unknown too, since the word read for that
// type is "mod".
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
        // Parse returns false on success and true on failure, so the good cases are asserted
        // false. The email stands before the type element and is checked as well, which shows that
        // an unknown type does not spoil the rest of the entry.
        ASSERT_FALSE(account.Parse(std::string("<name>Ann</name><email>a@b</email>") + c.element)) << c.element;
        EXPECT_EQ(account.GetType(), c.type) << c.element;
        EXPECT_STREQ(account.GetEmail(), "a@b");
    }
    EXPECT_EQ(AccountTypeFromText("Admin"), kAccountAdmin);
    EXPECT_EQ(AccountTypeFromText("mod"), kAccountModerator);

    // An entry without a name is refused, and the name the object held before survives the failed
    // Parse.
    AccountClass nameless;
    nameless.SetName("kept");
    EXPECT_TRUE(nameless.Parse("<email>x</email><type>admin</type>"));
    EXPECT_STREQ(nameless.GetName(), "kept");
}

// The file holds one well-formed account, so the count of 0 comes from the empty version attribute
// alone.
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
    // The relative path names the file written through folder above. With it gone, Load must leave
    // the log at the one line from the first list, which is why the size is compared with 1 again
    // and not with 0.
    std::remove("secure/AccountRecord.txt");
    none.Load();
    EXPECT_EQ(none.GetNumEntries(), 0);
    EXPECT_EQ(logs.game.size(), 1u);
}

TEST(AccountsTest, IdsContinueOverTwoLoadsAndNamesCompareExactly)
{
    TestFolder folder;
    CapturedLogLines logs;
    // Six entries, of which the second has no name and is dropped. It uses up no id either: the
    // five kept run from 1 to 5 without a gap. "bob" and "Bob" differ in case and therefore both
    // stay.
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
    // The result is a place in the list and not an id: Bob has id 3 and is found at 2, since the
    // nameless entry takes no place.
    EXPECT_EQ(accounts.FindIndexByName("Bob"), 2);
    EXPECT_EQ(accounts.FindIndexByName("bob"), 1);
    EXPECT_EQ(accounts.FindIndexByName("BOB"), -1);

    // A second Load replaces the entries but goes on counting ids, so the same five accounts now
    // have 6 to 10. An id kept from before the reload thus cannot be mistaken for another account
    // of the new list.
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 5);
    EXPECT_EQ(accounts.GetEntry(0)->GetId(), 6);
    EXPECT_EQ(accounts.GetEntry(4)->GetId(), 10);
}

TEST(AccountsTest, HashedPasswordsAreCheckedAndAnAccountWithoutOneIsNamed)
{
    TestFolder folder;
    CapturedLogLines logs;
    const std::string hash = HashOf("open sesame");
    // Four kinds of entry: a good hash, a moderator with no hash, an administrator whose hash text
    // is malformed, and a guest with none. The last two accounts show that a bad hash is treated
    // like a missing one and that a guest without a hash is normal.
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
    EXPECT_TRUE(root.HasSecret());
    EXPECT_TRUE(root.CheckPassword("open sesame"));
    // One trailing space is enough to fail, so the password given at login is compared as it
    // stands. Empty and null passwords are refused as well, without a crash on null.
    EXPECT_FALSE(root.CheckPassword("open sesame "));
    EXPECT_FALSE(root.CheckPassword(""));
    EXPECT_FALSE(root.CheckPassword(nullptr));

    // An administrator or moderator without a usable hash keeps his type (the server's own player
    // may be him) and is named in the server log; no password opens him.
    EXPECT_EQ(accounts.GetEntry(1)->GetType(), kAccountModerator);
    EXPECT_EQ(accounts.GetEntry(2)->GetType(), kAccountAdmin);
    // Starts at 1 to leave out Root, the one account with a usable hash. The empty password
    // matters here: an account with no secret must refuse it and not take it as a match for
    // nothing.
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(accounts.GetEntry(i)->HasSecret()) << i;
        EXPECT_FALSE(accounts.GetEntry(i)->CheckPassword("")) << i;
    }
    EXPECT_FALSE(accounts.GetEntry(2)->CheckPassword("junk"));
    const std::vector<std::string> named = {
        "Account Mo has no valid password hash; only this server's own player gets its rights.",
        "Account Bad has no valid password hash; only this server's own player gets its rights."};
    // Compares the whole log, so it also shows that Gus is not named: a guest has no special
    // rights to warn about.
    EXPECT_EQ(logs.server, named);
}

// The clear passwords of the operator's file: logins are checked against them at once, their
// hashes are made one at a time elsewhere (here by hand) and go into the file in their place, all
// else as it was; the next load has nothing to hash.
TEST(AccountsTest, ClearPasswordsAreCheckedAtOnceAndTheirHashesReplaceThemInTheFile)
{
    TestFolder folder;
    CapturedLogLines logs;
    const std::string given = HashOf("given");
    // Old has a clear password with spaces round it, Both has a good hash and a clear password,
    // Junk has a malformed hash and a clear password, Plain has neither. The note, the capital
    // tags and the order of the elements are there to show what the rewriting leaves alone.
    const std::string file = AccountFile(
        "\t<!-- the operator's note -->\n"
        "\t<account><name>Old</name><email>o@x</email><password> hunter2 </password><type>mod</type></account>\n"
        "\t<ACCOUNT><name>Both</name><passwordhash>" + given +
        "</passwordhash><password>stale</password><type>admin</type></ACCOUNT>\n"
        "\t<account><name>Junk</name><passwordhash>$argon2id$junk</passwordhash><password>pick</password>"
        "<type>admin</type></account>\n"
        "\t<account><name>Plain</name><type>guest</type></account>\n");
    folder.WriteFile("secure/AccountRecord.txt", file);
    AccountRecordClass accounts;
    accounts.Load();
    ASSERT_EQ(accounts.GetNumEntries(), 4);
    // The count is of accounts with clear text in the file, so Both is among the 3 although its
    // hash is already there. The loop further down makes just 2 hashes, for Old and Junk.
    ASSERT_EQ(logs.server.size(), 1u);
    EXPECT_EQ(logs.server[0], "3 accounts have a clear password in secure/AccountRecord.txt; the server hashes them "
                              "and writes the hashes in place of the clear text.");

    // This reference into the list is used again after the hashes are taken, so TakeHashedAccount
    // has to update the entry where it is and not move or replace the list's objects.
    const AccountClass& old = *accounts.GetEntry(0);
    EXPECT_TRUE(old.IsHashDue());
    // The file has " hunter2 " with a space on both sides; the spaces are cut off before the
    // password is compared.
    EXPECT_TRUE(old.CheckPassword("hunter2"));
    EXPECT_FALSE(old.CheckPassword("hunter"));
    EXPECT_EQ(old.GetType(), kAccountModerator);
    // A hash given wins over the clear text beside it.
    EXPECT_FALSE(accounts.GetEntry(1)->IsHashDue());
    EXPECT_TRUE(accounts.GetEntry(1)->CheckPassword("given"));
    EXPECT_FALSE(accounts.GetEntry(1)->CheckPassword("stale"));

    // Nothing is written while a hash is still to be made.
    accounts.WriteHashesIntoFile();
    EXPECT_EQ(folder.ReadFile("secure/AccountRecord.txt"), file);
    AccountClass due;
    int hashed = 0;
    // The account found is worked on in due, outside the list, and the list learns of the hash
    // through TakeHashedAccount. That call also ends the loop, because a taken account is no
    // longer due. Should it be refused, the ASSERT leaves the test instead of finding the same
    // account for ever.
    while (accounts.FindAccountDueForHash(due)) {
        ASSERT_TRUE(due.SetPassword(due.GetClearPassword().c_str()));
        // Has to come after SetPassword, which reads the clear text from this same object.
        due.ForgetClearPassword();
        ASSERT_TRUE(accounts.TakeHashedAccount(due));
        ++hashed;
    }
    EXPECT_EQ(hashed, 2);
    EXPECT_TRUE(old.CheckPassword("hunter2"));
    EXPECT_TRUE(old.GetClearPassword().empty());
    // A result for a clear text the list no longer holds is not taken.
    EXPECT_FALSE(accounts.TakeHashedAccount(due));

    accounts.WriteHashesIntoFile();
    const std::string rewritten = folder.ReadFile("secure/AccountRecord.txt");
    // "stale" must go too, though no hash was made from it, and the malformed hash of Junk must
    // not stay beside the new one.
    for (const char* clear : {"hunter2", "stale", "pick", "$argon2id$junk", "<password>"})
        EXPECT_EQ(rewritten.find(clear), std::string::npos) << clear;
    EXPECT_NE(rewritten.find("<!-- the operator's note -->"), std::string::npos);
    // The new element stands exactly where the clear password stood, between the email and the
    // type.
    EXPECT_NE(rewritten.find("<email>o@x</email><passwordhash>" + old.GetPasswordHash() + "</passwordhash><type>mod"),
              std::string::npos)
        << rewritten;
    // Both keeps its given hash and loses just the password element; the closing tag stays in
    // capitals.
    EXPECT_NE(rewritten.find("<passwordhash>" + given + "</passwordhash><type>admin</type></ACCOUNT>"),
              std::string::npos)
        << rewritten;
    EXPECT_NE(rewritten.find("\t<account><name>Plain</name><type>guest</type></account>\n</accountrecord>\n"),
              std::string::npos);
    // Again 3 and not 2, as the clear text of Both was removed without a new hash.
    EXPECT_EQ(logs.server.back(),
              "Wrote the password hashes of 3 accounts into secure/AccountRecord.txt in place of their clear passwords.");

    // Read again: the same rights and passwords, nothing to hash, no line.
    logs.server.clear();
    AccountRecordClass again;
    again.Load();
    ASSERT_EQ(again.GetNumEntries(), 4);
    EXPECT_FALSE(again.FindAccountDueForHash(due));
    EXPECT_TRUE(logs.server.empty());
    EXPECT_TRUE(again.GetEntry(0)->CheckPassword("hunter2"));
    EXPECT_TRUE(again.GetEntry(2)->CheckPassword("pick"));
    EXPECT_EQ(again.GetEntry(2)->GetType(), kAccountAdmin);

    // Print writes to standard output, which is captured here to show that the listing gives the
    // name but not the password hash. The capture has to be closed by GetCapturedStdout before the
    // text can be searched.
    testing::internal::CaptureStdout();
    accounts.Print();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("Name:Old"), std::string::npos);
    EXPECT_EQ(printed.find(old.GetPasswordHash()), std::string::npos);
}

}  // namespace
