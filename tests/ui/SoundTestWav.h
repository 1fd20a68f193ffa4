// Writes small 16-bit stereo 22050 Hz WAV files for the sound tests: the mixer's own format, so the
// decoded bytes are the written ones.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

// Writes frames stereo frames; both channels of frame i hold value(i).
inline void WriteTestWav(const std::string& path, int frames, const std::function<int16_t(int)>& value)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&out](uint32_t v) { for (int i = 0; i < 2; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
    out.write("RIFF", 4);
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);            // PCM
    u16(2);            // channels
    u32(22050);        // frames a second
    u32(22050 * 4);    // bytes a second
    u16(4);            // bytes a frame
    u16(16);           // bits a sample
    out.write("data", 4);
    u32(dataBytes);
    for (int i = 0; i < frames; ++i) {
        const uint16_t v = static_cast<uint16_t>(value(i));
        u16(v);
        u16(v);
    }
}

// A WAV of one constant value.
inline void WriteConstantWav(const std::string& path, int frames, int16_t value)
{
    WriteTestWav(path, frames, [value](int) { return value; });
}
