// Tests of the container widget: ownership and the children limit, layout by resize modes and by
// edge moves in nested trees, visibility, open/focus/selection clearing, input passing and its
// gating, hover, drawing order and origins, the language file of a window tree, and backgrounds
// left out under what paints over them, and the frame cleared in its largest text field's colour.
#include "ui/widgets/Viewport.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "ui/widgets/Box.h"
#include "ui/draw/Draw.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"
#include "ui/LanguageText.h"
#include "ui/draw/PixelRect.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ResizeBar.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/draw/Skin.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"

#include "DrawTestWindow.h"
#include "SpreadSheetRows.h"
#include "WidgetTestWorld.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

int gProbesDeleted = 0;

// A widget that records what reaches it.
class Probe : public ObjectClass
{
public:
    ~Probe() override { ++gProbesDeleted; }

    void Draw() override
    {
        drawnEnabled.push_back(GetIsEnabled());
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        drawOrigins.push_back({viewport[0], viewport[1]});
    }
    void DrawOverlay() override
    {
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        overlayOrigins.push_back({viewport[0], viewport[1]});
    }
    void OnKeyDown(const SDL_KeyboardEvent&, int, int) override { ++keys; }
    void OnSpecialKey(const SDL_KeyboardEvent&, int, int) override { ++specialKeys; }
    void OnMouseMotion(int, int) override { ++motions; }
    void OnResize(int dx, int dy) override { resizes.push_back({dx, dy}); }
    void OnMouseDrag(int, int) override { ++drags; }
    void OnMouseButton(const SDL_MouseButtonEvent&, int, int) override { ++buttons; }
    void OnMouseWheel(const SDL_MouseButtonEvent&, int, int) override { ++wheels; }
    void ClearListSelection() override { ++listClears; }

    int Inputs() const { return keys + specialKeys + motions + drags + buttons + wheels; }

    std::vector<bool> drawnEnabled;
    std::vector<std::pair<int, int>> drawOrigins;
    std::vector<std::pair<int, int>> overlayOrigins;
    std::vector<std::pair<int, int>> resizes;
    int keys = 0;
    int specialKeys = 0;
    int motions = 0;
    int drags = 0;
    int buttons = 0;
    int wheels = 0;
    int listClears = 0;
};

// Adds child to parent placed at (x, y, width, height) with a position and a size mode.
template <typename Widget>
Widget* Add(ViewportClass* parent, Widget* child, int x, int y, int width, int height, int positionMode = 1,
            int sizeMode = 4)
{
    parent->AddChild(child);
    child->PlaceInParent(parent, x, y, width, height);
    child->SetResizeMode(positionMode);
    child->SetResizeMode(sizeMode);
    return child;
}

struct Rect
{
    int x, y, width, height;
    bool operator==(const Rect&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << '(' << r.x << ", " << r.y << ", " << r.width << ", " << r.height << ')';
}

Rect RectOf(const ObjectClass* object)
{
    return {object->GetX(), object->GetY(), object->GetWidth(), object->GetHeight()};
}

// A state object whose root viewport is the main window, and the built-in skin.
class ViewportTest : public WidgetWorldTest<>
{
protected:
    ViewportTest()
    {
        gProbesDeleted = 0;
        gState->SetCurrentScreen(kGameTableView);
    }

    static SDL_KeyboardEvent Key()
    {
        SDL_KeyboardEvent event = {};
        event.type = SDL_KEYDOWN;
        event.keysym.sym = SDLK_a;
        return event;
    }

    static SDL_MouseButtonEvent Press() { return MouseEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT); }

    // Sends one event of every kind to the root.
    void SendEveryInput(int x = 10, int y = 10)
    {
        root->OnKeyDown(Key(), x, y);
        root->OnSpecialKey(Key(), x, y);
        root->OnMouseMotion(x, y);
        root->OnMouseDrag(x, y);
        root->OnMouseButton(Press(), x, y);
        root->OnMouseWheel(Press(), x, y);
    }
};

TEST_F(ViewportTest, NewViewportIsAFollowingContainerInTheSkinsGeneralColours)
{
    ViewportClass viewport;
    EXPECT_EQ(viewport.GetObjectType(), kObjectTypeGeneral);
    EXPECT_TRUE(viewport.GetIsContainer());
    EXPECT_FALSE(viewport.GetKeepsTopDistance());
    EXPECT_TRUE(viewport.GetWidthFollows());
    EXPECT_TRUE(viewport.GetHeightFollows());
    EXPECT_FALSE(viewport.GetIsTopAnchored());
    EXPECT_TRUE(viewport.GetDrawsBackground());
    EXPECT_EQ(viewport.GetMinimumWidth(), -1);
    EXPECT_EQ(viewport.GetMaximumHeight(), -1);
    EXPECT_EQ(viewport.GetOwnColor(0), *skin.GetColor(kSkinGeneral, kSkinDefault, kSkinBody));
    EXPECT_EQ(viewport.GetOwnColor(1), *skin.GetColor(kSkinGeneral, kSkinDefault, kSkinBorder));
    EXPECT_EQ(viewport.GetOwnColor(2), *skin.GetColor(kSkinGeneral, kSkinInactive, kSkinBody));
    EXPECT_EQ(viewport.GetOwnColor(3), *skin.GetColor(kSkinGeneral, kSkinInactive, kSkinBorder));
    EXPECT_EQ(viewport.GetOwnColor(4), ColorClass());
}

