// Tests of the mouse dispatch on a real window of a private display: SDL events pushed through the
// event pump reach exactly one top-level window by the routing order, an open pop-up keeps the
// windows underneath from them, the message box holds the left button, the one-button mode, the
// press counter, window moves by their title boxes, the wheel's tiled zoom, the table tool drags
// with their bounds, the hover redraw rule and the tooltips.
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/input/InputDispatch.h"
#include "app/EventPump.h"
#include "core/LoopClock.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/Item.h"
#include "game/ItemRecord.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/LibrarySpreadSheet.h"
#include "screens/Overlays.h"
#include "plugin/Plugin.h"
#include "screens/tableview/RevealWindows.h"
#include "screens/StateWidgets.h"
#include "screens/deckeditor/TokenSpreadSheet.h"
#include "table/TableView.h"
#include "ui/Input.h"
#include "ui/menus/MenuPop.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/widgets/MessageBox.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Viewport.h"

#include "screens/tableview/ViewWidgets.h"
#include "support/DeckEditorLists.h"
#include "support/MouseEvents.h"
#include "support/PointerTestWindow.h"
#include "ui/DrawTestWindow.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

// A window that records what reaches it, then passes it on as a viewport does.
class ProbeWindow : public ViewportClass
{
public:
    // Noted before the viewport handles it, so a press and its release leave two entries whatever
    // the base class does with them.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override
    {
        buttons.push_back(event.button);
        ViewportClass::OnMouseButton(event, x, y);
    }
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override
    {
        ++wheels;
        ViewportClass::OnMouseWheel(event, x, y);
    }
    void OnMouseMotion(int x, int y) override
    {
        ++motions;
        ViewportClass::OnMouseMotion(x, y);
    }
    void OnMouseDrag(int x, int y) override
    {
        ++drags;
        ViewportClass::OnMouseDrag(x, y);
    }

    // Sums all four kinds of input; a click adds two here, one for the press and one for the
    // release.
    int Inputs() const { return static_cast<int>(buttons.size()) + wheels + motions + drags; }

    std::vector<int> buttons;
    int wheels = 0;
    int motions = 0;
    int drags = 0;
};

// A widget with a help text that hands it to the state while the mouse is over it, as the
// widgets with tooltips do.
class HelpWidget : public ObjectClass
{
public:
    void OnMouseMotion(int x, int y) override
    {
        SetIsMouseOver(IsPointOver(x, y));
        if (GetIsMouseOver())
            gState->SetToolTipText(GetName());
    }
};

// A main menu whose open flag the test sets.
class MenuStub : public ObjectClass
{
public:
    MenuStub() { SetIsMenu(true); }
};

// A 400 x 300 window and a state object with a root viewport and the floating windows (kept
// apart from the root, so that what the root passes on never counts for them).
class InputTest : public PointerTest<ProbeWindow, 400, 300>
{
protected:
    void SetUp() override
    {
        PointerTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop itself before it uses windows that may not have been made.
        if (IsSkipped() || HasFatalFailure())
            return;
        StateWidgets& widgets = GetWidgets();
        // The four windows stand side by side along the bottom, at x 10 to 130, 150 to 250, 260 to
        // 320 and 330 to 390, so that a point at y 20 lies over one of them at most.
        widgets.editNotesWindow = editNotes = Floating(10, 10, 120, 60);
        widgets.fileBrowser.window = fileBrowser = Floating(150, 10, 100, 60);
        widgets.gameHostingWindow = hosting = Floating(260, 10, 60, 60);
        widgets.joinByIpWindow = join = Floating(330, 10, 60, 60);
        for (int i = 0; i < StateClass::kNumRevealWindows; ++i) {
            reveal[i] = Floating(0, 0, 10, 10);
            // All reveal windows start in the same corner and hidden; a test places and shows the
            // ones it needs.
            reveal[i]->SetIsVisible(false);
            widgets.revealWindows[i].window = reveal[i];
        }
        widgets.messageBox.window = messageBox = Floating(100, 100, 200, 80);
        messageBox->SetIsVisible(false);
        // Events and redraw requests left from the setup go away here, so that what a test sees
        // later comes from its own input.
        DrainEvents();
        ClearNeedsRedraw();
    }

    // Tests call this between placing the mouse and the input they measure, so that the counts
    // hold nothing of the move itself. The root is cleared apart from the floating windows in
    // owned.
    void ForgetInputs()
    {
        for (ProbeWindow* window : owned)
            ClearCounts(*window);
        ClearCounts(*root);
    }

