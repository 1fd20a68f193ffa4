// The table card menu over a full table: the program's own start-up in the README's run folder,
// 500 cards on the table (GameWindow.h), then, through the program's own mouse dispatch, a right
// click on a card that opens the menu and the frame that shows it, and a left click on its first
// entry (the plug-in's first card function) and the frame after it. The floor is a frame of the
// same table without the menu, drawn alternately in the same run. Goal: the opening and the choice,
// each with its frame, take at most 1.5 times the plain frame (medians). Needs an X display
// (xvfb-run) and runs on whatever OpenGL it offers (Mesa's software renderer there).
#include "FrameBesideFloor.h"
#include "GameWindow.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/input/InputDispatch.h"
#include "support/MouseEvents.h"
#include "table/TableView.h"
#include "ui/draw/Frame.h"
#include "ui/menus/MenuPopRecord.h"

#include <SDL/SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kTableCards = 500;
constexpr double kGoalRatio = 1.5;
constexpr int kTableCardMenuKind = 2;

void Click(Uint8 button, int x, int sdlY)
{
    HandleMouseButton(MouseEvent(SDL_MOUSEBUTTONDOWN, button, x, sdlY), x, sdlY);
    HandleMouseButton(MouseEvent(SDL_MOUSEBUTTONUP, button, x, sdlY), x, sdlY);
}

// A window point (x from the left, y from the top) over a table card; false when none is found.
bool FindCardPoint(int& x, int& sdlY)
{
    const TableViewportClass* table = GetWidgets().tableView;
    const int height = gState->GetScreenHeight();
    for (int y = table->GetScreenY() + table->GetHeight() / 2; y > table->GetScreenY() + 20; y -= 7) {
        for (int px = table->GetScreenX() + table->GetWidth() / 2; px > table->GetScreenX() + 20; px -= 7) {
            HandleMouseHover(px, height - y);
            if (table->GetHoverId() >= 0) {
                x = px;
                sdlY = height - y;
                return true;
            }
        }
    }
    return false;
}

// The table card menu, when it is the open one.
MenuPopClass* OpenTableCardMenu()
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    const int number = gState->GetPopupState().popupMenuByKind[kTableCardMenuKind];
    if (menus == nullptr || number < 0 || menus->GetOpenId() != number)
        return nullptr;
    MenuPopClass* menu = menus->GetPopup(menus->GetOpenIndex());
    return menu != nullptr && menu->GetIsOpen() ? menu : nullptr;
}

void BM_TableCardMenuBesidePlainFrame(benchmark::State& state)
{
    if (gState == nullptr) {
        state.SkipWithError("the program did not start (needs an X display)");
        return;
    }
    int x = 0;
    int sdlY = 0;
    if (!FindCardPoint(x, sdlY)) {
        state.SkipWithError("no table card under any point of the table");
        return;
    }
    const int height = gState->GetScreenHeight();
    std::vector<double> plain;
    std::vector<double> open;
    std::vector<double> choose;
    for (auto _ : state) {
        plain.push_back(frame_beside_floor::TimeShownFrame([] { DrawFrame(); }).wall);

        const frame_beside_floor::FrameTime opened = frame_beside_floor::TimeShownFrame([&] {
            Click(SDL_BUTTON_RIGHT, x, sdlY);
            DrawFrame();
        });
        MenuPopClass* menu = OpenTableCardMenu();
        if (menu == nullptr) {
            state.SkipWithError("the right click opened no table card menu");
            return;
        }
        open.push_back(opened.wall);

        // The middle of the first row, below the menu's top-left corner.
        const int rowX = menu->GetX() + 10;
        const int rowSdlY = height - (menu->GetY() - MenuPopClass::GetRowHeight() / 2);
        choose.push_back(frame_beside_floor::TimeShownFrame([&] {
                             Click(SDL_BUTTON_LEFT, rowX, rowSdlY);
                             DrawFrame();
                         }).wall);
        if (OpenTableCardMenu() != nullptr) {
            state.SkipWithError("the left click on the first entry chose nothing");
            return;
        }
    }
    const double plainMs = Median(plain);
    const double openMs = Median(open);
    const double chooseMs = Median(choose);
    state.counters["plain_frame_ms"] = plainMs;
    state.counters["open_ms"] = openMs;
    state.counters["choose_ms"] = chooseMs;
    const double openRatio = plainMs > 0 ? openMs / plainMs : 0;
    const double chooseRatio = plainMs > 0 ? chooseMs / plainMs : 0;
    std::printf("%d table cards: plain frame %.2f ms (the floor); right click opening the menu with its frame "
                "%.2f ms (%.2f); left click choosing its first entry with its frame %.2f ms (%.2f); medians of %zu\n",
                GetWidgets().tableView->GetCards().GetNumEntries(), plainMs, openMs, openRatio, chooseMs,
                chooseRatio, plain.size());
    std::printf("goal: opening and choosing each within %.1f times the plain frame: %s\n", kGoalRatio,
                openRatio <= kGoalRatio && chooseRatio <= kGoalRatio ? "met" : "NOT met");
}
// A fixed count, so that the figures are printed once.
BENCHMARK(BM_TableCardMenuBesidePlainFrame)->Unit(benchmark::kMillisecond)->Iterations(BenchSize(60, 3))->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    std::string folder;
    return bench_game_window::RunOnGameWindow(argc, argv, folder, kTableCards);
}