TEST_F(ViewportTest, OwnsUpToAThousandChildren)
{
    auto* viewport = new ViewportClass();
    EXPECT_EQ(viewport->AddChild(nullptr), -1);
    for (int i = 0; i < ViewportClass::kMaxChildren; ++i)
        ASSERT_EQ(viewport->AddChild(new Probe()), i);
    EXPECT_EQ(viewport->GetNumChildren(), 1000);
    EXPECT_EQ(viewport->GetChild(999)->GetParent(), viewport);
    EXPECT_EQ(viewport->GetChild(1000), nullptr);
    EXPECT_EQ(viewport->GetChild(-1), nullptr);

    EXPECT_EQ(viewport->AddChild(new Probe()), -1);
    EXPECT_EQ(gProbesDeleted, 1) << "the refused child is not leaked";
    EXPECT_EQ(viewport->GetNumChildren(), 1000);

    delete viewport;
    EXPECT_EQ(gProbesDeleted, 1001);
}

TEST_F(ViewportTest, NestedTreeFollowsAWindowResizeByItsModes)
{
    // A window filling the root; in it a title bar at the top, a status line at the bottom, a
    // fixed panel hanging from the top, and a body that grows with the window.
    auto* window = Add(root, new ViewportClass(), 0, 0, 800, 600, 1, 7);
    auto* title = Add(window, new ObjectClass(), 0, 570, 800, 30, 2, 6);
    auto* status = Add(window, new ObjectClass(), 0, 0, 800, 20, 1, 4);
    auto* panel = Add(window, new ViewportClass(), 600, 370, 200, 200, 2, 4);
    auto* inPanel = Add(panel, new ObjectClass(), 10, 150, 180, 40, 2, 7);
    auto* body = Add(window, new ViewportClass(), 0, 20, 600, 550, 1, 7);
    auto* list = Add(body, new ObjectClass(), 5, 5, 590, 500, 1, 7);
    auto* heading = Add(body, new ObjectClass(), 5, 520, 100, 20, 2, 4);

    root->MoveByResizeMode(10, 20);

    EXPECT_EQ(RectOf(root), (Rect{0, 0, 810, 620}));
    EXPECT_EQ(RectOf(window), (Rect{0, 0, 810, 620}));
    EXPECT_EQ(RectOf(title), (Rect{0, 590, 810, 30})) << "modes 2 and 6: moves up and widens";
    EXPECT_EQ(RectOf(status), (Rect{0, 0, 800, 20})) << "modes 1 and 4: unchanged";
    EXPECT_EQ(RectOf(panel), (Rect{600, 390, 200, 200}));
    EXPECT_EQ(RectOf(inPanel), (Rect{10, 150, 180, 40})) << "a panel that does not grow shields its children";
    EXPECT_EQ(RectOf(body), (Rect{0, 20, 610, 570}));
    EXPECT_EQ(RectOf(list), (Rect{5, 5, 600, 520}));
    EXPECT_EQ(RectOf(heading), (Rect{5, 540, 100, 20}));
    EXPECT_EQ(heading->GetScreenY(), 560) << "still 40 below the window's top";

    // Shrinking back restores every rectangle.
    root->MoveByResizeMode(-10, -20);
    EXPECT_EQ(RectOf(title), (Rect{0, 570, 800, 30}));
    EXPECT_EQ(RectOf(list), (Rect{5, 5, 590, 500}));
    EXPECT_EQ(RectOf(heading), (Rect{5, 520, 100, 20}));
}

TEST_F(ViewportTest, EdgeMovesResizeOrMoveTheChildrenByTheirFlags)
{
    struct Case
    {
        int edge;
        Rect widthFollows, heightFollows, topAnchored, anchoredAndFollowing, fixed;
    } cases[] = {
        // Children start at (10, 50, 100, 40); dx 7, dy 15.
        {0, {10, 50, 107, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}},
        {1, {10, 50, 93, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}},
        {2, {10, 50, 100, 40}, {10, 50, 100, 25}, {10, 35, 100, 40}, {10, 35, 100, 40}, {10, 50, 100, 40}},
        {3, {10, 50, 100, 40}, {10, 50, 100, 55}, {10, 65, 100, 40}, {10, 65, 100, 40}, {10, 50, 100, 40}},
        {4, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}, {10, 50, 100, 40}},
    };
    for (const Case& c : cases) {
        ViewportClass window;
        auto* widthFollows = Add(&window, new ObjectClass(), 10, 50, 100, 40, 1, 6);
        auto* heightFollows = Add(&window, new ObjectClass(), 10, 50, 100, 40, 1, 5);
        auto* topAnchored = Add(&window, new ObjectClass(), 10, 50, 100, 40, 2, 4);
        auto* both = Add(&window, new ObjectClass(), 10, 50, 100, 40, 2, 5);
        auto* fixed = Add(&window, new ObjectClass(), 10, 50, 100, 40, 1, 4);
        window.LayoutChildren(7, 15, c.edge);
        EXPECT_EQ(RectOf(widthFollows), c.widthFollows) << "edge " << c.edge;
        EXPECT_EQ(RectOf(heightFollows), c.heightFollows) << "edge " << c.edge;
        EXPECT_EQ(RectOf(topAnchored), c.topAnchored) << "edge " << c.edge;
        EXPECT_EQ(RectOf(both), c.anchoredAndFollowing) << "edge " << c.edge;
        EXPECT_EQ(RectOf(fixed), c.fixed) << "edge " << c.edge;
    }
}

