// The cost of one frame as the main loop draws it (the frame, then the buffer swap) in an 800 x 600
// window: an empty main window next to a tree of about 600 widgets, each a bevelled box with a
// caption. Needs an X display (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software
// renderer there).
#include "app/MainLoop.h"
#include "core/State.h"
#include "ui/Draw.h"
#include "ui/Frame.h"
#include "ui/Redraw.h"
#include "ui/Skin.h"
#include "ui/Video.h"
#include "ui/Viewport.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

bool OpenWindow()
{
    setenv("SDL_VIDEODRIVER", "x11", 0);
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
            gVideoFlags = ChooseVideoFlags(false, SDL_GetVideoInfo());
            gScreenSurface = SDL_SetVideoMode(kWidth, kHeight, 0, gVideoFlags);
            if (gScreenSurface != nullptr)
                return InitBitmapFonts();
            SDL_Quit();
        }
        usleep(50000);
    }
    return false;
}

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

// Draws frames as the main loop does: a request, then the frame and the swap.
void RunFrames(benchmark::State& state, bool withWidgets)
{
    if (gState == nullptr) {
        state.SkipWithError("no OpenGL window (needs an X display)");
        return;
    }
    ViewportClass* root = BuildTree(withWidgets);
    gState->GetWidgets().mainWindow = root;
    ResizeWindow(kWidth, kHeight);
    for (auto _ : state) {
        SetNeedsRedraw();
        DrawFrameIfNeeded(0);
        glFinish();
    }
    gState->GetWidgets().mainWindow = nullptr;
    delete root;
}

void BM_EmptyFrame(benchmark::State& state)
{
    RunFrames(state, false);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FrameOf600Widgets(benchmark::State& state)
{
    RunFrames(state, true);
    state.counters["widgets"] = kPanels * kRows * kColumns;
}
BENCHMARK(BM_FrameOf600Widgets)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (OpenWindow()) {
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
