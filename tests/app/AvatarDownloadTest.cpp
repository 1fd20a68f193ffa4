// The avatar taken from a web address, as the main loop's download step completes it: a failed
// download keeps the avatar of the same name, an arrived one replaces it and is applied to the
// profile by the main loop.
#include "plugin/DownloadsTestSupport.h"

#include "app/MainLoop.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/preferences/PlayerProfilePage.h"
#include "screens/Screens.h"
#include "server/Client.h"
#include "support/Process.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextInput.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace std::chrono_literals;

class AvatarDownloadTest : public DownloadsTest
{
protected:
    AvatarDownloadTest()
    {
        gState->GetPlugin()->SetName("Testgame");
        gState->SetIsPluginLoaded(true);
        BuildAllWindows();
        folder.WriteFile("images/avatars/me.png", "old face");
        GetWidgets().dialogFields.profileName->SetText("Wren");
    }

    // Asks for the avatar at path of the test server, then runs the main loop's download step
    // until the queue is empty.
    bool LoadAvatar(const std::string& path)
    {
        GetWidgets().dialogFields.profileAvatarUrl->SetText(server.Url(path));
        LoadAvatarFromUrlFunction();
        return WaitUntil(
            [&] {
                PumpDownloads();
                return Queue().GetNumEntries() == 0 && !Queue().GetIsActive();
            },
            20s);
    }
};

TEST_F(AvatarDownloadTest, AFailedDownloadKeepsTheOldAvatar)
{
    server.SetStatus("/me.png", 404, "gone");
    ASSERT_TRUE(LoadAvatar("/me.png"));
    EXPECT_EQ(folder.ReadFile("images/avatars/me.png"), "old face");
    EXPECT_TRUE(GetIsMessageBoxVisible());
    EXPECT_EQ(std::string(GetMessageBoxText()).rfind("Unable to download an avatar image from http://", 0), 0u)
        << GetMessageBoxText();
    EXPECT_FALSE(gState->GetIsPlayerNameApplyPending());
}

TEST_F(AvatarDownloadTest, AnArrivedAvatarReplacesTheOldOneAndTheMainLoopAppliesIt)
{
    server.SetFile("/me.png", "new face");
    ASSERT_TRUE(LoadAvatar("/me.png"));
    EXPECT_EQ(folder.ReadFile("images/avatars/me.png"), "new face");
    EXPECT_FALSE(folder.Exists(AvatarStagingPath("images/avatars/me.png")));
    EXPECT_STREQ(GetWidgets().dialogFields.profileAvatarFile->GetText(), "me.png");
    ASSERT_TRUE(gState->GetIsPlayerNameApplyPending());

    ApplyPendingPlayerName();
    EXPECT_FALSE(gState->GetIsPlayerNameApplyPending());
    EXPECT_STREQ(gState->GetLocalClient().GetAvatar(), "me.png");
    EXPECT_STREQ(gState->GetLocalClient().GetName(), "Wren");
}

}  // namespace