    // Clears the window to black, runs overlay and counts the pixels in the tooltip balloon's body
    // colour (the skin's list colours).
    static int CountBalloonPixels(void (*overlay)())
    {
        // Each count starts from a freshly cleared window, so pixels of an earlier overlay cannot
        // add to it and a result of 0 means that this overlay drew no balloon.
        SetPixelProjection(kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        overlay();
        const ColorClass body = *gSkin->GetColor(kSkinList, kSkinDefault, kSkinBody);
        return CountBackPixels(0, 0, kWidth, kHeight, [&](const Rgb8& p) {
            return IsNearF(p, body.GetRed(), body.GetGreen(), body.GetBlue());
        });
    }

    // Clears the counts of window.
    static void ClearCounts(ProbeWindow& window)
    {
        window.buttons.clear();
        window.wheels = window.motions = window.drags = 0;
    }

    ProbeWindow* editNotes = nullptr;
    ProbeWindow* fileBrowser = nullptr;
    ProbeWindow* hosting = nullptr;
    ProbeWindow* join = nullptr;
    ProbeWindow* reveal[StateClass::kNumRevealWindows] = {};
    ProbeWindow* messageBox = nullptr;
};

// The cases share one fixture and build on each other: a reveal window shown by one case stays
// shown in the next, and the Join window stays hidden from its case onwards. Reordering them can
// change which window is expected.
TEST_F(InputTest, APressReachesOneWindowInTheRoutingOrder)
{
    MenuStub* menu = nullptr;
    struct Case
    {
        const char* name;
        std::function<void()> arrange;
        int x;
        int y;
        std::function<ProbeWindow*()> expected;
    };
    const std::vector<Case> cases = {
        {"nothing hit", [] {}, 200, 200, [&] { return root; }},
        {"Edit Notes over a reveal window",
         [&] {
             // This window covers 0 to 100 both ways, so the point (20, 20) lies in it and in Edit
             // Notes.
             reveal[0]->Setup(nullptr, 0, 0, 100, 100);
             reveal[0]->SetIsVisible(true);
         },
         20, 20, [&] { return editNotes; }},
        {"the lower-numbered of two reveal windows",
         [&] {
             // Window 3 spans x 100 to 200 and window 1 spans x 150 to 250 at the same height, so
             // (160, 200) lies in both. Window 3 is shown first, so the order of showing does not
             // explain why 1 wins.
             reveal[3]->Setup(nullptr, 100, 150, 100, 100);
             reveal[3]->SetIsVisible(true);
             reveal[1]->Setup(nullptr, 150, 150, 100, 100);
             reveal[1]->SetIsVisible(true);
         },
         160, 200, [&] { return reveal[1]; }},
        {"file browser", [] {}, 160, 20, [&] { return fileBrowser; }},
        {"Game Hosting Menu", [] {}, 270, 20, [&] { return hosting; }},
        {"Join a Game by IP", [] {}, 340, 20, [&] { return join; }},
        {"a hidden window is not hit", [&] { join->SetIsVisible(false); }, 340, 20, [&] { return root; }},
        {"the open main menu takes what lies over the file browser",
         [&] {
             // The menu stands at the top left, far from the click at (160, 20). Its being open,
             // not its place, sends the click to the root although the file browser lies there.
             menu = new MenuStub();
             root->AddChild(menu);
             menu->PlaceInParent(root, 0, 280, 50, 20);
             menu->SetIsOpen(true);
             GetWidgets().mainMenu = menu;
         },
         160, 20, [&] { return root; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        ForgetInputs();
        ClickAt(c.x, c.y);
        ProbeWindow* expected = c.expected();
        // One click is two events, and both the press and the release must go to the same window.
        EXPECT_EQ(expected->buttons, (std::vector<int>{SDL_BUTTON_LEFT, SDL_BUTTON_LEFT}));
        for (ProbeWindow* window : owned) {
            if (window != expected) {
                EXPECT_TRUE(window->buttons.empty());
            }
        }
        if (expected != root) {
            EXPECT_TRUE(root->buttons.empty());
        }
    }
}

TEST_F(InputTest, TheWheelAndTheHoverFollowTheSameRoutes)
{
    MoveMouseTo(20, 20);
    ForgetInputs();
    // A wheel notch comes from SDL as a press and a release of a button. Of these four events two
    // reach the window as wheel turns, one for each notch.
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    PushButton(SDL_BUTTON_WHEELDOWN, false);
    PushButton(SDL_BUTTON_WHEELUP, true);
    PushButton(SDL_BUTTON_WHEELUP, false);
    EXPECT_EQ(editNotes->wheels, 2);
    EXPECT_EQ(root->wheels, 0);

    // The handlers take y from the top, as SDL gives it, while the windows measure y from the
    // bottom. A point 20 above the bottom therefore goes in as 300 - 20 = 280.
    HandleMouseHover(20, kHeight - 20);
    EXPECT_EQ(editNotes->motions, 1);
    EXPECT_EQ(root->motions, 0);
    HandleMouseHover(200, kHeight - 200);
    EXPECT_EQ(root->motions, 1);
    EXPECT_EQ(editNotes->motions, 1);
}

TEST_F(InputTest, WhileAPopupShowsTheWindowsUnderneathGetNothing)
{
    MenuPopClass popup;
    popup.SetId(7);
    MenuPopRecordClass& menus = *gState->GetPopupMenus();
    const int index = menus.AddPopup(popup);
    ASSERT_GE(index, 0);
    // The open flag is set on the record's entry, found by the index AddPopup returned, and not on
    // the local object. The open id and the pop-up kind are set along with it to stand for a
    // pop-up on show.
    menus.GetPopup(index)->SetIsOpen(true);
    menus.SetOpenId(7);
    gState->GetPopupState().lastPopupKind = 1;

    // The mouse is placed first and the counts cleared after it, so that only the hover and the
    // press below are measured.
    MoveMouseTo(200, 200);
    ForgetInputs();
    HandleMouseHover(210, kHeight - 200);
    PushButton(SDL_BUTTON_LEFT, true);
    EXPECT_EQ(root->motions, 0);
    EXPECT_TRUE(root->buttons.empty());

    // A floating window still takes what lies over it.
    HandleMouseHover(20, kHeight - 20);
    EXPECT_EQ(editNotes->motions, 1);
}

TEST_F(InputTest, TheMessageBoxHoldsOnlyTheLeftButtonAndTheMotion)
{
    messageBox->SetIsVisible(true);
    // The box covers x 100 to 300 and y 100 to 180, so this click falls inside it.
    ClickAt(150, 120);
    EXPECT_EQ(messageBox->buttons.size(), 2u);
    EXPECT_TRUE(root->buttons.empty());

    ClickAt(20, 20);  // over Edit Notes, outside the box: the box still takes it
    EXPECT_EQ(messageBox->buttons.size(), 4u);
    EXPECT_TRUE(editNotes->buttons.empty());

    // This point is above the box. The right button and the wheel are routed as if the box were
    // not there, while a left click at such a place would go to the box.
    ClickAt(200, 250, SDL_BUTTON_RIGHT);
    EXPECT_EQ(root->buttons, (std::vector<int>{SDL_BUTTON_RIGHT, SDL_BUTTON_RIGHT}));
    EXPECT_EQ(messageBox->buttons.size(), 4u);
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    EXPECT_EQ(root->wheels, 1);
    EXPECT_EQ(messageBox->wheels, 0);

    ForgetInputs();
    // The same spot outside the box as before: hover and drag go to the box, and the root gets
    // neither.
    HandleMouseHover(200, kHeight - 250);
    HandleMouseDrag(210, kHeight - 250);
    EXPECT_EQ(messageBox->motions, 1);
    EXPECT_EQ(messageBox->drags, 1);
    EXPECT_EQ(root->Inputs(), 0);
}

TEST_F(InputTest, CtrlLeftIsTheRightButtonOnlyInOneButtonMode)
{
    // Control alone changes nothing; the mode must be on as well. The last part shows the reverse,
    // the mode without Control.
    gState->SetIsControlDown(true);
    ClickAt(200, 200);
    EXPECT_EQ(root->buttons, (std::vector<int>{SDL_BUTTON_LEFT, SDL_BUTTON_LEFT}));

    gState->GetDisplaySettings().isUsingOneMouseButton = true;
    ForgetInputs();
    ClickAt(200, 200);
    // Press and release are both turned into the right button, so the window sees a matching pair.
    EXPECT_EQ(root->buttons, (std::vector<int>{SDL_BUTTON_RIGHT, SDL_BUTTON_RIGHT}));

    gState->SetIsControlDown(false);
    ForgetInputs();
    ClickAt(200, 200);
    EXPECT_EQ(root->buttons, (std::vector<int>{SDL_BUTTON_LEFT, SDL_BUTTON_LEFT}));
}

TEST_F(InputTest, ThePressCounterStartsAgainAtEveryPressNotAtARelease)
{
    MoveMouseTo(200, 200);
    InputState& input = gState->GetInputState();
    // A value other than 0 is needed to tell a reset from no change. The release comes first and
    // must leave the 3 in place, then the press of another button sets it to 0.
    input.pressCount = 3;
    PushButton(SDL_BUTTON_LEFT, false);
    EXPECT_EQ(input.pressCount, 3);
    PushButton(SDL_BUTTON_RIGHT, true);
    EXPECT_EQ(input.pressCount, 0);
}

TEST_F(InputTest, WindowsMoveWithTheMouseAndComeBackInsideOnRelease)
{
    // A reveal window grabbed 5 and 8 pixels into its title box.
    reveal[2]->Setup(nullptr, 100, 150, 100, 60);
    reveal[2]->SetIsVisible(true);
    MoveMouseTo(105, 158);
    // The grab offset comes from where the mouse is at this call: (105, 158) less the corner (100,
    // 150) gives (5, 8). Dragging to (205, 128) then puts the corner at (200, 120). The mouse must
    // be placed before the toggle.
    ToggleRevealWindowDrag(2);
    HandleMouseDrag(205, kHeight - 128);
    EXPECT_EQ(reveal[2]->GetX(), 200);
    EXPECT_EQ(reveal[2]->GetY(), 120);
    EXPECT_TRUE(GetNeedsRedraw());
    PushButton(SDL_BUTTON_LEFT, false);
    EXPECT_FALSE(gState->GetIsMouseButtonDown(2));

    // Edit Notes and the file browser move together; dragged past the edge they come back inside,
    // short of the right edge and well under the top.
    MoveMouseTo(20, 20);
    ToggleEditNotesMove();
    ToggleFileBrowserMove();
    // The mouse goes from (20, 20) to (30, 25), so both windows shift by (10, 5): Edit Notes from
    // (10, 10) to (20, 15), the file browser from (150, 10) to (160, 15).
    HandleMouseDrag(30, kHeight - 25);
    EXPECT_EQ(editNotes->GetX(), 20);
    EXPECT_EQ(editNotes->GetY(), 15);
    EXPECT_EQ(fileBrowser->GetX(), 160);
    EXPECT_EQ(fileBrowser->GetY(), 15);
    // Followed freely, this drag would carry Edit Notes to (380, 285), mostly outside. After the
    // release its right edge is at 395 and its top at 260, which puts its corner at (275, 200).
    HandleMouseDrag(390, kHeight - 295);
    PushButton(SDL_BUTTON_LEFT, false);
    EXPECT_FALSE(gState->GetDragState().isEditNotesMoving);
    EXPECT_FALSE(gState->GetDragState().isFileBrowserMoving);
    EXPECT_EQ(editNotes->GetX() + editNotes->GetWidth(), kWidth - 5);
    EXPECT_EQ(editNotes->GetY() + editNotes->GetHeight(), kHeight - 40);
    EXPECT_EQ(fileBrowser->GetX() + fileBrowser->GetWidth(), kWidth - 5);
    EXPECT_FALSE(gState->GetInputState().isDragInProgress);
}

TEST_F(InputTest, TheWheelStepsTheTiledZoomWithinItsBounds)
{
    gState->SetCurrentScreen(kDeckEditorView);
    gState->SetIsTiledView(true);
    DragState& drag = gState->GetDragState();
    MoveMouseTo(200, 200);
    drag.tiledZoom = 1.0f;
    // One step is 0.06. The wheel up is taken here on the release and the wheel down on the press,
    // so two presses bring 1.06 to 0.94.
    PushButton(SDL_BUTTON_WHEELUP, false);
    EXPECT_NEAR(drag.tiledZoom, 1.06f, 1e-5);
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    EXPECT_NEAR(drag.tiledZoom, 0.94f, 1e-5);
    // A step from 0.32 would give 0.26 and is held at 0.3; the step up from 5.97 would give 6.03
    // and is held at 6.0.
    drag.tiledZoom = 0.32f;
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 0.3f);
    drag.tiledZoom = 5.97f;
    PushButton(SDL_BUTTON_WHEELUP, false);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 6.0f);

    // Outside the deck editor's tiled view the wheel leaves it alone.
    gState->SetIsTiledView(false);
    // With the tiled view on, this step would have led to 5.94.
    PushButton(SDL_BUTTON_WHEELDOWN, true);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 6.0f);
}

