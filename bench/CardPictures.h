// Card pictures for the drawing benchmarks, written as BMP files in the working folder (images are
// read only from below it), and the state object that the drawing benchmarks draw from.
#pragma once

#include "../tests/support/GLWindow.h"
#include "BenchFolder.h"
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/draw/Frame.h"
#include "ui/images/ImageRecord.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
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

// A fresh working folder (its name in folder) and a state object of a window of width x height
// whose plug-in has kinds cards named Card0..., each with its picture loaded, and a card back.
inline void MakePictureCardState(std::string& folder, int width, int height, int kinds)
{
    folder = MakeBenchFolder();
    if (folder.empty() || chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "no working folder for the card images\n");
    InstallProgramHooks();
    gState = new StateClass();
    gState->SetScreenWidth(width);
    gState->SetScreenHeight(height);
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumColumns(3);
    plugin.SetColumnName(0, "Name");
    plugin.SetColumnName(1, "Set");
    plugin.SetColumnName(2, "Image");
    for (int i = 0; i < kinds; ++i) {
        const std::string row = "Card" + std::to_string(i) + "\tA\tcard" + std::to_string(i);
        plugin.ReadCardDataRow(0, row.c_str());
    }
    plugin.SortCards();
    for (int i = 0; i < kinds; ++i)
        plugin.SetCardImageSlot(0, i, plugin.GetCardImages().FindOrAddImage(WriteCardImage(i).c_str()));
    plugin.SetCardBackImageSlot(plugin.GetCardImages().FindOrAddImage(WriteCardImage(kinds).c_str()));
}

// The renderer's own threads do most of the work of a frame: reports the process's processor time
// since start, all threads, per iteration as all_threads_cpu_ms, beside the main thread's.
inline void ReportAllThreadsTime(benchmark::State& state, std::clock_t start)
{
    const double processMs = 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
    state.counters["all_threads_cpu_ms"] = benchmark::Counter(processMs, benchmark::Counter::kAvgIterations);
}

// The drawing benchmarks' main: opens the program's kind of window of width x height with the
// pixel projection, runs the benchmarks (RunBenchmarks) and calls release (which frees their world) before the
// window goes. Returns the exit code.
template <typename Release>
int RunDrawingBenchmarks(int argc, char** argv, const char* program, int width, int height, Release release)
{
    if (!OpenProgramGLWindow(width, height)) {
        std::fprintf(stderr, "%s needs an X display with OpenGL: %s\n", program, SDL_GetError());
        return 1;
    }
    InstallPixelProjection(width, height);
    const int code = RunBenchmarks(argc, argv);
    release();
    SDL_Quit();
    return code;
}