TEST_F(ViewportTest, EdgeMovesReachOnlyTheInsideOfChildrenThatChangedSize)
{
    ViewportClass window;
    auto* growing = Add(&window, new ViewportClass(), 0, 0, 300, 200, 1, 7);
    auto* inGrowing = Add(growing, new ObjectClass(), 0, 0, 300, 100, 2, 7);
    auto* fixedPanel = Add(&window, new ViewportClass(), 0, 0, 100, 100, 1, 4);
    auto* inFixed = Add(fixedPanel, new ObjectClass(), 0, 0, 100, 50, 2, 7);
    auto* hanging = Add(&window, new ViewportClass(), 0, 100, 100, 100, 2, 4);
    auto* inHanging = Add(hanging, new ObjectClass(), 0, 60, 100, 40, 2, 7);

    window.LayoutChildren(20, 0, 0);
    EXPECT_EQ(growing->GetWidth(), 320);
    EXPECT_EQ(inGrowing->GetWidth(), 320) << "the grown panel lays out its own children";
    EXPECT_EQ(inFixed->GetWidth(), 100) << "a panel that kept its width keeps its inside";

    // The upper edge rises by 15: the hanging panel moves up with it, its inside stays put in it.
    window.LayoutChildren(0, 15, 3);
    EXPECT_EQ(growing->GetHeight(), 215);
    EXPECT_EQ(inGrowing->GetY(), 15);
    EXPECT_EQ(hanging->GetY(), 115);
    EXPECT_EQ(inHanging->GetY(), 60);
    EXPECT_EQ(inHanging->GetScreenY(), 175) << "moved once, with its panel";
}

TEST_F(ViewportTest, HeightKeepingTopsMovesTheChildrenAboveTheLowerEdge)
{
    ViewportClass panel;
    panel.Setup(nullptr, 0, 0, 200, 300);
    auto* high = Add(&panel, new ObjectClass(), 0, 250, 50, 20);
    auto* low = Add(&panel, new ObjectClass(), 0, 0, 50, 20);
    auto* loose = Add(&panel, new ObjectClass(), 0, 100, 50, 20);
    high->SetKeepsTopDistance(true);
    low->SetKeepsTopDistance(true);
    loose->SetKeepsTopDistance(false);

    panel.SetHeightKeepingTops(400);
    EXPECT_EQ(panel.GetHeight(), 400);
    EXPECT_EQ(high->GetY(), 350);
    EXPECT_EQ(low->GetY(), 0);
    EXPECT_EQ(loose->GetY(), 100);
}

TEST_F(ViewportTest, ContainsPointUsesTheOwnRectangleWithEdges)
{
    auto* window = Add(root, new ViewportClass(), 100, 50, 200, 100);
    EXPECT_TRUE(window->ContainsPoint(100, 50));
    EXPECT_TRUE(window->ContainsPoint(300, 150));
    EXPECT_FALSE(window->ContainsPoint(301, 150));
    EXPECT_FALSE(window->ContainsPoint(99, 60));
    window->SetIsVisible(false);
    EXPECT_FALSE(window->ContainsPoint(150, 100));
}

TEST_F(ViewportTest, GameScreenOnlyViewportIsHiddenAndDeafOffTheTable)
{
    auto* panel = Add(root, new ViewportClass(), 0, 0, 800, 600);
    auto* probe = Add(panel, new Probe(), 0, 0, 100, 100);
    panel->SetGameScreenOnly(true);

    gState->SetCurrentScreen(kDeckEditorView);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->GetIsVisibleFlag());
    SendEveryInput();
    EXPECT_EQ(probe->Inputs(), 0);

    gState->SetCurrentScreen(kGameTableView);
    EXPECT_TRUE(panel->IsVisible());
    SendEveryInput();
    EXPECT_EQ(probe->Inputs(), 6);

    panel->SetIsEnabled(false);
    SendEveryInput();
    EXPECT_EQ(probe->Inputs(), 6) << "a disabled viewport passes nothing on";
}

TEST_F(ViewportTest, OpenFocusAndSelectionClearThroughTheTree)
{
    auto* window = Add(root, new ViewportClass(), 0, 0, 800, 600);
    auto* menu = Add(window, new ObjectClass(), 0, 0, 10, 10);
    auto* list = Add(root, new Probe(), 0, 0, 10, 10);

    root->SetIsOpen(true);
    EXPECT_FALSE(root->GetIsOpen()) << "the own flag is not consulted";
    menu->SetIsOpen(true);
    EXPECT_TRUE(window->GetIsOpen());
    EXPECT_TRUE(root->GetIsOpen());
    root->ClearOpen();
    EXPECT_FALSE(menu->GetIsOpen());
    EXPECT_FALSE(root->GetIsOpen());

    window->SetHasFocus(true);
    menu->SetHasFocus(true);
    root->ClearFocus();
    EXPECT_FALSE(window->GetHasFocus());
    EXPECT_FALSE(menu->GetHasFocus());

    window->SetSelectedIndex(2);
    menu->SetSelectedIndex(4);
    root->ClearSelectedIndex();
    EXPECT_EQ(window->GetSelectedIndex(), -1);
    EXPECT_EQ(menu->GetSelectedIndex(), -1);

    root->ClearListSelection();
    EXPECT_EQ(list->listClears, 1);

    root->OnResize(3, 4);
    ASSERT_EQ(list->resizes.size(), 1u);
    EXPECT_EQ(list->resizes[0], std::make_pair(3, 4));
}

