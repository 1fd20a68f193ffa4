// Sound: the program's sound mixer.
#include "ui/Sound.h"

#include "core/Files.h"
#include "core/State.h"
#include "server/Server.h"

#include <SDL/SDL.h>
#include <SDL/SDL_sound.h>

#include <cstdio>
#include <cstring>

namespace {

// Opens SDL's audio device and feeds it silence through a callback. init notes whether the device
// opened and whether it had to start SDL's audio itself, and the destructor reads both notes to
// decide what to shut down. StopSoundOutput works without a Sound object, asking SDL directly
// whether audio is running.
constexpr Uint16 kFramesPerCallback = 1024;

}  // namespace

Sound::~Sound()
{
    if (!mIsOpen)
        return;
    SDL_PauseAudio(1);
    Sound_Quit();
    SDL_CloseAudio();
    if (mAudioStartedHere)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::init(int frequency, bool stereo)
{
    if (gState != nullptr && gState->GetServer().GetIsHost())
        DebugLog("bool Sound::init(int freq, bool stereo) error");
    mAudioStartedHere = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
    {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        {
            fprintf(stderr, "SND: Unable to open audio device: '%s'\n", SDL_GetError());
            return false;
        }
        mAudioStartedHere = true;
    }
    mRequested = {};
    mRequested.freq = frequency;
    mRequested.format = AUDIO_S16LSB;
    mRequested.channels = stereo ? 2 : 1;
    mRequested.samples = kFramesPerCallback;
    mRequested.callback = SoundMixAudioCallback;
    mRequested.userdata = nullptr;
    // With a second structure passed, SDL may grant a format other than the requested one;
    // mObtained then holds what the device really uses.
    if (SDL_OpenAudio(&mRequested, &mObtained) < 0)
    {
        fprintf(stderr, "SND: Unable to open audio device: '%s'\n", SDL_GetError());
        return false;
    }
    // Set before SDL_sound starts, so the destructor still closes the device when Sound_Init
    // fails.
    mIsOpen = true;
    if (Sound_Init() == 0)
        return false;
    SDL_PauseAudio(1);
    mNextSampleId = 0;
    return true;
}

void SoundMixAudioCallback(void* userData, Uint8* stream, int length)
{
    // length counts bytes, and zero is silence for the signed samples init requests.
    memset(stream, 0, static_cast<size_t>(length));
}

void StopSoundOutput()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
        SDL_CloseAudio();
    Sound_Quit();
}
