// Chat sounds and the SoundShare panel's lists.
#include "ui/ChatSounds.h"

#include "core/State.h"
#include "ui/ChatRecord.h"

void LoadChatSounds()
{
    if (gState != nullptr && gState->GetChatSounds() != nullptr)
        gState->GetChatSounds()->Clear();
}

void PlayChatSoundForText(const char* line)
{
}

void RefreshRecentSoundLists()
{
}

void LayoutSoundSharePanel()
{
}

const char* GetChatSoundFileName(int index)
{
    // The chat sound list holds no entries yet.
    return "";
}