TEST_F(ViewportTest, HoverAndTooltipsFollowThePointer)
{
    auto* window = Add(root, new ViewportClass(), 100, 100, 200, 200);
    auto* button = Add(window, new ObjectClass(), 10, 10, 50, 20);
    button->SetName("Ends your turn");
    button->SetIsMouseOver(true);
    EXPECT_TRUE(root->HasHelpTextAndMouseOver());

    root->OnMouseMotion(150, 150);
    EXPECT_TRUE(window->GetIsMouseOver());
    EXPECT_TRUE(GetNeedsRedraw()) << "the hover changed";
    ClearNeedsRedraw();
    root->OnMouseMotion(151, 150);
    EXPECT_FALSE(GetNeedsRedraw()) << "no change, no redraw";
    EXPECT_TRUE(button->GetIsMouseOver()) << "the base widget keeps its own hover";

    // A drag outside updates the flag but leaves the children alone; a motion clears them.
    root->OnMouseDrag(50, 50);
    EXPECT_FALSE(window->GetIsMouseOver());
    EXPECT_TRUE(button->GetIsMouseOver());
    root->OnMouseMotion(50, 50);
    EXPECT_FALSE(button->GetIsMouseOver());
    EXPECT_FALSE(root->HasHelpTextAndMouseOver());

    root->OnMouseButton(Press(), 300, 300);
    EXPECT_TRUE(window->GetIsMouseOver()) << "the corner is inside";

    window->SetIsMouseOver(true);
    button->SetIsMouseOver(true);
    window->ClearMouseOver();
    EXPECT_TRUE(window->GetIsMouseOver()) << "clearing reaches only the children";
    EXPECT_FALSE(button->GetIsMouseOver());
}

TEST_F(ViewportTest, OpenListLetsOnlyContainersAndMenusHearTheMouse)
{
    auto* button = Add(root, new Probe(), 0, 0, 50, 20);
    auto* menu = Add(root, new Probe(), 0, 0, 50, 20);
    menu->SetIsMenu(true);
    auto* panel = Add(root, new ViewportClass(), 0, 0, 400, 400);
    auto* inPanel = Add(panel, new Probe(), 0, 0, 50, 20);

    // During a drag that began while a list was open.
    gState->SetIsMouseDown(true);
    root->OnMouseMotion(10, 10);
    root->OnMouseDrag(10, 10);
    root->OnKeyDown(Key(), 10, 10);
    root->OnSpecialKey(Key(), 10, 10);
    root->OnMouseWheel(Press(), 10, 10);
    EXPECT_EQ(button->Inputs(), 0);
    EXPECT_EQ(inPanel->Inputs(), 0) << "the nested viewport hears it, its plain child does not";
    EXPECT_EQ(menu->Inputs(), 5);
    EXPECT_TRUE(panel->GetIsMouseOver());
    root->OnMouseButton(Press(), 10, 10);
    EXPECT_EQ(button->buttons, 1) << "buttons are gated by an open window, not by the drag";

    gState->SetIsMouseDown(false);
    menu->SetIsOpen(true);
    root->OnMouseButton(Press(), 10, 10);
    EXPECT_EQ(button->buttons, 1);
    EXPECT_EQ(inPanel->buttons, 1) << "while a window is open only containers and menus, at every level";
    EXPECT_EQ(menu->buttons, 2);
    root->OnMouseMotion(10, 10);
    EXPECT_EQ(button->motions, 1);
}

TEST_F(ViewportTest, LanguageFileListsTheTreesTextsWithoutSecrets)
{
    root->SetText("Main window");
    auto* window = Add(root, new ViewportClass(), 0, 0, 800, 600);
    Add(window, new ObjectClass(), 0, 0, 10, 10)->SetText("Play");
    Add(window, new ObjectClass(), 0, 0, 10, 10)->SetText("PLAY");
    Add(window, new ObjectClass(), 0, 0, 10, 10);
    auto* password = Add(window, new ObjectClass(), 0, 0, 10, 10);
    password->SetText("hunter2");
    password->SetIsTextSecret(true);
    auto* nested = Add(window, new ViewportClass(), 0, 0, 10, 10);
    Add(nested, new ObjectClass(), 0, 0, 10, 10)->SetText("Quit");
    Add(root, new ObjectClass(), 0, 0, 10, 10)->SetText("Deck Editor");

    ASSERT_TRUE(WriteLanguageFile(root));
    std::string expected = "\nPlay\t\nQuit\t\nDeck Editor\t";
    expected.push_back('\0');
    EXPECT_EQ(folder.ReadFile("LanguageTranslation.txt"), expected);

    EXPECT_EQ(CollectLanguageTexts(nullptr), "");
    ASSERT_TRUE(WriteLanguageFile(nullptr));
    EXPECT_EQ(folder.ReadFile("LanguageTranslation.txt"), std::string(1, '\0'));
}

// Drawing on a real OpenGL window: which origin each child draws at, and how a disabled viewport
// draws its children.
class ViewportDrawTest : public ViewportTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(800, 600)) << SDL_GetError();
    }

    void TearDown() override { CloseDrawTestWindow(); }
};

TEST_F(ViewportDrawTest, EachChildDrawsAtItsViewportsOriginAndOverlaysAtTheWindows)
{
    auto* window = Add(root, new ViewportClass(), 100, 50, 400, 300);
    auto* inner = Add(window, new ViewportClass(), 20, 30, 100, 100);
    auto* deep = Add(inner, new Probe(), 0, 0, 10, 10);
    auto* afterInner = Add(window, new Probe(), 0, 0, 10, 10);
    auto* onRoot = Add(root, new Probe(), 0, 0, 10, 10);

    root->Draw();
    ASSERT_EQ(deep->drawOrigins.size(), 1u);
    EXPECT_EQ(deep->drawOrigins[0], std::make_pair(120, 80));
    ASSERT_EQ(afterInner->drawOrigins.size(), 1u);
    EXPECT_EQ(afterInner->drawOrigins[0], std::make_pair(100, 50)) << "set again after the nested viewport";
    ASSERT_EQ(onRoot->drawOrigins.size(), 1u);
    EXPECT_EQ(onRoot->drawOrigins[0], std::make_pair(0, 0));

    root->DrawOverlay();
    ASSERT_EQ(deep->overlayOrigins.size(), 1u);
    EXPECT_EQ(deep->overlayOrigins[0], std::make_pair(0, 0));
}

