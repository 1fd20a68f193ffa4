// Sound: the program's sound mixer. It opens the audio device, decodes whole sound files into the
// device's format and mixes every playing sample position into the device buffer.
#pragma once

#include <SDL/SDL_audio.h>
#include <SDL/SDL_sound.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One place where a sample is playing: a byte offset into its decoded data and whether it loops.
struct SoundPlayPosition
{
    int32_t position = 0;
    bool loop = false;
};

// One decoded file. Created and destroyed by Sound; the audio thread reads it under the audio lock.
struct SoundSampleEntry
{
    int32_t id = 0;
    double duration = 0.0;                     // milliseconds
    uint32_t length = 0;                       // decoded bytes
    std::string name;                          // the path it was loaded from, as the caller gave it
    Sound_Sample* decoded = nullptr;           // the whole decoded file; null once freed
    std::string source;                        // the file's bytes, which decoded reads from until it is freed
    std::vector<SoundPlayPosition> positions;  // changed only under the audio lock
};

class Sound
{
public:
    // Two empty maps; no device opened.
    Sound() = default;
    // Pauses playback, frees every sample, closes the device and shuts SDL_sound down.
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Opens the audio device at frequency (mono or stereo, signed 16-bit samples, 1024 frames a
    // callback) and SDL_sound, and leaves the device paused. SDL's audio is started here when it
    // was not yet. False when the device or SDL_sound cannot be opened ("SND: Unable to open
    // audio device: '...'" on standard error for the device).
    bool init(int frequency, bool stereo);

    // The entry of path, decoding the file on first use; null when it cannot be decoded.
    SoundSampleEntry* LoadSample(const char* path);
    // Starts entry once more from its beginning (an entry may play several times at once);
    // nothing for null or an entry this mixer does not hold.
    void PlaySample(SoundSampleEntry* entry, bool loop);
    // LoadSample, then PlaySample; returns the entry (null when the file could not be decoded).
    SoundSampleEntry* LoadAndPlay(const char* path, bool loop);
    // Stops every playing position of entry, frees its decoded data and deletes it; nothing for
    // null or an entry this mixer does not hold.
    void FreeSample(SoundSampleEntry* entry);

    // The format the device granted.
    const SDL_AudioSpec& GetObtainedFormat() const { return mObtained; }

    // Set by the lobby server while this program hosts it: a server has no use for sound, so
    // opening the device then leaves a line in the debug file.
    void SetIsHostingLobbyServer(bool isHosting) { mIsHostingLobbyServer = isHosting; }
    bool GetIsHostingLobbyServer() const { return mIsHostingLobbyServer; }

private:
    bool mAudioStartedHere = false;
    bool mIsHostingLobbyServer = false;
    bool mIsOpen = false;
    int32_t mNextSampleId = 0;
    SDL_AudioSpec mRequested = {};
    SDL_AudioSpec mObtained = {};
    std::map<int32_t, SoundSampleEntry*> mSamplesById;
    std::map<std::string, SoundSampleEntry*> mSamplesByName;
};

namespace SND {
// Decodes the file named by entry whole, in the obtained format, into entry; false (with a line on
// standard error) when it cannot be read or decoded, or when its own format is none that can be
// converted: 1 to 8 channels, a rate from 4000 to 384000 Hz and 8- or 16-bit samples. The file is
// read as a plug-in's or another player's file is (ReadConfinedFile, with the sound cap).
bool load_and_convert_sound(SoundSampleEntry* entry, const SDL_AudioSpec& format);
}  // namespace SND

// SDL's audio callback: fills stream (length bytes) with the mix of every playing position and
// moves the positions on; finished positions are dropped.
void SoundMixAudioCallback(void* userData, Uint8* stream, int length);

// Stops the audio callback for good (the device closes), frees the decoded samples and shuts
// SDL_sound down; for quitting the program.
void StopSoundOutput();
