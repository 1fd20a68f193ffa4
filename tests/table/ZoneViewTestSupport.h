// The two zone viewers of a two-player game, in a panel that sits 20 pixels in from the window's
// left edge, over the table view of TableTest: the zone viewer (horizontal) shows player 1's zone
// 2, which everybody sees, the right-area viewer (vertical) his zone 1, seen by him alone. Zone 0
// is hidden from everybody. Without a card back image a card's slot is 50 pixels along the strip.
#pragma once

#include "TableTestSupport.h"

#include "core/LoopClock.h"
#include "game/Decks.h"
#include "table/ZoneView.h"

#include "support/TestWidgets.h"

template <typename Base>
class ZoneViewFixture : public Base
{
protected:
    // Window rectangles of the two viewers.
    static constexpr int kBottomLeft = 30, kBottomBottom = 10, kBottomWidth = 300, kBottomHeight = 80;
    static constexpr int kRightLeft = 340, kRightBottom = 10, kRightWidth = 50, kRightHeight = 280;
    static constexpr int kStep = 50;
    static constexpr int kPanelLeft = 20;

    ZoneViewFixture()
    {
        SetLoopClock(&clock);
        bottom = InPanel(new ZoneViewportClass(), kBottomLeft, kBottomBottom, kBottomWidth, kBottomHeight);
        bottom->SetViewKind(ZoneViewportClass::kViewBottom);
        bottom->SetIsHorizontal(true);
        right = InPanel(new ZoneViewportClass(), kRightLeft, kRightBottom, kRightWidth, kRightHeight);
        right->SetViewKind(ZoneViewportClass::kViewRight);
        right->SetIsHorizontal(false);
        gWidgetSlots(gState).zoneViewer = bottom;
        gWidgetSlots(gState).rightZoneViewer = right;
        gState->SetZoneListOwnerId(1);
        gState->SetZoneListZone(2);
        gState->SetZoneListSelectedOwnerId(1);
        gState->SetZoneListSelectedZone(1);
        this->Game().GetAllDecks().AddCompleteDeck(1);
        this->Game().GetAllDecks().AddCompleteDeck(2);
    }
    ~ZoneViewFixture() override
    {
        gWidgetSlots(gState).zoneViewer = nullptr;
        gWidgetSlots(gState).rightZoneViewer = nullptr;
        gState->GetSelectedItems().Clear();
        delete bottom;
        delete right;
        SetLoopClock(nullptr);
    }

    // Places view at window rectangle (x, y, width, height) in the panel.
    template <typename View>
    static View* InPanel(View* view, int x, int y, int width, int height)
    {
        view->GetFrame().SetParentScreenPosition(kPanelLeft, 0);
        view->Setup(x - kPanelLeft, y, width, height);
        return view;
    }

    AllDecksRecordClass& Decks() { return this->Game().GetAllDecks(); }
    // Puts cards with these game ids (card index: id modulo 5) at the bottom of owner's zone,
    // then refreshes both viewers.
    void Fill(int owner, int zone, std::initializer_list<int> gameIds)
    {
        for (int id : gameIds)
            Decks().AddCard(owner, zone, AllDecksRecordClass::kBottom, this->Card(id, owner, id % 5));
        RefreshBothZoneViewers();
    }
    std::vector<int> ZoneIds(int owner, int zone)
    {
        const ItemClass* found = Decks().FindZone(owner, zone);
        return found != nullptr ? this->GameIds(*found) : std::vector<int>{};
    }
    const ItemClass& ModelCard(int owner, int zone, int gameId)
    {
        const ItemClass* found = Decks().FindZone(owner, zone);
        return found->ChildAt(found->FindChildByGameId(gameId));
    }
    // The window point in the middle of shown card j of the zone viewer / the right viewer.
    static int BottomX(int j) { return kBottomLeft + kStep * j + kStep / 2; }
    static int BottomY() { return kBottomBottom + kBottomHeight / 2; }
    static int RightX() { return kRightLeft + kRightWidth / 2; }
    static int RightY(int j) { return kRightBottom + kRightHeight - kStep * j - kStep / 2; }

    static void Press(ZoneViewportClass& view, int x, int y, int button = SDL_BUTTON_LEFT)
    {
        view.OnMouseButton(Base::Button(button, true), x, y);
    }
    static void Release(ZoneViewportClass& view, int x, int y, int button = SDL_BUTTON_LEFT)
    {
        view.OnMouseButton(Base::Button(button, false), x, y);
    }
    static void ClickOn(ZoneViewportClass& view, int x, int y)
    {
        Press(view, x, y);
        Release(view, x, y);
    }
    // Presses on (x, y) and drags far enough that the selection is picked up.
    static void PickUp(ZoneViewportClass& view, int x, int y)
    {
        view.OnMouseMotion(x, y);
        Press(view, x, y);
        view.OnMouseDrag(x + 6, y);
    }
    // Moves the carried cards over (x, y) of view and lets go there.
    static void DropOn(ZoneViewportClass& view, int x, int y)
    {
        view.OnMouseDrag(x, y);
        Release(view, x, y);
    }

    FakeLoopClock clock;
    ZoneViewportClass* bottom = nullptr;
    ZoneViewportClass* right = nullptr;
};
