// SDL_sound is loaded by the first sound decoded, not with the program or by Sound_Init: linked
// again, it and the libraries its decoders need would weigh on every start.
#include "platform/SoundLibrary.h"

#include <SDL_sound.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

bool SoundLibraryIsMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libSDL_sound") != std::string::npos)
            return true;
    return false;
}

void PutLittleEndian(std::string& bytes, uint32_t value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

// A mono 16-bit WAV file of frames silent frames at 22050 Hz.
std::string SilentWav(uint32_t frames)
{
    const uint32_t dataBytes = frames * 2;
    std::string bytes = "RIFF";
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLittleEndian(bytes, 16, 4);
    PutLittleEndian(bytes, 1, 2);  // PCM
    PutLittleEndian(bytes, 1, 2);  // mono
    PutLittleEndian(bytes, 22050, 4);
    PutLittleEndian(bytes, 22050 * 2, 4);
    PutLittleEndian(bytes, 2, 2);
    PutLittleEndian(bytes, 16, 2);
    bytes += "data";
    PutLittleEndian(bytes, dataBytes, 4);
    bytes.append(dataBytes, '\0');
    return bytes;
}

}  // namespace

TEST(SoundLibrary, IsLoadedByTheFirstSampleAndDecodesItAfterSoundInit)
{
    ASSERT_FALSE(SoundLibraryIsMapped());
    // Before Sound_Init no sample can be made, as with the library itself.
    std::string wav = SilentWav(100);
    EXPECT_EQ(Sound_NewSample(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), "wav", nullptr, 4096),
              nullptr);

    // The library's own set-up starts SDL's audio; no device is needed for decoding.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_NE(Sound_Init(), 0);
    EXPECT_FALSE(SoundLibraryIsMapped());
    Sound_Sample* sample =
        Sound_NewSample(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), "wav", nullptr, 4096);
    ASSERT_NE(sample, nullptr) << Sound_GetError();
    EXPECT_TRUE(SoundLibraryIsMapped());
    EXPECT_EQ(sample->actual.rate, 22050u);
    EXPECT_EQ(sample->actual.channels, 1);
    EXPECT_EQ(Sound_DecodeAll(sample), 200u);
    Sound_FreeSample(sample);

    // Quit undoes Init once; a second Quit fails as the library's own does.
    EXPECT_NE(Sound_Quit(), 0);
    EXPECT_EQ(Sound_Quit(), 0);
    EXPECT_TRUE(PlatformSoundLibraryLoaded());
}
