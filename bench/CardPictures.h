// Card pictures for the drawing benchmarks, written as BMP files in the working folder (images are
// read only from below it).
#pragma once

#include <SDL/SDL.h>

#include <string>

// A card picture of 205 x 285 pixels in a colour of its own (by i) with a darker band; its name.
inline std::string WriteCardImage(int i)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 205, 285, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 40 + 25 * i, 200 - 20 * i, 90 + 15 * i));
    SDL_Rect band = {10, 200, 185, 60};
    SDL_FillRect(surface, &band, SDL_MapRGB(surface->format, 20, 20, 20));
    const std::string path = "card" + std::to_string(i) + ".bmp";
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    return path;
}
