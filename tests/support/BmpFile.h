// Picture files of one colour for tests that need an image on disk.
#pragma once

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Writes a width x height BMP of one colour, making its folders.
inline void WriteBmp(const std::string& path, int width, int height, Uint8 red, Uint8 green, Uint8 blue)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, green, blue));
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}
