// RevealedViewportClass: the zone view inside a reveal window, showing the cards of one reveal
// slot. It draws on a grid with the list outline and no zone background; everything else is the
// zone view's, with the owner code kRevealSlotOwner and the slot as its zone. The reveal slots fill its copy.
#pragma once

#include "table/ZoneView.h"

#include <vector>

class RevealedViewportClass : public ZoneViewportClass
{
public:
    // A zone view of kind 3 whose copy is a zone.
    RevealedViewportClass();
    void Draw() override;
    // The grid and outline leave what lay below showing.
    bool CoversItsRect() const override { return false; }
};

// The revealed view of reveal window i (0 to 9); null when it does not exist.
RevealedViewportClass* GetRevealedView(int i);
// Every zone view that exists: the two zone viewers, then the revealed views in slot order.
std::vector<ZoneViewportClass*> GetAllZoneViews();
// The revealed-cards view of reveal slot i shows the slot's cards and viewers again.
void RefreshRevealedView(int i);