TEST_F(InputTest, ToolDragsCountFromTheStartAndStayWithinBounds)
{
    auto* widget = new TableViewWidgetClass();
    root->AddChild(widget);
    widget->PlaceInParent(root, 0, 0, kWidth, kHeight);
    TableViewportClass* table = &widget->GetView();
    table->SetIsMouseOver(true);
    // The tool drags follow a press on the table.
    table->SetIsButtonHeld(true);
    GetWidgets().tableView = table;
    DragState& drag = gState->GetDragState();
    TableSettings& settings = gState->GetTableSettings();
    // These are the values a tool drag reckons from. The cases never renew them, so each result
    // depends on the distance from (200, 100) and not on what the case before left in the
    // settings.
    drag.toolStartX = 200;
    drag.toolStartY = 100;
    drag.toolStartZoom = 1.0f;
    drag.toolStartScale = 1.0f;
    drag.toolStartAngle = 40.0f;
    drag.panStartX = 0.5f;
    drag.panStartY = -0.5f;

    struct Case
    {
        int mode;
        int x;
        int y;
        std::function<float()> value;
        float expected;
    };
    // Zoom and scale change by 1 for 100 pixels up: y 160 gives 1 + 0.6 = 1.6, while y 2 would
    // give 0.02 and is held at 0.5 for zoom. The scale at y 15 would be 0.15 and is held at 0.2.
    // Panning 50 pixels left takes panX from 0.5 to 0.25; 100 pixels right is stopped at 0.99. The
    // angle changes by one degree a pixel, 40 + 30 = 70, and stays within 0 to 80.
    const std::vector<Case> cases = {
        {1, 200, 160, [&] { return settings.zoomFactor; }, 1.6f},
        {1, 200, 2, [&] { return settings.zoomFactor; }, 0.5f},
        {1, 200, 299, [&] { return settings.zoomFactor; }, 2.99f},
        {2, 200, 250, [&] { return gState->GetScaleFactor(); }, 2.5f},
        {2, 200, 15, [&] { return gState->GetScaleFactor(); }, 0.2f},
        {3, 300, 100, [&] { return settings.panX; }, 0.99f},
        {3, 200, 2, [&] { return settings.panY; }, -0.99f},
        {3, 150, 150, [&] { return settings.panX; }, 0.25f},
        {4, 200, 130, [&] { return settings.angle; }, 70.0f},
        {4, 200, 299, [&] { return settings.angle; }, 80.0f},
        {4, 200, 10, [&] { return settings.angle; }, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " at " << c.x << ", " << c.y);
        drag.tableToolMode = c.mode;
        HandleMouseDrag(c.x, kHeight - c.y);
        EXPECT_NEAR(c.value(), c.expected, 1e-4);
    }

    // Zoom and scale need the mouse over the table; a tiled zoom drag reaches 7.0.
    widget->PlaceInParent(root, 0, 0, 100, 100);
    // The table now ends at 100, so the mouse at (200, 160) is off it. The same drag gave 1.6
    // above; here the factor keeps its 1.0.
    table->SetIsMouseOver(false);
    drag.tableToolMode = 1;
    settings.zoomFactor = 1.0f;
    HandleMouseDrag(200, kHeight - 160);
    EXPECT_FLOAT_EQ(settings.zoomFactor, 1.0f);
    drag.tableToolMode = 0;
    // The tool mode is back at 0, so the tiled zoom drag has the mouse for itself. 280 pixels up
    // from 5.0 would give 7.8 at 100 pixels for 1, and the drag stops at 7.0, above the 6.0 where
    // the wheel stops.
    drag.isTiledZoomDrag = true;
    drag.tiledZoomStartY = 10;
    drag.tiledZoomStart = 5.0f;
    HandleMouseDrag(200, kHeight - 290);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 7.0f);
}

