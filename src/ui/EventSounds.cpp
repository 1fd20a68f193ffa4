// The event sounds and playing a sound file by path.
#include "ui/EventSounds.h"

void PlaySound(int kind, int number)
{
    PlaySoundIndexed(kind, number, -1);
}

void PlaySoundIndexed(int kind, int number, int index)
{
}

void PlaySoundFile(const char* path)
{
}

void PlaySoundFileString(const std::string& path)
{
    PlaySoundFile(path.c_str());
}
