// Sound: the program's sound mixer.
#include "ui/sound/Sound.h"

#include "core/Files.h"

#include <SDL/SDL.h>
#include <SDL/SDL_sound.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

constexpr Uint16 kFramesPerCallback = 1024;
constexpr Uint32 kDecodeBufferBytes = 16384;
constexpr int kFullVolume = 128;
// The sounds that SDL_sound's conversion takes; it crashes on some others (no channels, rate 0).
constexpr Uint8 kMaxChannels = 8;
constexpr Uint32 kMinRate = 4000;
constexpr Uint32 kMaxRate = 384000;
constexpr Uint16 kSampleFormats[] = {AUDIO_U8, AUDIO_S8, AUDIO_U16LSB, AUDIO_S16LSB, AUDIO_U16MSB, AUDIO_S16MSB};

// Every entry in the order of creation; the audio callback walks it under the audio lock.
std::vector<SoundSampleEntry*> gAllSamples;

// Frees the decoded data of entry (the caller holds the audio lock when the entry is listed).
void FreeDecoded(SoundSampleEntry* entry)
{
    if (entry->decoded != nullptr)
        Sound_FreeSample(entry->decoded);
    entry->decoded = nullptr;
    std::string().swap(entry->source);
}

// True when SDL_sound can convert a sound of the format info to the mixer's.
bool IsConvertibleSound(const Sound_AudioInfo& info)
{
    return info.channels >= 1 && info.channels <= kMaxChannels && info.rate >= kMinRate && info.rate <= kMaxRate &&
           std::find(std::begin(kSampleFormats), std::end(kSampleFormats), info.format) != std::end(kSampleFormats);
}

// A decoder on bytes (which must outlive it), chosen first by the name's extension; null with
// SDL_sound's error when none takes them.
Sound_Sample* NewSampleFromBytes(const std::string& bytes, const std::string& name, Sound_AudioInfo* desired)
{
    const std::string extension = GetFileExtension(name);
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        return nullptr;
    return Sound_NewSample(source, extension.c_str(), desired, kDecodeBufferBytes);
}

// Mixes one playing position of entry into stream and moves it on.
void MixPosition(const SoundSampleEntry& entry, SoundPlayPosition& play, Uint8* stream, int length)
{
    const Uint8* data = static_cast<const Uint8*>(entry.decoded->buffer);
    const int64_t total = entry.length;
    const int64_t pos = play.position;
    if (pos + length <= total) {
        SDL_MixAudio(stream, data + pos, static_cast<Uint32>(length), kFullVolume);
        play.position += length;
        // A loop that ends exactly on a block's end starts over rather than being dropped.
        if (play.loop && play.position == total)
            play.position = 0;
        return;
    }
    const int64_t remaining = total - pos;
    if (!play.loop) {
        SDL_MixAudio(stream, data + pos, static_cast<Uint32>(remaining), kFullVolume);
        play.position += length;
        return;
    }
    // A wrap: the tail, then the start again as often as the block needs it (a sample may be
    // shorter than one block).
    std::vector<Uint8> block(static_cast<size_t>(length));
    memcpy(block.data(), data + pos, static_cast<size_t>(remaining));
    int64_t filled = remaining;
    int64_t next = 0;
    while (filled < length) {
        const int64_t chunk = std::min<int64_t>(length - filled, total);
        memcpy(block.data() + filled, data, static_cast<size_t>(chunk));
        filled += chunk;
        next = chunk % total;
    }
    SDL_MixAudio(stream, block.data(), static_cast<Uint32>(length), kFullVolume);
    play.position = static_cast<int32_t>(next);
}

// The held sample that is entry, looked up by pointer among the held ones only, so a freed
// (deleted) entry is never touched; samples.end() when it is not held.
template <typename SampleMap>
auto FindHeldSample(SampleMap& samples, const SoundSampleEntry* entry)
{
    return std::find_if(samples.begin(), samples.end(), [entry](const auto& held) { return held.second == entry; });
}

}  // namespace