TEST_F(InputTest, AHoverRedrawsForATableToolOnlyBeyondTwoPixels)
{
    gState->GetDragState().tableToolMode = 1;
    // This first hover sets the position the next ones are measured from, and any redraw it asks
    // for is cleared before the check.
    HandleMouseHover(100, kHeight - 100);
    ClearNeedsRedraw();
    // Two pixels in both directions is still too little. The next hover is three pixels further to
    // the right and asks for a redraw.
    HandleMouseHover(102, kHeight - 98);
    EXPECT_FALSE(GetNeedsRedraw());
    HandleMouseHover(105, kHeight - 98);
    EXPECT_TRUE(GetNeedsRedraw());

    gState->GetDragState().tableToolMode = 0;
    ClearNeedsRedraw();
    // Without a tool even a move of some fifty pixels over the bare root asks for no redraw.
    HandleMouseHover(150, kHeight - 150);
    EXPECT_FALSE(GetNeedsRedraw());
}

TEST_F(InputTest, TheTooltipFollowsTheHoveredWidgetAndShowsAfterItsDelay)
{
    auto* widget = new HelpWidget();
    root->AddChild(widget);
    widget->PlaceInParent(root, 200, 150, 80, 40);
    widget->SetName("Left-click to do it.");

    HandleMouseHover(220, kHeight - 160);
    EXPECT_STREQ(gState->GetToolTipText(), "Left-click to do it.");
    // The time also tells whether a tooltip is pending: it is not 0 while there is a text and goes
    // back to 0 when the text is dropped.
    const int changed = gState->GetToolTipTime();
    EXPECT_NE(changed, 0);

    // The balloon is drawn in the skin's list colours only once 2500 ms have passed.
    auto balloonPixels = [] { return CountBalloonPixels(ShowDelayedTooltip); };
    // The test moves the fixture's clock itself instead of waiting. At exactly 2500 ms nothing
    // shows yet; one millisecond more brings the balloon.
    clock.Advance(2500);
    EXPECT_EQ(balloonPixels(), 0);
    clock.Advance(1);
    EXPECT_GT(balloonPixels(), 100);

    // Leaving the widget drops the tooltip; leaving the window too.
    HandleMouseHover(50, kHeight - 250);
    EXPECT_STREQ(gState->GetToolTipText(), "");
    EXPECT_EQ(gState->GetToolTipTime(), 0);
    EXPECT_EQ(balloonPixels(), 0);
    HandleMouseHover(220, kHeight - 160);
    ASSERT_STRNE(gState->GetToolTipText(), "");
    HandleMouseHover(kWidth - 1, kHeight - 100);
    EXPECT_STREQ(gState->GetToolTipText(), "");
}

