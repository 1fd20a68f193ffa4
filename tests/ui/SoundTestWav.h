// Writes small WAV files for the sound tests: by default 16-bit stereo 22050 Hz, the mixer's own
// format, so the decoded bytes are the written ones; any header for the files that must be refused.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// What a WAV header says of its data.
struct WavFormat
{
    uint16_t channels = 2;
    uint32_t rate = 22050;
    uint16_t bits = 16;
};

// A RIFF WAVE header of PCM data in format announcing dataBytes of data.
inline std::string WavHeader(const WavFormat& format, uint32_t dataBytes)
{
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto u16 = [&out](uint32_t v) {
        for (int i = 0; i < 2; ++i)
            out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const uint32_t frameBytes = format.channels * format.bits / 8u;
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(format.channels);
    u32(format.rate);
    u32(format.rate * frameBytes);
    u16(frameBytes);
    u16(format.bits);
    out += "data";
    u32(dataBytes);
    return out;
}

// Writes bytes as the file at path, making its folders.
inline void WriteBytesFile(const std::string& path, const std::string& bytes)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream(path, std::ios::binary) << bytes;
}

// Writes frames stereo frames; both channels of frame i hold value(i).
inline void WriteTestWav(const std::string& path, int frames, const std::function<int16_t(int)>& value)
{
    std::string bytes = WavHeader({}, static_cast<uint32_t>(frames) * 4);
    for (int i = 0; i < frames; ++i) {
        const uint16_t v = static_cast<uint16_t>(value(i));
        for (int channel = 0; channel < 2; ++channel) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>(v >> 8);
        }
    }
    WriteBytesFile(path, bytes);
}

// A WAV of one constant value.
inline void WriteConstantWav(const std::string& path, int frames, int16_t value)
{
    WriteTestWav(path, frames, [value](int) { return value; });
}
