// Tests of the scroll bar in a real window with events through the event pump: thumb size and
// place, arrows, track presses, the right-click jump, dragging, the wheel and keys, tracks too short
// for the thumb, and a bar scrolling a real log field.
#include "ui/widgets/ScrollBar.h"

#include "ui/widgets/TextField.h"
#include "ui/TextInputTestWindow.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

int gTotal = 0;
int gPosition = 0;
int gVisible = 0;

void ReportFigures(int* total, int* position, int* visible)
{
    *total = gTotal;
    *position = gPosition;
    *visible = gVisible;
}

using ScrollCall = std::pair<int, int>;

// A scrolled widget that records its scroll calls and follows a set position.
class ScrollProbe : public ObjectClass
{
public:
    void Scroll(int kind, int amount) override
    {
        calls.push_back({kind, amount});
        if (kind == kScrollSet)
            gPosition = amount;
    }
    std::vector<ScrollCall> calls;
};

class ScrollBarTest : public TextWidgetTest
{
protected:
    // A target at (50, 40) of width 200 and the given height, its bar to the right (x 250 to 262),
    // or a target at (50, 100) of the given width and height 80 with its bar under it.
    void Build(int placement, int length)
    {
        if (placement == ScrollBarClass::kVertical)
            target = Add(new ScrollProbe(), 50, 40, 200, length);
        else
            target = Add(new ScrollProbe(), 50, 100, length, 80);
        bar = new ScrollBarClass();
        root->AddChild(bar);
        bar->Setup(root, placement, target);
        bar->SetChangeFunction(ReportFigures);
    }

    void SetFigures(int total, int position, int visible)
    {
        gTotal = total;
        gPosition = position;
        gVisible = visible;
        bar->Draw();
        target->calls.clear();
    }

    ScrollProbe* target = nullptr;
    ScrollBarClass* bar = nullptr;
};

TEST_F(ScrollBarTest, ThumbLengthAndPlaceFollowTheFigures)
{
    struct Case
    {
        int total, position, visible, targetHeight, length, offset;
    };
    const Case cases[] = {
        {100, 0, 10, 204, 18, 162},  // position 0: against the top arrow
        {100, 90, 10, 204, 18, 0},   // the last position: against the bottom arrow
        {100, 45, 10, 204, 18, 81},
        {1000, 0, 1, 124, 12, 88},  // never shorter than 12
    };
    for (const Case& c : cases) {
        Build(ScrollBarClass::kVertical, c.targetHeight);
        SetFigures(c.total, c.position, c.visible);
        EXPECT_EQ(bar->GetX(), 250);
        EXPECT_EQ(bar->GetHeight(), c.targetHeight);
        EXPECT_TRUE(bar->GetIsEnabled());
        EXPECT_EQ(bar->GetThumbLength(), c.length) << c.total << " " << c.visible;
        EXPECT_EQ(bar->GetThumbOffset(), c.offset) << c.total << " " << c.position;
    }

    // The thumb is drawn where it is said to be: at the top for position 0.
    Build(ScrollBarClass::kVertical, 204);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SetFigures(100, 0, 10);
    const ColorClass thumb = *gSkin->GetColor(kSkinButton, kSkinDefault, kSkinBody);
    const auto isThumb = [&](const Rgb8& p) {
        return IsNearF(p, thumb.GetRed(), thumb.GetGreen(), thumb.GetBlue(), 4);
    };
    EXPECT_GT(CountBackPixels(251, 40 + 12 + 162 + 1, 10, 16, isThumb), 60);
    EXPECT_EQ(CountBackPixels(251, 40 + 13, 10, 150, isThumb), 0);
}

TEST_F(ScrollBarTest, EverythingVisibleHasNoThumbAndInactiveArrowsButTheWheelScrolls)
{
    Build(ScrollBarClass::kVertical, 204);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    SetFigures(5, 0, 10);
    const ColorClass thumb = *gSkin->GetColor(kSkinButton, kSkinDefault, kSkinBody);
    const ColorClass inactive = *gSkin->GetColor(kSkinButton, kSkinInactive, kSkinBody);
    ASSERT_FALSE(thumb == inactive);
    EXPECT_EQ(CountBackPixels(
                  250, 40, 12, 204,
                  [&](const Rgb8& p) { return IsNearF(p, thumb.GetRed(), thumb.GetGreen(), thumb.GetBlue(), 2); }),
              0);
    EXPECT_GT(CountBackPixels(250, 40, 12, 12,
                              [&](const Rgb8& p) {
                                  return IsNearF(p, inactive.GetRed(), inactive.GetGreen(), inactive.GetBlue(), 2);
                              }),
              4);

    Wheel(256, 150, SDL_BUTTON_WHEELDOWN);
    Wheel(256, 150, SDL_BUTTON_WHEELUP);
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollRowDown, 0}, {kScrollRowUp, 0}}));

    // Nothing hidden: no jump, no drag.
    Click(256, 150, SDL_BUTTON_RIGHT);
    Click(256, 150);
    DragTo(256, 60);
    for (const ScrollCall& call : target->calls)
        EXPECT_NE(call.first, kScrollSet);
}

