// Sound: the program's sound mixer. So far it opens the audio device, left paused, and mixes
// silence; decoding files and mixing samples arrive with the sound layer.
#pragma once

#include <SDL/SDL_audio.h>

class Sound
{
public:
    // No device opened.
    Sound() = default;
    // Closes the device when this object opened it.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the audio device at frequency (mono or stereo, signed 16-bit samples, 1024 frames a
    // callback) and SDL_sound, and leaves the device paused. SDL's audio is started here when it
    // was not yet. False when the device or SDL_sound cannot be opened ("SND: Unable to open
    // audio device: '...'" on standard error for the device).
    bool init(int frequency, bool stereo);

    // The format the device granted.
    const SDL_AudioSpec& GetObtainedFormat() const { return mObtained; }

private:
    bool mAudioStartedHere = false;
    bool mIsOpen = false;
    int mNextSampleId = 0;
    SDL_AudioSpec mRequested = {};
    SDL_AudioSpec mObtained = {};
};

// SDL's audio callback: fills the stream with the mix of the playing samples (silence so far).
void SoundMixAudioCallback(void* userData, Uint8* stream, int length);

// Stops the audio callback for good (the device closes) and then shuts SDL_sound down; for
// quitting the program.
void StopSoundOutput();
