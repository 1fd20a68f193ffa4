// The cost of one frame as the main loop draws it (the frame, then the buffer swap) in an 800 x 600
// window: an empty main window next to a tree of about 600 widgets, each a bevelled box with a
// caption. The widget frame, gathered into batches as the program draws it, is measured beside its
// floor, raw OpenGL drawing the same pixels from a vertex buffer (FrameBesideFloor.h), each
// iteration one frame each way;
// goal at most 1.3 times the floor (medians). The same frame drawn call by call in immediate mode is
// checked to give the same pixels and its time shown beside. Needs an X display (xvfb-run) and runs
// on whatever OpenGL it offers (Mesa's software renderer there).
#include "screens/StateWidgets.h"
#include "ui/draw/Frame.h"
#include "BenchRun.h"
#include "BenchStats.h"
#include "FrameBesideFloor.h"
#include "../tests/support/GLWindow.h"
#include "app/MainLoop.h"
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// 20 panels of 30 captioned boxes: 600 widgets below the panels.
constexpr int kPanels = 20;
constexpr int kRows = 15;
constexpr int kColumns = 2;

// A widget of the kind most of the window is made of: a box in the skin's button colours with
// its caption.
class CaptionBox : public ObjectClass
{
public:
    void Draw() override
    {
        const ColorClass* body = gSkin->GetColor(kSkinButton, kSkinDefault, kSkinBody);
        const ColorClass* border = gSkin->GetColor(kSkinButton, kSkinDefault, kSkinBorder);
        const ColorClass* text = gSkin->GetColor(kSkinButton, kSkinDefault, kSkinText);
        DrawRaisedBoxColor(GetX(), GetY(), GetWidth(), GetHeight(), *body, *border);
        DrawTextColor(GetText(), GetX() + 3, GetY() + 4, *text, 1);
    }
};

// The root viewport; with widgets, 20 panels of 15 rows of two captioned boxes each.
ViewportClass* BuildTree(bool withWidgets)
{
    auto* root = new ViewportClass();
    root->Setup(nullptr, 0, 0, kWidth, kHeight);
    if (!withWidgets)
        return root;
    const int panelWidth = kWidth / 5;
    const int panelHeight = kHeight / 4;
    for (int p = 0; p < kPanels; ++p) {
        auto* panel = new ViewportClass();
        panel->Setup(root, (p % 5) * panelWidth, (p / 5) * panelHeight, panelWidth, panelHeight);
        root->AddChild(panel);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                auto* box = new CaptionBox();
                box->PlaceInParent(panel, 2 + column * (panelWidth / 2), 2 + row * 9, panelWidth / 2 - 4, 9);
                box->SetText(("Item " + std::to_string(p * 100 + row * 2 + column)).c_str());
                panel->AddChild(box);
            }
        }
    }
    return root;
}

// Makes the tree the main window, for as long as it lives.
class MainWindowTree
{
public:
    explicit MainWindowTree(bool withWidgets) : mRoot(BuildTree(withWidgets))
    {
        GetWidgets().mainWindow = mRoot;
        ResizeWindow(kWidth, kHeight);
    }
    ~MainWindowTree()
    {
        GetWidgets().mainWindow = nullptr;
        delete mRoot;
    }

private:
    ViewportClass* mRoot;
};

// Draws one frame as the main loop does, a request, then the frame and the swap, and waits until
// it is drawn; returns how long that took in milliseconds.
double DrawOneFrame()
{
    const auto start = std::chrono::steady_clock::now();
    SetNeedsRedraw();
    DrawFrameIfNeeded(0);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The whole back buffer of the frame drawn now, read before the swap.
std::vector<unsigned char> ReadFramePixels()
{
    std::vector<unsigned char> pixels(static_cast<size_t>(kWidth) * kHeight * 3);
    SetNeedsRedraw();
    DrawFrame();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void BM_EmptyFrame(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("no OpenGL window (needs an X display)");
        return;
    }
    MainWindowTree tree(false);
    for (auto _ : state)
        DrawOneFrame();
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(BenchSize(2.0, 0.001));

constexpr double kFrameGoalRatio = 1.3;

void BM_FrameOf600Widgets(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("no OpenGL window (needs an X display)");
        return;
    }
    MainWindowTree tree(true);
    SetDrawBatching(false);
    const std::vector<unsigned char> immediatePixels = ReadFramePixels();
    SetDrawBatching(true);
    const std::vector<unsigned char> batchedPixels = ReadFramePixels();
    if (immediatePixels != batchedPixels) {
        state.SkipWithError("the batched frame's pixels differ from the immediate-mode frame's");
        return;
    }
    frame_beside_floor::Comparison comparison;
    const bool measured = frame_beside_floor::MeasureBesideFloor(
        state, kWidth, kHeight,
        [] {
            SetNeedsRedraw();
            DrawFrame();
        },
        comparison, {.plainFills = false, .vertexBuffer = true});
    if (!measured)
        return;
    // Immediate mode, beside: as many frames as were measured each way.
    SetDrawBatching(false);
    std::vector<double> immediate;
    for (size_t i = 0; i < comparison.samples; ++i)
        immediate.push_back(DrawOneFrame());
    SetDrawBatching(true);
    state.counters["widgets"] = kPanels * kRows * kColumns;
    state.counters["immediate_ms"] = Median(immediate);
    frame_beside_floor::PrintComparison("the frame of 600 widgets", comparison, kFrameGoalRatio);
    std::printf("the same frame call by call in immediate mode: %.2f ms (median of %zu)\n", Median(immediate),
                immediate.size());
}
BENCHMARK(BM_FrameOf600Widgets)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(200, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    if (OpenProgramGLWindow(kWidth, kHeight)) {
        InstallProgramHooks();
        gState = new StateClass();
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gSkin = new SkinClass();
        gSkin->SetDefaultColors();
        char renderer[128] = {};
        std::snprintf(renderer, sizeof renderer, "%s", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        benchmark::AddCustomContext("renderer", renderer);
    } else {
        std::fprintf(stderr, "no OpenGL window: %s\n", SDL_GetError());
    }
    const int code = RunBenchmarks(argc, argv);
    SDL_Quit();
    return code;
}
