// The local player's chat lines and their sounds at the table: an alias plays its chat sound, a
// named sound file plays that file and becomes the first recent outgoing sound on the SoundShare
// page, and a sound switched off stays silent.
#include "commands/Chat.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/GameActions.h"
#include "plugin/Plugin.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/sound/ChatSounds.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SoundShareChatTest : public WorkFolderTest
{
protected:
    SoundShareChatTest()
    {
        gState->SetScreenWidth(1024);
        gState->SetScreenHeight(700);
        BuildAllWindows();
        StartSolitaireGame();
        folder.WriteFile("sounds/gamechat.wav", "RIFF");
        folder.WriteFile("sounds/horn.wav", "RIFF");
        folder.WriteFile("sounds/applause.wav", "RIFF");
        folder.WriteFile("sounds/chatconfig.txt", "\"horn.wav\":\"*charge*\"\n");
        LoadChatSounds();
    }

    // The sound the local player's chat text plays, starting from none.
    std::string PlayedFor(const char* text)
    {
        gState->SetLastPlayedSound("");
        SendChat(text, gState->GetGame().GetYourIdOnNetwork());
        return gState->GetLastPlayedSound();
    }

    TestState state;
};

TEST_F(SoundShareChatTest, TheLocalPlayersLinesPlayTheirAliasOrTheirNamedSound)
{
    ASSERT_GE(gState->GetGame().GetPlayerList().FindIndexById(gState->GetGame().GetYourIdOnNetwork()), 0);
    EXPECT_EQ(PlayedFor("We charge now"), "sounds/horn.wav");
    EXPECT_EQ(PlayedFor("quiet words"), "sounds/gamechat.wav");

    EXPECT_EQ(PlayedFor("Nice one! (applause.wav)"), "sounds/applause.wav");
    EXPECT_STREQ(gState->GetPlugin()->GetRecentOutgoingSound(0), "sounds/applause.wav");
    EXPECT_EQ(std::string(GetWidgets().soundShare.outgoingSend[0]->GetText()), "applause");

    gState->GetSoundSettings().isOutgoingSoundEnabled = false;
    EXPECT_EQ(PlayedFor("We charge now"), "");
}

}  // namespace
