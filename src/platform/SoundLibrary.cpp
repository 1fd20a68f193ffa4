// SDL_sound's entry points that the sound code uses, loaded from Debian's libSDL_sound-1.0.so.1
// when the first sound is decoded rather than linked. Its module decoder alone needs SDL 2,
// OpenAL, Wayland and a dozen codecs, two dozen libraries of its own, mapped and relocated before
// the first frame of every start although no sound is decoded then. Sound_Init only notes that
// the decoders are wanted; the library is loaded and set up by the first Sound_NewSample. The
// callers keep calling SDL_sound's own API, from the main thread.
#include "platform/SoundLibrary.h"

#include "platform/LoadedLibrary.h"

#include <SDL_sound.h>

#include <cstdio>
#include <mutex>
#include <string>

namespace {

constexpr char kSoundLibraryName[] = "libSDL_sound-1.0.so.1";

// The library's functions; all null when it could not be loaded.
struct SoundEntryPoints
{
    int (*init)() = nullptr;
    int (*quit)() = nullptr;
    const char* (*getError)() = nullptr;
    Sound_Sample* (*newSample)(SDL_RWops*, const char*, Sound_AudioInfo*, Uint32) = nullptr;
    Uint32 (*decodeAll)(Sound_Sample*) = nullptr;
    void (*freeSample)(Sound_Sample*) = nullptr;
};

SoundEntryPoints gSound;
std::string gLoadError;  // why the library could not be loaded
bool gWanted = false;    // between Sound_Init and Sound_Quit
bool gSetUp = false;     // the library's own Sound_Init succeeded and was not undone

const SoundEntryPoints& SoundLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const char* why = nullptr;
        void* library = PlatformOpenLibrary(kSoundLibraryName, why);
        if (library == nullptr) {
            gLoadError = std::string(kSoundLibraryName) + " could not be loaded: " + why;
            std::fprintf(stderr, "SND: no sounds: %s\n", gLoadError.c_str());
            return;
        }
        SoundEntryPoints found;
        if (PlatformFindEntryPoint(library, "Sound_Init", found.init) && PlatformFindEntryPoint(library, "Sound_Quit", found.quit) &&
            PlatformFindEntryPoint(library, "Sound_GetError", found.getError) &&
            PlatformFindEntryPoint(library, "Sound_NewSample", found.newSample) &&
            PlatformFindEntryPoint(library, "Sound_DecodeAll", found.decodeAll) &&
            PlatformFindEntryPoint(library, "Sound_FreeSample", found.freeSample)) {
            gSound = found;
            return;
        }
        gLoadError = std::string(kSoundLibraryName) + " lacks an entry point: " + dlerror();
        std::fprintf(stderr, "SND: no sounds: %s\n", gLoadError.c_str());
    });
    return gSound;
}

// Loads and sets the library up when the decoders are wanted and that was not done yet; true when
// it is set up.
bool SetUpDecoders()
{
    if (!gWanted)
        return false;
    if (!gSetUp) {
        const SoundEntryPoints& sound = SoundLibrary();
        gSetUp = sound.init != nullptr && sound.init() != 0;
    }
    return gSetUp;
}

}  // namespace

bool PlatformSoundLibraryLoaded()
{
    return SoundLibrary().init != nullptr;
}

// SDL_sound's API from here on.

int Sound_Init()
{
    gWanted = true;
    return 1;
}

int Sound_Quit()
{
    if (!gWanted)
        return 0;
    if (gSetUp && gSound.quit() == 0)
        return 0;
    gSetUp = false;
    gWanted = false;
    return 1;
}

const char* Sound_GetError()
{
    if (gSound.getError != nullptr)
        return gSound.getError();
    return gLoadError.empty() ? nullptr : gLoadError.c_str();
}

// Like the library's, it disposes of rw when it fails.
Sound_Sample* Sound_NewSample(SDL_RWops* rw, const char* ext, Sound_AudioInfo* desired, Uint32 bufferSize)
{
    if (!SetUpDecoders()) {
        if (rw != nullptr)
            SDL_RWclose(rw);
        return nullptr;
    }
    return gSound.newSample(rw, ext, desired, bufferSize);
}

// A sample comes only from Sound_NewSample, so the library is loaded when these are called.

Uint32 Sound_DecodeAll(Sound_Sample* sample)
{
    return gSound.decodeAll(sample);
}

void Sound_FreeSample(Sound_Sample* sample)
{
    gSound.freeSample(sample);
}