TEST_F(ViewportDrawTest, DisabledViewportDrawsItsChildrenInactiveAndEmptyOneNothing)
{
    auto* window = Add(root, new ViewportClass(), 0, 0, 400, 300);
    auto* probe = Add(window, new Probe(), 0, 0, 10, 10);
    auto* disabledProbe = Add(window, new Probe(), 0, 0, 10, 10);
    disabledProbe->SetIsEnabled(false);

    window->SetIsEnabled(false);
    root->Draw();
    window->SetIsEnabled(true);
    root->Draw();
    EXPECT_EQ(probe->drawnEnabled, (std::vector<bool>{false, true}));
    EXPECT_EQ(disabledProbe->drawnEnabled, (std::vector<bool>{false, false}));
    EXPECT_TRUE(probe->GetIsEnabled()) << "enabled again after drawing";

    window->SetWidth(0);
    root->Draw();
    root->DrawOverlay();
    EXPECT_EQ(probe->drawnEnabled.size(), 2u) << "a viewport of width 0 draws no children";
    EXPECT_TRUE(probe->overlayOrigins.empty());

    window->SetWidth(400);
    window->SetGameScreenOnly(true);
    gState->SetCurrentScreen(kLobbyView);
    root->Draw();
    EXPECT_EQ(probe->drawnEnabled.size(), 2u) << "hidden off the game table";
}

// ---- Backgrounds under what paints over them ----
// A panel leaves its fill out where its shown children paint, and a list where its columns do;
// the window's pixels come out as with every background painted in full.

std::set<std::pair<int, int>> PixelsOfRects(const std::vector<PixelRect>& rects)
{
    std::set<std::pair<int, int>> pixels;
    for (const PixelRect& r : rects)
        for (int x = r.x; x < r.x + r.width; ++x)
            for (int y = r.y; y < r.y + r.height; ++y)
                pixels.insert({x, y});
    return pixels;
}

TEST(PixelRect, SubtractionLeavesDisjointPiecesHoldingExactlyTheRest)
{
    const PixelRect area = {2, 3, 10, 8};
    struct Case
    {
        const char* name;
        std::vector<PixelRect> covers;
    } cases[] = {
        {"nothing", {}},
        {"a hole in the middle", {{5, 6, 3, 2}}},
        {"the whole area and more", {{0, 0, 20, 20}}},
        {"across the left edge", {{0, 4, 4, 3}}},
        {"a band right through", {{6, -5, 2, 30}}},
        {"beside it, touching", {{12, 3, 4, 8}}},
        {"empty", {{4, 4, 0, 5}, {4, 4, 5, -1}}},
        {"overlapping covers that tile it", {{2, 3, 6, 8}, {5, 3, 7, 5}, {7, 7, 5, 4}}},
    };
    for (const Case& c : cases) {
        std::vector<PixelRect> pieces = {area};
        for (const PixelRect& cover : c.covers)
            SubtractPixelRect(pieces, cover);
        std::set<std::pair<int, int>> expected = PixelsOfRects({area});
        for (const auto& pixel : PixelsOfRects(c.covers))
            expected.erase(pixel);
        EXPECT_EQ(PixelsOfRects(pieces), expected) << c.name;
        size_t total = 0;
        for (const PixelRect& piece : pieces) {
            EXPECT_FALSE(piece.IsEmpty()) << c.name;
            total += static_cast<size_t>(piece.width) * static_cast<size_t>(piece.height);
        }
        EXPECT_EQ(total, expected.size()) << c.name << ": the pieces overlap";
    }
}

constexpr int kCoverWidth = 400;
constexpr int kCoverHeight = 300;
// Where the panel under test lies in the window.
constexpr PixelRect kCoverPanel = {40, 30, 320, 240};

template <typename Widget>
Widget* PlaceCovering(ViewportClass* parent, Widget* child, int x, int y, int width, int height)
{
    parent->AddChild(child);
    child->PlaceInParent(parent, x, y, width, height);
    return child;
}