Sound::~Sound()
{
    if (mIsOpen)
        SDL_PauseAudio(1);
    SDL_LockAudio();
    for (const auto& held : mSamplesById) {
        SoundSampleEntry* entry = held.second;
        gAllSamples.erase(std::remove(gAllSamples.begin(), gAllSamples.end(), entry), gAllSamples.end());
        FreeDecoded(entry);
        delete entry;
    }
    mSamplesById.clear();
    mSamplesByName.clear();
    SDL_UnlockAudio();
    if (mIsOpen) {
        SDL_CloseAudio();
        Sound_Quit();
    }
    // Also after a failed open: SDL keeps its audio started even without a usable driver.
    if (mAudioStartedHere && SDL_WasInit(SDL_INIT_AUDIO) != 0)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Sound::init(int frequency, bool stereo)
{
    if (mIsHostingLobbyServer)
        DebugLog("bool Sound::init(int freq, bool stereo) error");
    mAudioStartedHere = false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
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
    if (SDL_OpenAudio(&mRequested, &mObtained) < 0) {
        fprintf(stderr, "SND: Unable to open audio device: '%s'\n", SDL_GetError());
        return false;
    }
    mIsOpen = true;
    if (Sound_Init() == 0)
        return false;
    SDL_PauseAudio(1);
    mNextSampleId = 0;
    return true;
}

SoundSampleEntry* Sound::LoadSample(const char* path)
{
    const std::string name = path != nullptr ? path : "";
    auto found = mSamplesByName.find(name);
    if (found != mSamplesByName.end())
        return found->second;

    auto* entry = new SoundSampleEntry();
    entry->name = name;
    if (!SND::load_and_convert_sound(entry, mObtained)) {
        FreeDecoded(entry);
        delete entry;
        return nullptr;
    }
    entry->id = mNextSampleId++;
    SDL_LockAudio();
    gAllSamples.push_back(entry);
    SDL_UnlockAudio();
    mSamplesById[entry->id] = entry;
    mSamplesByName[name] = entry;
    return entry;
}

void Sound::PlaySample(SoundSampleEntry* entry, bool loop)
{
    if (entry == nullptr)
        return;
    auto found = FindHeldSample(mSamplesById, entry);
    if (found == mSamplesById.end())
        return;
    SDL_LockAudio();
    found->second->positions.push_back({0, loop});
    SDL_UnlockAudio();
}

SoundSampleEntry* Sound::LoadAndPlay(const char* path, bool loop)
{
    SoundSampleEntry* entry = LoadSample(path);
    PlaySample(entry, loop);
    return entry;
}

void Sound::FreeSample(SoundSampleEntry* entry)
{
    if (entry == nullptr)
        return;
    auto found = FindHeldSample(mSamplesById, entry);
    if (found == mSamplesById.end())
        return;
    SoundSampleEntry* held = found->second;
    SDL_LockAudio();
    FreeDecoded(held);
    mSamplesById.erase(found);
    mSamplesByName.erase(held->name);
    held->positions.clear();
    auto listed = std::find(gAllSamples.begin(), gAllSamples.end(), held);
    if (listed != gAllSamples.end()) {
        gAllSamples.erase(listed);
        delete held;
    }
    SDL_UnlockAudio();
}

bool SND::load_and_convert_sound(SoundSampleEntry* entry, const SDL_AudioSpec& format)
{
    // The decoders read from these bytes until the sample is freed.
    std::string& bytes = entry->source;
    if (!ReadConfinedFile(entry->name, kSoundFileCap, bytes)) {
        fprintf(stderr, "SND::load_and_convert_sound: 'Couldn't read \"%s\"'\n", entry->name.c_str());
        return false;
    }
    // The decoder's own report is looked at before any conversion is asked for.
    Sound_Sample* probe = NewSampleFromBytes(bytes, entry->name, nullptr);
    if (probe == nullptr) {
        fprintf(stderr, "SND::load_and_convert_sound: '%s'\n", Sound_GetError());
        return false;
    }
    const Sound_AudioInfo found = probe->actual;
    Sound_FreeSample(probe);
    if (!IsConvertibleSound(found)) {
        fprintf(stderr,
                "SND::load_and_convert_sound: \"%s\" is not played: %u channels at %u Hz in sample format 0x%X.\n",
                entry->name.c_str(), static_cast<unsigned>(found.channels), static_cast<unsigned>(found.rate),
                static_cast<unsigned>(found.format));
        return false;
    }
    Sound_AudioInfo desired = {};
    desired.format = format.format;
    desired.channels = format.channels;
    desired.rate = static_cast<Uint32>(format.freq);
    Sound_Sample* sample = NewSampleFromBytes(bytes, entry->name, &desired);
    if (sample == nullptr) {
        fprintf(stderr, "SND::load_and_convert_sound: '%s'\n", Sound_GetError());
        return false;
    }
    Sound_DecodeAll(sample);
    if ((sample->flags & SOUND_SAMPLEFLAG_ERROR) != 0) {
        fprintf(stderr, "SND::load_and_convert_sound: Couldn't fully decode \"%s\"!\n reason: '%s'.\n",
                entry->name.c_str(), Sound_GetError());
        Sound_FreeSample(sample);
        return false;
    }
    if (sample->buffer == nullptr || sample->buffer_size == 0) {
        fprintf(stderr, "SND::load_and_convert_sound: 'sample->buffer == 0'decode \"\n");
        Sound_FreeSample(sample);
        return false;
    }
    entry->decoded = sample;
    entry->length = sample->buffer_size;
    const double bytesPerSecond = static_cast<double>(sample->actual.channels) * sample->actual.rate * 2.0;
    entry->duration = bytesPerSecond > 0.0 ? entry->length / bytesPerSecond * 1000.0 : 0.0;
    return true;
}

void SoundMixAudioCallback(void* userData, Uint8* stream, int length)
{
    memset(stream, 0, static_cast<size_t>(length));
    for (SoundSampleEntry* entry : gAllSamples) {
        std::vector<SoundPlayPosition>& plays = entry->positions;
        if (entry->decoded == nullptr) {
            plays.clear();
            continue;
        }
        for (size_t i = 0; i < plays.size();) {
            MixPosition(*entry, plays[i], stream, length);
            if (plays[i].position < 0 || static_cast<uint32_t>(plays[i].position) >= entry->length)
                plays.erase(plays.begin() + static_cast<std::ptrdiff_t>(i));
            else
                ++i;
        }
    }
}

void StopSoundOutput()
{
    // Closing the device ends the audio thread, so nothing reads the samples freed below.
    if (SDL_WasInit(SDL_INIT_AUDIO) != 0)
        SDL_CloseAudio();
    for (SoundSampleEntry* entry : gAllSamples) {
        FreeDecoded(entry);
        entry->positions.clear();
    }
    Sound_Quit();
}