TEST_F(ScrollBarTest, ArrowsPageAndJumpOnAVerticalBar)
{
    Build(ScrollBarClass::kVertical, 204);
    SetFigures(100, 50, 10);  // 162 x (1 - 50 / 90), truncated: the thumb spans y 123 to 141
    ASSERT_EQ(bar->GetThumbOffset(), 71);
    target->SetSelectedIndex(3);

    Click(256, 45);   // bottom arrow
    Click(256, 238);  // top arrow
    Click(256, 90);   // below the thumb: toward the click
    EXPECT_EQ(target->GetSelectedIndex(), -1);
    Click(256, 200);  // above it
    Click(256, 45, SDL_BUTTON_RIGHT);
    Click(256, 238, SDL_BUTTON_RIGHT);
    Click(256, 200, SDL_BUTTON_RIGHT);  // jump: (1 - 148 / 162) x 90
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollRowDown, 0},
                                                      {kScrollRowUp, 0},
                                                      {kScrollPageDown, 0},
                                                      {kScrollPageUp, 0},
                                                      {kScrollPageDown, 0},
                                                      {kScrollPageUp, 0},
                                                      {kScrollSet, 7}}));
    EXPECT_EQ(bar->GetThumbOffset(), 148);

    target->calls.clear();
    KeyAt(SDLK_PAGEDOWN, 256, 200);
    KeyAt(SDLK_UP, 256, 200);
    KeyAt(SDLK_LEFT, 256, 200);
    KeyAt(SDLK_END, 256, 200);
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollPageDown, 0}, {kScrollRowUp, 0}, {kScrollBottom, 0}}))
        << "once per key press";
    KeyAt(SDLK_HOME, 350, 150);
    EXPECT_EQ(target->calls.size(), 3u) << "keys act only under the pointer";
}

TEST_F(ScrollBarTest, DraggingTheThumbPastTheEndStopsAtTheLastPosition)
{
    Build(ScrollBarClass::kVertical, 204);
    SetFigures(100, 50, 10);
    MovePointer(256, 200);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_FALSE(bar->GetIsDragging()) << "a release without a grab changes nothing";

    MovePointer(256, 130);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    ASSERT_TRUE(bar->GetIsDragging());
    DragTo(256, 120);
    EXPECT_EQ(bar->GetThumbOffset(), 61);
    EXPECT_EQ(gPosition, 56);
    DragTo(256, 5);
    EXPECT_EQ(bar->GetThumbOffset(), 0);
    EXPECT_EQ(gPosition, 90);
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollSet, 56}, {kScrollSet, 90}}));
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_FALSE(bar->GetIsDragging());
}

TEST_F(ScrollBarTest, ATrackShorterThanTheThumbNeitherJumpsNorDrags)
{
    Build(ScrollBarClass::kVertical, 30);  // a track of 6 pixels
    SetFigures(100, 0, 10);
    Click(256, 55, SDL_BUTTON_RIGHT);
    MovePointer(256, 55);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    DragTo(256, 5);
    DragTo(256, 250);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    bar->Draw();
    for (const ScrollCall& call : target->calls)
        EXPECT_NE(call.first, kScrollSet) << call.second;
}

TEST_F(ScrollBarTest, HorizontalBarPagesTowardTheClick)
{
    Build(ScrollBarClass::kHorizontal, 204);
    SetFigures(100, 50, 10);  // the thumb spans x 152 to 170
    EXPECT_EQ(bar->GetY(), 88);
    EXPECT_EQ(bar->GetThumbOffset(), 90);
    Click(55, 94);   // left arrow
    Click(250, 94);  // right arrow
    Click(100, 94);  // left of the thumb
    Click(200, 94);  // right of it
    Click(55, 94, SDL_BUTTON_RIGHT);
    Click(200, 94, SDL_BUTTON_RIGHT);  // jump: 138 / 162 x 90
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollRowUp, 0},
                                                      {kScrollRowDown, 0},
                                                      {kScrollPageUp, 0},
                                                      {kScrollPageDown, 0},
                                                      {kScrollPageUp, 0},
                                                      {kScrollSet, 76}}));

    target->calls.clear();
    KeyAt(SDLK_RIGHT, 160, 94);
    KeyAt(SDLK_UP, 160, 94);
    EXPECT_EQ(target->calls, (std::vector<ScrollCall>{{kScrollRowDown, 0}}));
}

TEST_F(ScrollBarTest, BarScrollsALogField)
{
    auto* log = Add(new TextFieldClass(), 50, 40, 200, 120);
    for (int i = 0; i < 60; ++i)
        log->AddLine("line");
    static TextFieldClass* shown = nullptr;
    shown = log;
    bar = new ScrollBarClass();
    root->AddChild(bar);
    bar->Setup(root, ScrollBarClass::kVertical, log);
    bar->SetChangeFunction([](int* total, int* position, int* visible) {
        *total = shown->GetNumEntries();
        *position = shown->GetFirstVisibleLine();
        *visible = shown->GetPageSize();
    });
    log->Draw();
    bar->Draw();
    const int bottom = log->GetFirstVisibleLine();
    ASSERT_EQ(bottom, 60 - log->GetPageSize());
    EXPECT_EQ(bar->GetThumbOffset(), 0);

    Wheel(256, 100, SDL_BUTTON_WHEELUP);
    EXPECT_EQ(log->GetFirstVisibleLine(), bottom - 1);
    Click(256, 140, SDL_BUTTON_RIGHT);  // near the top of the track
    EXPECT_LT(log->GetFirstVisibleLine(), 5);
    bar->Draw();
    const int before = log->GetFirstVisibleLine();
    Click(256, 45);
    EXPECT_EQ(log->GetFirstVisibleLine(), before + 1) << "the bottom arrow scrolls a line down";
    shown = nullptr;
}

}  // namespace