// A window on the test display with a root viewport of its size and, on it, panels in a colour of
// their own; the frame is cleared to a colour no widget paints.
class CoveredBackgroundTest : public WidgetWorldTest<>
{
protected:
    CoveredBackgroundTest() : WidgetWorldTest<>(kCoverWidth, kCoverHeight) {}

    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenProjectedDrawTestWindow(kCoverWidth, kCoverHeight)) << SDL_GetError();
    }

    // A new panel in place of the last, which is hidden, and its empty twin, hidden too.
    void NewPanel()
    {
        if (panel != nullptr)
            panel->SetIsVisible(false);
        ColorClass green;
        green.SetRGB(0.1f, 0.6f, 0.2f);
        for (ViewportClass** made : {&emptyTwin, &panel}) {
            *made = PlaceCovering(root, new ViewportClass(), kCoverPanel.x, kCoverPanel.y, kCoverPanel.width,
                                  kCoverPanel.height);
            (*made)->SetUsesOwnColors(true);
            (*made)->SetOwnColor(0, green);
        }
        emptyTwin->SetIsVisible(false);
    }

    void TearDown() override
    {
        EndWorld();
        CloseDrawTestWindow();
    }

    // The window's pixels after draw, drawn through the program's batch on the clear colour.
    static std::vector<unsigned char> Frame(const std::function<void()>& draw)
    {
        DrawFrameOn(kCoverWidth, kCoverHeight, 1.0f, 0.0f, 1.0f, draw);
        return ReadBackPixels(kCoverWidth, kCoverHeight);
    }

    // The frame as it was with the panel's background painted in full: the window with the
    // panel's empty twin in its place, then as it is drawn, over it.
    std::vector<unsigned char> FrameWithFullBackground()
    {
        return Frame([&] {
            emptyTwin->SetIsVisible(true);
            panel->SetIsVisible(false);
            root->Draw();
            emptyTwin->SetIsVisible(false);
            panel->SetIsVisible(true);
            // The tree leaves the viewport at the widget it drew last.
            SetDrawViewport(0, 0, kCoverWidth, kCoverHeight);
            root->Draw();
        });
    }

    // How many window pixels differ between two frames.
    static int Differences(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
    {
        int count = 0;
        for (size_t i = 0; i + 2 < a.size() && a.size() == b.size(); i += 3)
            count += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] ? 1 : 0;
        return a.size() == b.size() ? count : -1;
    }

    // Fragments that reach the window while draw draws, counted by OpenGL.
    static GLuint FragmentsDrawn(const std::function<void()>& draw)
    {
        return FragmentsCounted([&](const std::function<void()>& begin, const std::function<void()>& end) {
            Frame([&] {
                begin();
                draw();
                FlushDrawBatch();
                end();
            });
        });
    }

    // Fragments counted between begin and end, which frame calls in turn.
    static GLuint FragmentsCounted(
        const std::function<void(const std::function<void()>& begin, const std::function<void()>& end)>& frame)
    {
        auto genQueries = reinterpret_cast<PFNGLGENQUERIESPROC>(SDL_GL_GetProcAddress("glGenQueries"));
        auto beginQuery = reinterpret_cast<PFNGLBEGINQUERYPROC>(SDL_GL_GetProcAddress("glBeginQuery"));
        auto endQuery = reinterpret_cast<PFNGLENDQUERYPROC>(SDL_GL_GetProcAddress("glEndQuery"));
        auto getResult = reinterpret_cast<PFNGLGETQUERYOBJECTUIVPROC>(SDL_GL_GetProcAddress("glGetQueryObjectuiv"));
        auto deleteQueries = reinterpret_cast<PFNGLDELETEQUERIESPROC>(SDL_GL_GetProcAddress("glDeleteQueries"));
        if (genQueries == nullptr || beginQuery == nullptr || endQuery == nullptr || getResult == nullptr ||
            deleteQueries == nullptr)
            return 0;
        GLuint query = 0;
        genQueries(1, &query);
        frame([&] { beginQuery(GL_SAMPLES_PASSED, query); }, [&] { endQuery(GL_SAMPLES_PASSED); });
        GLuint fragments = 0;
        getResult(query, GL_QUERY_RESULT, &fragments);
        deleteQueries(1, &query);
        return fragments;
    }

    ViewportClass* panel = nullptr;
    ViewportClass* emptyTwin = nullptr;
};

// A panel's children as one case of the cover tests builds them.
struct CoverCase
{
    const char* name;
    std::function<void(ViewportClass*)> build;
};

// Two boxes that fill the whole panel between them.
void TileWithTwoBoxes(ViewportClass* panel)
{
    PlaceCovering(panel, new BoxClass(), 0, 0, 320, 120);
    PlaceCovering(panel, new BoxClass(), 0, 120, 320, 120);
}

// A scroll bar on panel beside target.
ScrollBarClass* AddScrollBar(ViewportClass* panel, int placement, ObjectClass* target)
{
    auto* bar = new ScrollBarClass();
    bar->Setup(panel, placement, target);
    panel->AddChild(bar);
    return bar;
}

// A log as the lobby server's view lays it out: the field, its scroll bar to the right and the
// chat input below, which tile the panel but for the input's last column.
void LayOutLogWithInput(ViewportClass* panel)
{
    auto* field = PlaceCovering(panel, new TextFieldClass(), 0, 14, 308, 226);
    for (int i = 0; i < 40; ++i)
        field->AddLine("a line long enough to scroll");
    AddScrollBar(panel, ScrollBarClass::kVertical, field);
    PlaceCovering(panel, new TextInputClass(), 0, 0, 319, 14);
}