TEST_F(InputTest, TheTableHoverTextShowsAtOnceUnlessACardIsHovered)
{
    auto* widget = new TableViewWidgetClass();
    root->AddChild(widget);
    widget->PlaceInParent(root, 0, 0, kWidth, kHeight);
    TableViewportClass* table = &widget->GetView();
    table->SetIsMouseOver(true);
    GetWidgets().tableView = table;
    HandleMouseHover(200, kHeight - 150);
    gState->SetTableHoverText("Drop here to play.");

    auto balloonPixels = [] { return CountBalloonPixels(ShowFocusedFieldTooltip); };
    // The clock has not been advanced since the text was set, so this balloon, unlike the widget
    // tooltip, has no delay.
    EXPECT_GT(balloonPixels(), 100);
    // A hovered card holds the balloon back, though nothing here has emptied the text.
    gState->SetIsCardHovering(true);
    EXPECT_EQ(balloonPixels(), 0);

    // Off the table and the zone views the hover text is emptied.
    gState->SetIsCardHovering(false);
    // The card flag is taken back just before this, so that the count of 0 at the end comes from
    // the emptied text and not from a hovered card.
    table->SetIsMouseOver(false);
    HandleMouseHover(210, kHeight - 150);
    EXPECT_STREQ(gState->GetTableHoverText(), "");
    EXPECT_EQ(balloonPixels(), 0);
}

