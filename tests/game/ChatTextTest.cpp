/*
 * Checks how a chat line's sound is found: a name in parentheses or a path in the text is matched
 * against real files in the sounds folders. The fixture loads a plugin and writes those files,
 * then a table of cases runs each line through ExtractSoundFileName, which edits the text in place
 * and hands back the path.
 */
#include "game/ChatText.h"

#include "core/State.h"
#include "plugin/Plugin.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ChatTextTest : public WorkFolderTest
{
protected:
    ChatTextTest()
    {
        folder.CopyFixture("plugins/Quillmoor");
        gState->GetPlugin()->Load("Quillmoor");
        folder.WriteFile("sounds/applause.wav", "RIFF");
        folder.WriteFile("sounds/bell.wav", "RIFF");
        // The same name lies in both sounds folders, so the bell cases show that the plugin's file
        // is preferred.
        folder.WriteFile("plugins/Quillmoor/sounds/bell.wav", "RIFF");
        folder.WriteFile("secret.wav", "RIFF");
        folder.WriteFile("plugins/Quillmoor/secure.wav", "RIFF");
    }

    // Built before the constructor's body runs, which already needs gState.
    TestState state;
};

// Parentheses go even when they name no sound, so "(missing.wav)" leaves an empty text. "Bell.WAV"
// matches bell.wav, but the path keeps the spelling typed. Inner spaces stay, so "ring (bell.wav)
// now" keeps two, while one left at the end is dropped.
TEST_F(ChatTextTest, SoundNamesAreFoundAndTakenOutOfTheText)
{
    struct Case
    {
        const char* text;
        bool found;
        const char* path;
        const char* rest;
    };
    const Case cases[] = {
        {"Nice one! (applause.wav)", true, "sounds/applause.wav", "Nice one!"},
        {"ring (bell.wav) now", true, "plugins/Quillmoor/sounds/bell.wav", "ring  now"},
        {"ring (Bell.WAV)", true, "plugins/Quillmoor/sounds/Bell.WAV", "ring"},
        {"play sounds/applause.wav", true, "sounds/applause.wav", "play sounds/applause.wav"},
        {"play plugins/Quillmoor/sounds/bell.wav", true, "plugins/Quillmoor/sounds/bell.wav",
         "play plugins/Quillmoor/sounds/bell.wav"},
        // Paths that lead out of the sounds folders name no sound, though the files exist.
        {"hear sounds/../secret.wav", false, "", "hear sounds/../secret.wav"},
        {"(../secret.wav)", false, "", ""},
        {"hear plugins/Quillmoor/secure.wav", false, "", "hear plugins/Quillmoor/secure.wav"},
        {"(missing.wav)", false, "", ""},
        {"no sound here", false, "", "no sound here"},
    };
    for (const Case& c : cases) {
        std::string text = c.text;
        std::string path;
        EXPECT_EQ(ExtractSoundFileName(text, path), c.found) << c.text;
        EXPECT_EQ(path, c.path) << c.text;
        EXPECT_EQ(text, c.rest) << c.text;
    }
}

}  // namespace