// Each tree is drawn once as the program draws it, before anything else, then with the panel's
// background painted in full first: the two frames must not differ by one pixel.
TEST_F(CoveredBackgroundTest, WhatPaintsOverThePanelLeavesTheSamePixelsAsAFullBackground)
{
    const CoverCase cases[] = {
        {"boxes that tile it", TileWithTwoBoxes},
        {"a text field with edges around it under a header",
         [](ViewportClass* p) {
             PlaceCovering(p, new TextFieldClass(), 2, 18, 300, 200)->AddLine("a line");
             PlaceCovering(p, new BoxClass(), 0, 226, 320, 14);
         }},
        {"a text field without its background",
         [](ViewportClass* p) { PlaceCovering(p, new TextFieldClass(), 10, 10, 300, 200)->SetDrawsBackground(false); }},
        {"a hidden box",
         [](ViewportClass* p) { PlaceCovering(p, new BoxClass(), 10, 10, 300, 200)->SetIsVisible(false); }},
        {"a box reaching out of the window",
         [](ViewportClass* p) { PlaceCovering(p, new BoxClass(), 200, 100, 300, 300); }},
        {"a box in an inner panel without a background, reaching left of and below its origin",
         [](ViewportClass* p) {
             auto* inner = PlaceCovering(p, new ViewportClass(), 100, 80, 100, 100);
             inner->SetDrawsBackground(false);
             PlaceCovering(inner, new BoxClass(), -60, -50, 120, 120);
         }},
        {"an inner panel with margins, which paints only their band",
         [](ViewportClass* p) { PlaceCovering(p, new ViewportClass(), 20, 20, 200, 150)->SetMargins(8, 8, 8, 8); }},
        {"a disabled inner panel with margins, which paints its whole box",
         [](ViewportClass* p) {
             auto* inner = PlaceCovering(p, new ViewportClass(), 20, 20, 200, 150);
             inner->SetMargins(8, 8, 8, 8);
             inner->SetIsEnabled(false);
         }},
        {"an inner panel whose own background a text field covers in part",
         [](ViewportClass* p) {
             auto* inner = PlaceCovering(p, new ViewportClass(), 0, 0, 320, 240);
             PlaceCovering(inner, new TextFieldClass(), 30, 30, 200, 100);
         }},
        {"two panels and the resize bar between them, its first panel narrowed since it was placed",
         [](ViewportClass* p) {
             auto* left = PlaceCovering(p, new ViewportClass(), 0, 0, 100, 240);
             auto* right = PlaceCovering(p, new ViewportClass(), 200, 0, 120, 240);
             auto* bar = new ResizeBarClass();
             bar->Setup(p, left, right, 1, false);
             p->AddChild(bar);
             left->SetWidth(60);
         }},
        {"a log with its scroll bar and the input under it", LayOutLogWithInput},
        {"a list with a scroll bar under it",
         [](ViewportClass* p) {
             auto* list = PlaceCovering(p, new SpreadSheetClass(), 10, 40, 300, 150);
             list->AddColumn("One");
             AddScrollBar(p, ScrollBarClass::kHorizontal, list);
         }},
        {"a scroll bar beside a hidden field",
         [](ViewportClass* p) {
             auto* field = PlaceCovering(p, new TextFieldClass(), 10, 10, 200, 100);
             AddScrollBar(p, ScrollBarClass::kVertical, field);
             field->SetIsVisible(false);
         }},
        {"a scroll bar whose field lies in another panel",
         [](ViewportClass* p) {
             auto* inner = PlaceCovering(p, new ViewportClass(), 100, 50, 150, 150);
             auto* field = PlaceCovering(inner, new TextFieldClass(), 10, 10, 100, 100);
             AddScrollBar(p, ScrollBarClass::kVertical, field);
         }},
        {"a text input as wide as its panel, which it does not draw",
         [](ViewportClass* p) { PlaceCovering(p, new TextInputClass(), 0, 100, 320, 14); }},
        {"a list with its header",
         [](ViewportClass* p) {
             auto* list = PlaceCovering(p, new SpreadSheetClass(), 10, 10, 300, 180);
             list->AddColumn("One");
             list->AddColumn("Two");
             list->SetEqualColumnWidths();
             list->InsertRow(0, MakeRow(1, {"a", "b"}));
         }},
    };
    for (const CoverCase& c : cases) {
        NewPanel();
        c.build(panel);
        const std::vector<unsigned char> drawn = Frame([&] { root->Draw(); });
        EXPECT_EQ(Differences(drawn, FrameWithFullBackground()), 0) << c.name;
    }
}

// The fill that a software renderer pays for: about one layer over the window, though the panel
// lies under what covers it and the window's background under the panel.
TEST_F(CoveredBackgroundTest, CoveredFillIsNotPainted)
{
    const CoverCase cases[] = {
        {"boxes that tile the panel", TileWithTwoBoxes},
        {"a list under its header",
         [](ViewportClass* p) {
             auto* list = PlaceCovering(p, new SpreadSheetClass(), 0, 0, 320, 240 - 14);
             list->AddColumn("One");
             list->AddColumn("Two");
             list->AddColumn("Three");
             list->SetEqualColumnWidths();
         }},
    };
    for (const CoverCase& c : cases) {
        NewPanel();
        c.build(panel);
        const GLuint fragments = FragmentsDrawn([&] { root->Draw(); });
        EXPECT_GT(fragments, static_cast<GLuint>(kCoverWidth * kCoverHeight)) << c.name;
        EXPECT_LT(fragments, static_cast<GLuint>(kCoverWidth * kCoverHeight * 11 / 10)) << c.name;
    }
}

// Where children tile a panel, its background paints no more than its outline (about one pixel
// per side's pixel), and a field or input paints its box and its outline once.
TEST_F(CoveredBackgroundTest, CoveredBackgroundAndOutlinesArePaintedOnce)
{
    NewPanel();
    LayOutLogWithInput(panel);
    // Nothing else paints where the panel's background would show.
    root->SetDrawsBackground(false);
    panel->SetDrawsBackground(false);
    const GLuint children = FragmentsDrawn([&] { root->Draw(); });
    panel->SetDrawsBackground(true);
    const GLuint withBackground = FragmentsDrawn([&] { root->Draw(); });
    EXPECT_LE(withBackground - children, static_cast<GLuint>(2 * (kCoverPanel.width + kCoverPanel.height) + 16));

    const int width = 200;
    const int height = 100;
    const GLuint boxAndOutline = static_cast<GLuint>(width * height + 2 * (width + height) + 8);
    TextFieldClass field;
    field.Setup(nullptr, 20, 20, width, height);
    EXPECT_LE(FragmentsDrawn([&] { field.Draw(); }), boxAndOutline) << "a text field";
    TextInputClass input;
    input.Setup(nullptr, 20, 20, width, height);
    EXPECT_LE(FragmentsDrawn([&] { input.Draw(); }), boxAndOutline) << "a text input";
}