TEST_F(InputTest, TheTableToolAndTheBackQuoteViewDrawAtTheMouse)
{
    HandleMouseHover(150, 150);
    // Counts nearly white pixels, the colour the hint is looked for in, on a window cleared to
    // black. The cases ask for more than 10 of them, so a few stray pixels do not pass for a hint.
    auto hintPixels = [] {
        SetPixelProjection(kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ShowTableModeHint();
        return CountBackPixels(0, 0, kWidth, kHeight, [](const Rgb8& p) { return IsNearF(p, 1.0f, 1.0f, 1.0f); });
    };
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumCardFunctions(1);
    plugin.SetCardFunctionLabel(0, "Tap");
    // Function 0 is tied to kind 5. Arming kind 5 therefore finds the label Tap, while kind 6
    // matches no function and draws nothing.
    plugin.BindCardFunctionKind(0, 5);
    const struct
    {
        int mode;
        int armed;
        bool hint;
    } cases[] = {
        {TableViewportClass::kToolNone, 0, false}, {TableViewportClass::kToolZoom, 0, true},
        {TableViewportClass::kToolScale, 0, true}, {TableViewportClass::kToolPan, 0, true},
        {TableViewportClass::kToolTilt, 0, true},  {TableViewportClass::kToolMarking, 0, true},
        // An armed card function shows its label; one the plug-in lacks shows nothing.
        {TableViewportClass::kToolNone, 5, true},  {TableViewportClass::kToolNone, 6, false},
    };
    for (const auto& c : cases) {
        gState->SetTableToolMode(c.mode);
        gState->GetDragState().armedCardFunctionKind = c.armed;
        EXPECT_EQ(hintPixels() > 10, c.hint) << "mode " << c.mode << " armed " << c.armed;
    }
    // Tool and armed function are reset, so that neither is active while the card balloon is
    // checked.
    gState->SetTableToolMode(TableViewportClass::kToolNone);
    gState->GetDragState().armedCardFunctionKind = 0;

    // Back quote held: the card's data in a balloon, for a card of the plug-in only.
    plugin.SetNumColumns(3);
    const char* names[] = {"Name", "Rules", "Image"};
    for (int i = 0; i < 3; ++i)
        plugin.SetColumnName(i, names[i]);
    // The fields of a row are separated by tabs and follow the column order set above: name,
    // rules, image. The columns must be named before the row is read.
    plugin.ReadCardDataRow(0, "Elf\tDraw two cards.\telf.jpg");
    plugin.SortCards();
    InputState& input = gState->GetInputState();
    // The card alone is not enough: with the view flag still off, nothing is drawn.
    input.backQuoteCard = 0;
    EXPECT_EQ(CountBalloonPixels(DrawCardDataAtMouse), 0) << "not while the key is up";
    input.isBackQuoteView = true;
    EXPECT_GT(CountBalloonPixels(DrawCardDataAtMouse), 100);
    // One card was read, so index 57 is beyond the list and must draw nothing instead of reading
    // past its end.
    input.backQuoteCard = 57;
    EXPECT_EQ(CountBalloonPixels(DrawCardDataAtMouse), 0);
    input.isBackQuoteView = false;
}

// The deck editor's library (left), the list of deck zone 0 (right, below) and the card pool list
// (right, above) over the root, with a plug-in of three cards and a token.
class ListDragTest : public InputTest
{
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        UseTreeCards(*gState->GetPlugin());
        gState->SetIsPluginLoaded(true);
        gState->SetCurrentScreen(kDeckEditorView);
        gState->SetSelectedSuperZone(0);
        InstallQuietDeckListCalls();
        DeckEditorWidgets& editor = GetWidgets().deckEditor;
        editor.libraryList = library = AddDeckEditorLibrary(root, 10, 10, 180, 100);
        editor.deckLists[0] = deckList = AddDeckEditorList(root, 0, false, 200, 10, 180, 100);
        editor.cardPoolList = pool = AddDeckEditorList(root, -1, true, 200, 150, 180, 100);
        // These two windows lie over the lower part of the deck list. The hosting window must be
        // hidden for a second reason: while it shows, no row can be picked up.
        hosting->SetIsVisible(false);
        join->SetIsVisible(false);
    }
    void TearDown() override
    {
        // The editor calls belong to the class and not to one list, so they would outlast this
        // test; a default set replaces the quiet ones. The base TearDown comes last, since the
        // lines before it still use the state.
        gState->GetSelectedItems().Clear();
        gState->SetIsPluginLoaded(false);
        DeckListSpreadSheetClass::SetEditorCalls(DeckListEditorCalls());
        InputTest::TearDown();
    }

    int Card(const char* name) { return gState->GetPlugin()->FindCardByExactName(name); }

    // Window point (y upward) in the middle of line row of list.
    static void RowPoint(const SpreadSheetClass& list, int row, int& x, int& y)
    {
        // Row 0 is the top line, so rows count downwards while y counts upwards. With a line
        // height of 20, row 1 of a list at y 10 and 100 high has its middle at 10 + 100 - 20 - 10
        // = 80.
        x = list.GetScreenX() + 20;
        y = list.GetScreenY() + list.GetHeight() - row * list.GetLineHeight() - list.GetLineHeight() / 2;
    }

    static void Press(int x, int y, bool press = true)
    {
        // Calls the dispatcher directly, without the SDL queue. The y given here counts upwards
        // and is turned round both in the event and in the separate coordinate, which must agree.
        HandleMouseButton(MouseEvent(press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, x, kHeight - y),
                          x, kHeight - y);
    }

    // Presses line row of list and drags by (dx, dy).
    static void PressRowAndDrag(SpreadSheetClass& list, int row, int dx, int dy)
    {
        int x = 0;
        int y = 0;
        RowPoint(list, row, x, y);
        // Hover, press and drag come in the order a real mouse gives them. The drag is a single
        // step, and a negative dy moves down the window.
        HandleMouseHover(x, kHeight - y);
        Press(x, y);
        HandleMouseDrag(x + dx, kHeight - (y + dy));
    }

    // The carried cards' names, and whether each has a game id of its own.
    std::vector<std::string> Carried(bool& distinctIds)
    {
        const ItemRecordClass& carried = gState->GetSelectedItems();
        std::vector<std::string> names;
        std::set<int> ids;
        for (int i = 0; i < carried.GetNumEntries(); ++i) {
            names.push_back(gState->GetPlugin()->GetCardField(carried.At(i).GetCardIndex(), 0));
            ids.insert(carried.At(i).GetGameId());
        }
        // A set drops repeated ids, so its size equals the number of carried cards only when no
        // two share one. With nothing carried this is true as well, so callers check the names
        // too.
        distinctIds = static_cast<int>(ids.size()) == carried.GetNumEntries();
        return names;
    }

    LibrarySpreadSheetClass* library = nullptr;
    DeckListSpreadSheetClass* deckList = nullptr;
    DeckListSpreadSheetClass* pool = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(ListDragTest, ALibraryRowDraggedBeyondOneLinePicksUpOneNewCard)
{
    const int line = gState->GetSpreadSheetLineHeight();
    bool distinct = false;
    // Exactly one line height sideways: the limit itself does not start a drag. The next call goes
    // one pixel further, measured from the point of the press and not from the last position.
    PressRowAndDrag(*library, 1, line, 0);
    EXPECT_TRUE(Carried(distinct).empty()) << "one line away is still the press";
    HandleMouseDrag(library->GetPressX() + line + 1, kHeight - library->GetPressY());
    EXPECT_EQ(Carried(distinct), Names{"Beech"});
    EXPECT_EQ(gState->GetDragOwnerId(), kLibraryListOwner);
    // Kept to tell the same card from a new one of the same name: picking up again would show as a
    // second entry or another id.
    const int id = gState->GetSelectedItems().At(0).GetGameId();
    // Dragging on carries the same card, no second one.
    HandleMouseDrag(library->GetPressX() + 3 * line, kHeight - library->GetPressY() - 3 * line);
    EXPECT_EQ(Carried(distinct), Names{"Beech"});
    EXPECT_EQ(gState->GetSelectedItems().At(0).GetGameId(), id);

    // Nothing is picked up while the Game Hosting window shows.
    gState->GetSelectedItems().Clear();
    hosting->SetIsVisible(true);
    // Three lines both ways is well beyond the limit, so only the hosting window can be what
    // prevents the pick-up.
    PressRowAndDrag(*library, 0, 3 * line, 3 * line);
    EXPECT_TRUE(Carried(distinct).empty());
}

TEST_F(ListDragTest, ATokenRowDraggedBeyondOneLinePicksUpTheTokenFromTheTokensPileButNotForASpectator)
{
    auto* tokens = new TokenSpreadSheetClass();
    root->AddChild(tokens);
    tokens->AddColumn("Name");
    tokens->SetupSpreadSheet(root, 10, 150, 180, 100);
    // The list gets room for as many rows as the plug-in has entries, which is enough for its
    // tokens, before it is sorted.
    tokens->SetRowCapacity(gState->GetPlugin()->GetNumEntries());
    tokens->Resort();
    GetWidgets().tokenList = tokens;
    const int line = gState->GetSpreadSheetLineHeight();
    bool distinct = false;

    // A spectator only watches.
    GameClass& game = gState->GetGame();
    PlayerClass watcher;
    watcher.SetId(7);
    watcher.SetIsSpectator(true);
    game.GetPlayerList().AddOrUpdatePlayer(watcher);
    // Making 7 the own id turns the spectator into the local player; merely having a spectator in
    // the list would not test the rule.
    game.SetPlayerListOwnId(7);
    PressRowAndDrag(*tokens, 0, 3 * line, 0);
    EXPECT_TRUE(Carried(distinct).empty());
    Press(tokens->GetPressX(), kHeight - tokens->GetPressY(), false);

    game.GetPlayerList().Clear();
    // The same row and distance as before, with the player list emptied, so the spectator is the
    // only difference between the two drags.
    PressRowAndDrag(*tokens, 0, 3 * line, 0);
    EXPECT_EQ(Carried(distinct), Names{"Seedling"});
    EXPECT_EQ(gState->GetDragOwnerId(), kTokensOwner);
    // The list was made for this test alone, so the state stops pointing at it before the fixture
    // is taken down.
    GetWidgets().tokenList = nullptr;
}

TEST_F(ListDragTest, ADeckRowLeavesItsListWithEveryCopyAndAPoolRowStays)
{
    // Gives two rows: Alder once in row 0 and Beech three times in row 1, so dragging row 1 must
    // carry three cards and leave the Alder row as it was.
    deckList->AddCard(Card("Alder"));
    for (int i = 0; i < 3; ++i)
        deckList->AddCard(Card("Beech"));
    // Selects a row in another list on purpose: picking up from the deck list must clear the
    // library's selection as well as its own.
    library->SetSelectedIndex(0);
    const int line = gState->GetSpreadSheetLineHeight();
    bool distinct = false;
    PressRowAndDrag(*deckList, 1, 0, -3 * line);
    EXPECT_EQ(Carried(distinct), (Names{"Beech", "Beech", "Beech"}));
    EXPECT_TRUE(distinct) << "each carried copy is a card of its own";
    EXPECT_EQ(gState->GetDragOwnerId(), kDeckListOwner);
    EXPECT_EQ(deckList->GetCardCount(Card("Beech")), 0);
    EXPECT_EQ(deckList->GetCardCount(Card("Alder")), 1);
    EXPECT_EQ(deckList->GetSelectedIndex(), -1);
    EXPECT_EQ(library->GetSelectedIndex(), -1);

    // The carried cards are dropped first, so that the pool's two copies are the only ones
    // counted.
    gState->GetSelectedItems().Clear();
    pool->AddCard(Card("Briar"));
    pool->AddCard(Card("Briar"));
    PressRowAndDrag(*pool, 0, 3 * line, 0);
    EXPECT_EQ(Carried(distinct), (Names{"Briar", "Briar"}));
    EXPECT_TRUE(distinct);
    EXPECT_EQ(gState->GetDragOwnerId(), kCardPoolListOwner);
    EXPECT_EQ(pool->GetCardCount(Card("Briar")), 2) << "the pool keeps its row";
    EXPECT_EQ(pool->GetSelectedIndex(), -1);
}

TEST_F(ListDragTest, ALeftReleaseEndsTheDeckListsRowPressAndTheLibrarysOnlyOverIt)
{
    deckList->AddCard(Card("Alder"));
    // Released over the Edit Notes window, which takes the event from the lists.
    const int notesX = editNotes->GetX() + 5;
    const int notesY = editNotes->GetY() + 5;
    auto pressRow = [](SpreadSheetClass& list) {
        int x = 0;
        int y = 0;
        RowPoint(list, 0, x, y);
        HandleMouseHover(x, kHeight - y);
        Press(x, y);
        // Inside a lambda a failed ASSERT leaves only the lambda; the test itself would go on.
        ASSERT_TRUE(list.GetIsRowPressed());
    };
    pressRow(*library);
    // The flag is set by hand because the release over Edit Notes does not reach the library. The
    // same release is sent twice, and only the one with the flag set ends the row press.
    library->SetIsMouseOver(false);
    Press(notesX, notesY, false);
    EXPECT_TRUE(library->GetIsRowPressed());
    library->SetIsMouseOver(true);
    Press(notesX, notesY, false);
    EXPECT_FALSE(library->GetIsRowPressed());

    pressRow(*deckList);
    deckList->SetIsMouseOver(false);
    // The deck list lets go of its row even though the mouse is not over it, which is where it
    // differs from the library.
    Press(notesX, notesY, false);
    EXPECT_FALSE(deckList->GetIsRowPressed());
}

TEST_F(ListDragTest, APressOnThePreviewZoomsTheTilesUntilItsRelease)
{
    auto* panel = new ViewportClass();
    // The panel covers y 200 to 300, so the press at y 150 misses it and the one at y 250 hits it.
    panel->Setup(root, 0, 200, 150, 100);
    root->AddChild(panel);
    BuildCardPreviewPanel(panel);
    DragState& drag = gState->GetDragState();
    drag.tiledZoom = 1.0f;
    Press(50, 150);
    EXPECT_FALSE(drag.isTiledZoomDrag) << "a press outside the preview";
    Press(50, 150, false);
    Press(50, 250);
    EXPECT_TRUE(drag.isTiledZoomDrag);
    // From y 250 to 280 is 30 pixels up, which adds 0.3 to the zoom of 1.0 held at the press.
    HandleMouseDrag(50, kHeight - 280);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 1.3f);
    Press(50, 280, false);
    EXPECT_FALSE(drag.isTiledZoomDrag);
    HandleMouseDrag(50, kHeight - 100);
    EXPECT_FLOAT_EQ(drag.tiledZoom, 1.3f) << "the zoom drag ended with the release";
}

