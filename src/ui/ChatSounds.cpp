// Chat sounds and the SoundShare panel's lists.
#include "ui/ChatSounds.h"

#include "core/State.h"
#include "ui/ChatRecord.h"

void LoadChatSounds()
{
    if (gState->GetChatSounds() != nullptr)
        gState->GetChatSounds()->Clear();
}

// Least form: arrives with the sound layer.
void PlayChatSoundForText(const char* line) {}

// Least form: arrives with the sound layer.
void RefreshRecentSoundLists() {}

// Least form: arrives with the sound layer.
void LayoutSoundSharePanel() {}

const char* GetChatSoundFileName(int index)
{
    // Least form: the chat sound list holds no entries yet.
    return "";
}