// ---- The frame's clear in a text field's colour ----
// Where the window's tree paints every pixel, the frame is cleared in its largest text field's
// body colour and the field leaves its fill out, unless something drawn before it reached its box.

// Red over a rectangle of its parent's pixels, drawn with OpenGL calls of its own, as the table
// and pictures draw.
class ForeignSquare : public ObjectClass
{
public:
    void Draw() override
    {
        FlushDrawBatch();
        glColor3f(1.0f, 0.0f, 0.0f);
        glBegin(GL_QUADS);
        glVertex2i(GetX(), GetY());
        glVertex2i(GetX() + GetWidth(), GetY());
        glVertex2i(GetX() + GetWidth(), GetY() + GetHeight());
        glVertex2i(GetX(), GetY() + GetHeight());
        glEnd();
    }
};

// A red rectangle over its box, drawn through the batch.
class RedStrip : public ObjectClass
{
public:
    void Draw() override { DrawFilledRect(GetX(), GetY(), GetWidth(), GetHeight(), 1.0f, 0.0f, 0.0f); }
};

// A red box on p at (x, y, width, height), drawn before what is added after it.
void AddRedBox(ViewportClass* p, int x, int y, int width, int height)
{
    ColorClass red;
    red.SetRGB(1.0f, 0.0f, 0.0f);
    auto* box = PlaceCovering(p, new BoxClass(), x, y, width, height);
    box->SetUsesOwnColors(true);
    box->SetOwnColor(0, red);
}

// A log as the lobby server's window lays it out: two pixels in from its panel's left and lower
// edges (an outline there may light the column or row inside), its top at the panel's top.
constexpr PixelRect kLogOnPanel = {2, 16, 306, 224};

void LayOutServerLog(ViewportClass* panel)
{
    auto* field =
        PlaceCovering(panel, new TextFieldClass(), kLogOnPanel.x, kLogOnPanel.y, kLogOnPanel.width, kLogOnPanel.height);
    for (int i = 0; i < 40; ++i)
        field->AddLine("a line long enough to scroll");
    AddScrollBar(panel, ScrollBarClass::kVertical, field);
    PlaceCovering(panel, new TextInputClass(), 0, 0, 319, 14);
}

TEST_F(CoveredBackgroundTest, FrameClearedInTheLogsColourLeavesItsFillOutWhereNothingReachedIt)
{
    struct ClearCase
    {
        const char* name;
        std::function<void(ViewportClass*)> build;
        bool isWindowPainted;
        bool isFillLeftOut;
    };
    const ClearCase cases[] = {
        {"the server's log, its scroll bar and input", LayOutServerLog, true, true},
        {"red along the log's top row and right column, which its outline paints again",
         [](ViewportClass* p) {
             const PixelRect& log = kLogOnPanel;
             PlaceCovering(p, new RedStrip(), log.x, log.y + log.height - 1, log.width, 1);
             PlaceCovering(p, new RedStrip(), log.x + log.width - 1, log.y, 1, log.height);
             LayOutServerLog(p);
         },
         true, true},
        {"a box over a corner of the log, drawn before it",
         [](ViewportClass* p) {
             AddRedBox(p, 290, 0, 30, 30);
             LayOutServerLog(p);
         },
         true, false},
        {"red on the log's left column, drawn before it",
         [](ViewportClass* p) {
             PlaceCovering(p, new RedStrip(), kLogOnPanel.x, kLogOnPanel.y, 1, kLogOnPanel.height);
             LayOutServerLog(p);
         },
         true, false},
        {"OpenGL calls of its own inside the log, before it",
         [](ViewportClass* p) {
             PlaceCovering(p, new ForeignSquare(), 100, 100, 20, 20);
             LayOutServerLog(p);
         },
         true, false},
        {"OpenGL calls of its own after the log",
         [](ViewportClass* p) {
             LayOutServerLog(p);
             PlaceCovering(p, new ForeignSquare(), 100, 100, 20, 20);
         },
         true, true},
        {"a window whose tree leaves pixels unpainted", LayOutServerLog, false, false},
    };
    const int logArea = kLogOnPanel.width * kLogOnPanel.height;
    for (const ClearCase& c : cases) {
        NewPanel();
        c.build(panel);
        root->SetDrawsBackground(c.isWindowPainted);
        DrawFrame();
        // As drawn before the clear took the log's colour: every fill over black.
        DrawFrameOnBlack(kCoverWidth, kCoverHeight, [&] { root->Draw(); });
        const std::vector<unsigned char> filled = ReadBackPixels(kCoverWidth, kCoverHeight);
        const GLuint filledFragments = FragmentsDrawn([&] { root->Draw(); });
        const GLuint fragments =
            FragmentsCounted([](const std::function<void()>& begin, const std::function<void()>& end) {
                begin();
                DrawFrame();
                end();
            });
        glFinish();
        EXPECT_EQ(Differences(ReadBackPixels(kCoverWidth, kCoverHeight), filled), 0) << c.name;
        if (c.isFillLeftOut)
            EXPECT_LT(fragments + static_cast<GLuint>(logArea * 9 / 10), filledFragments) << c.name;
        else
            EXPECT_GE(fragments + 16, filledFragments) << c.name;
    }
}

}  // namespace