TEST_F(ListDragTest, HoveringATileShowsItsCardInThePreview)
{
    auto* viewer = new ViewportClass();
    viewer->Setup(root, 0, 0, kWidth, kHeight);
    root->AddChild(viewer);
    GetWidgets().tiledCardView = viewer;
    auto* widget = new TableViewWidgetClass();
    // The table is one pixel in size, so it stays out of the way of the mouse over the tiles and
    // serves here only for its card size.
    widget->Setup(root, 0, 0, 1, 1);
    root->AddChild(widget);
    TableViewportClass* table = &widget->GetView();
    table->SetCardWidth(100);
    table->SetCardHeight(100);
    GetWidgets().tableView = table;
    gState->GetDragState().tiledZoom = 1.0f;
    gState->SetIsTiledView(true);
    // The order of this list is the order of the tiles: Briar is tile 0 at x 0 to 100 and Alder is
    // tile 1. The preview holds the card's index in the plug-in, not the number of the tile.
    gState->GetTiledCards() = {Card("Briar"), Card("Alder")};
    // The second tile: x 100 to 200, y from the top 300 - 12 - 100 to 288.
    HandleMouseHover(150, kHeight - 250);
    EXPECT_EQ(gState->GetInputState().tiledCardUnderMouse, 1);
    EXPECT_EQ(gState->GetZonePaneState().previewCardIndex, Card("Alder"));
    HandleMouseHover(50, kHeight - 250);
    EXPECT_EQ(gState->GetZonePaneState().previewCardIndex, Card("Briar"));
    GetWidgets().tableView = nullptr;
}

}  // namespace
