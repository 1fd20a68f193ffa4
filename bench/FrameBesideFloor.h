// A frame of the program beside its raw OpenGL floor (RawGLFloor.h), both as the main loop shows
// them: drawn, swapped and waited for. The floor is recorded from a frame of the program and must
// draw the same pixels. Each iteration draws one frame each way, the first of the pair taking
// turns, so both meet the same load on the machine and neither always finds the other's caches
// warm; the figures are medians, of the wall clock and of the main thread's own processor time
// (the renderer's threads do the pixels), printed with their spread (SampleSpread.h). With LP_NUM_THREADS=0 Mesa's software renderer draws on
// the main thread alone, which depends less on the machine's load.
#pragma once

#include "BenchRun.h"
#include "BenchStats.h"
#include "RawGLFloor.h"
#include "SampleSpread.h"
#include "support/GLWindow.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace frame_beside_floor {

// Times of one frame: wall clock and the main thread's processor time, in milliseconds.
struct FrameTime
{
    double wall = 0.0;
    double cpu = 0.0;
};

inline double ThreadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Draws with draw(), swaps and waits until it is shown.
template <typename Draw>
FrameTime TimeShownFrame(Draw draw)
{
    const double cpuStart = ThreadCpuMs();
    const auto start = std::chrono::steady_clock::now();
    draw();
    SDL_GL_SwapBuffers();
    glFinish();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(),
            ThreadCpuMs() - cpuStart};
}

inline int CountDifferentPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int count = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
    return count;
}

struct Comparison
{
    raw_gl_floor::Recording floor;
    double frameMs = 0.0;
    double floorMs = 0.0;
    double frameCpuMs = 0.0;
    double floorCpuMs = 0.0;
    size_t samples = 0;
    // The wall clock's samples, frame[i] beside floor[i].
    std::vector<double> frameSamples;
    std::vector<double> floorSamples;

    double Ratio() const { return floorMs > 0.0 ? frameMs / floorMs : 0.0; }
};

// Records the floor of the frame drawFrame draws (without the swap) in a window of width x height
// (with plain fills, or as recorded) and checks that it draws the same pixels; false, with the
// reason printed, when it does not.
template <typename DrawFrame>
bool RecordFloor(int width, int height, DrawFrame drawFrame, raw_gl_floor::Recording& floor, bool plainFills = true)
{
    floor = raw_gl_floor::RecordFrame(drawFrame);
    if (plainFills)
        floor = raw_gl_floor::WithPlainFills(floor);
    const std::vector<unsigned char> framePixels = ReadBackPixels(width, height);
    std::vector<unsigned char> floorPixels;
    {
        raw_gl_floor::KeptProgramState kept;
        raw_gl_floor::DrawFloor(floor);
        floorPixels = ReadBackPixels(width, height);
    }
    const int different = CountDifferentPixels(framePixels, floorPixels);
    if (floor.hasUnsupported || different != 0) {
        std::printf("the floor does not draw the frame's pixels: %d differ%s\n", different,
                    floor.hasUnsupported ? " (the frame used state the floor does not draw)" : "");
        return false;
    }
    return true;
}

// The floor drawn as the main loop shows a frame, the program's drawing state kept around it.
inline FrameTime TimeShownFloor(const raw_gl_floor::Recording& floor)
{
    raw_gl_floor::KeptProgramState kept;
    return TimeShownFrame([&floor] { raw_gl_floor::DrawFloor(floor); });
}

// How the floor draws: flat shapes filled without texturing (else each primitive as recorded), and
// its vertices from client memory or from a vertex buffer filled once.
struct FloorOptions
{
    bool plainFills = true;
    bool vertexBuffer = false;
};

// Measures the frame drawFrame draws (without the swap) in a window of width x height beside its
// floor over the benchmark's iterations, and sets the counters frame_ms, floor_ms, ratio and the
// main thread's times. False, with the benchmark skipped, when the floor's pixels differ.
template <typename DrawFrame>
bool MeasureBesideFloor(benchmark::State& state, int width, int height, DrawFrame drawFrame, Comparison& out,
                        FloorOptions options = {})
{
    // Settles what a first frame does once (the fonts' glyphs, the textures).
    for (int i = 0; i < 3; ++i)
        TimeShownFrame(drawFrame);
    if (!RecordFloor(width, height, drawFrame, out.floor, options.plainFills)) {
        state.SkipWithError("the raw OpenGL floor does not draw the frame's pixels");
        return false;
    }
    if (options.vertexBuffer) {
        raw_gl_floor::PutInVertexBuffer(out.floor);
        std::vector<unsigned char> floorPixels;
        {
            raw_gl_floor::KeptProgramState kept;
            raw_gl_floor::DrawFloor(out.floor);
            floorPixels = ReadBackPixels(width, height);
        }
        drawFrame();
        if (CountDifferentPixels(ReadBackPixels(width, height), floorPixels) != 0) {
            state.SkipWithError("the raw OpenGL floor drawn from a vertex buffer does not draw the frame's pixels");
            return false;
        }
    }
    std::vector<double> frame, floor, frameCpu, floorCpu;
    bool frameFirst = true;
    for (auto _ : state) {
        FrameTime program, raw;
        if (frameFirst) {
            program = TimeShownFrame(drawFrame);
            raw = TimeShownFloor(out.floor);
        } else {
            raw = TimeShownFloor(out.floor);
            program = TimeShownFrame(drawFrame);
        }
        frameFirst = !frameFirst;
        frame.push_back(program.wall);
        frameCpu.push_back(program.cpu);
        floor.push_back(raw.wall);
        floorCpu.push_back(raw.cpu);
    }
    out.frameMs = Median(frame);
    out.floorMs = Median(floor);
    out.frameCpuMs = Median(frameCpu);
    out.floorCpuMs = Median(floorCpu);
    out.samples = frame.size();
    out.frameSamples = frame;
    out.floorSamples = floor;
    state.counters["frame_ms"] = out.frameMs;
    state.counters["floor_ms"] = out.floorMs;
    state.counters["ratio"] = out.Ratio();
    state.counters["frame_main_cpu_ms"] = out.frameCpuMs;
    state.counters["floor_main_cpu_ms"] = out.floorCpuMs;
    return true;
}

// The figures to standard output, and the goal line of what (the frame's name).
inline void PrintComparison(const std::string& what, const Comparison& comparison, double goalRatio)
{
    std::printf("the frame's drawing: %d calls from the program (%d textured quads); the floor draws the same "
                "pixels with %d calls\n",
                comparison.floor.programDraws, comparison.floor.texturedQuads,
                raw_gl_floor::CountFloorDraws(comparison.floor));
    std::printf("frame %.2f ms, raw OpenGL floor %.2f ms (medians of %zu each), ratio %.2f; main thread's own "
                "processor time %.2f ms and %.2f ms\n",
                comparison.frameMs, comparison.floorMs, comparison.samples, comparison.Ratio(), comparison.frameCpuMs,
                comparison.floorCpuMs);
    ReportMediansBesideFloor(what + " (median)", comparison.frameSamples, "raw OpenGL drawing the same pixels",
                             comparison.floorSamples, "ms", goalRatio);
}

}  // namespace frame_beside_floor
