// Tests of the legacy program's player profile: the page's legacy rows, and the lobby account's
// password typed into a masked field, kept as the profile's sixth key in a file only its owner may
// read, and read back.
#include "core/State.h"
#include "prefs/PlayerProfile.h"
#include "screens/preferences/PlayerProfilePage.h"
#include "screens/preferences/PreferencesWindow.h"
#include "screens/Screens.h"
#include "screens/StateWidgets.h"
#include "server/Client.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class LegacyPlayerProfile : public WorkFolderTest
{
protected:
    // The state member is constructed before this body runs, so the windows are built with the
    // test's state already in place.
    LegacyPlayerProfile() { BuildAllWindows(); }

    TestState state;
};

TEST_F(LegacyPlayerProfile, TheAccountPasswordIsTypedMaskedAndKeptOwnerOnly)
{
    TextInputClass* password = GetWidgets().preferences.profile.accountPasswordField;
    ASSERT_NE(password, nullptr);
    EXPECT_TRUE(password->GetIsTextSecret());
    GetWidgets().dialogFields.profileName->SetText("W");
    password->SetText("moor-7");
    // Takes the name and the password from their fields into the local client and writes the
    // profile file, which is read below with no further call to save it.
    SetPlayerName();
    EXPECT_STREQ(gState->GetLocalClient().GetName(), "W") << "the legacy program takes any length";
    EXPECT_STREQ(gState->GetLocalClient().GetAccountPassword(), "moor-7");

    const std::string file = folder.ReadFile(kPlayerProfilePath);
    const size_t avatar = file.find("PLAYERPROFILEAVATAR:");
    const size_t key = file.find("PLAYERPROFILEPASSWORD:moor-7");
    const size_t color = file.find("PLAYERPROFILECOLOR:");
    // Asserted before the offsets are compared: npos is the largest size_t, so a missing password
    // key would otherwise pass as standing after the avatar's.
    ASSERT_NE(key, std::string::npos) << file;
    EXPECT_LT(avatar, key);
    EXPECT_LT(key, color);
    struct stat st = {};
    ASSERT_EQ(stat(kPlayerProfilePath, &st), 0);
    // The mask drops the file type bits of st_mode. What is left must be exactly 0600: read and
    // write for the owner, nothing for group or others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Emptied in memory first, so the password found after the read can only have come from the
    // file.
    gState->GetLocalClient().SetAccountPassword("");
    ReadPlayerProfile();
    EXPECT_STREQ(gState->GetLocalClient().GetAccountPassword(), "moor-7");
    // The field is cleared and the page left and shown again: showing page 1, the profile page,
    // must fill the field from the local client.
    password->SetText("");
    ShowPreferencesPage(0);
    ShowPreferencesPage(1);
    EXPECT_STREQ(password->GetText(), "moor-7");
}

TEST_F(LegacyPlayerProfile, ThePageHasTheLegacyRows)
{
    const ViewportClass* page = GetWidgets().preferences.pages[1];
    // Looks through the page's direct children only and returns the first whose text matches
    // exactly, or nullptr. Letter case counts, which is how "Load Avatar from URL" can be required
    // below while "Load avatar from URL" must be absent.
    const auto find = [&](const std::string& text) -> const ObjectClass* {
        for (int k = 0; k < page->GetNumChildren(); ++k)
            if (page->GetChild(k)->GetText() == text)
                return page->GetChild(k);
        return nullptr;
    };
    for (const char* text : {"Account Password:", "Info:", "Select Avatar:                or type file name here:",
                             "Browse...", "Load Avatar from URL"})
        EXPECT_NE(find(text), nullptr) << text;
    for (const char* text :
         {"Other player info:", "Public note:", "Browse and select a player avatar...", "Load avatar from URL"})
        EXPECT_EQ(find(text), nullptr) << text;
    const ObjectClass* load = find("Load Avatar:");
    ASSERT_NE(load, nullptr);
    EXPECT_TRUE(load->GetIsVisibleFlag());
    const DialogFieldWidgets& fields = GetWidgets().dialogFields;
    EXPECT_TRUE(fields.profileAvatarFile->GetIsVisibleFlag());
    EXPECT_EQ(fields.profileName->GetWidth(), 250);
    // "Browse..." stands in the caption's gap, "Load Avatar:" after the caption.
    const ObjectClass* caption = find("Select Avatar:                or type file name here:");
    const ObjectClass* browse = find("Browse...");
    EXPECT_GT(browse->GetX(), caption->GetX());
    EXPECT_GT(load->GetX(), browse->GetRight());
    EXPECT_GT(GetWidgets().preferences.profile.accountPasswordField->GetX(), find("Account Password:")->GetX());
}

}  // namespace
