// RevealedViewportClass: the revealed cards of a reveal slot, drawn in their window.
#include "table/RevealedView.h"

#include "game/RevealSlots.h"
#include "table/TableHooks.h"
#include "ui/draw/Draw.h"
#include "ui/draw/Skin.h"

// Looks up the reveal slots' views through gTableHooks, which may give null, so the functions here
// test each view before using it. Drawing goes from back to front: grid, outline, then the strip
// of cards.
RevealedViewportClass* GetRevealedView(int i)
{
    return gTableHooks.RevealedView(i);
}

std::vector<ZoneViewportClass*> GetAllZoneViews()
{
    // Missing views leave no gap, so a position in this list is not a slot number: with both zone
    // viewers present, slot 0's view, if it exists, is at index 2.
    std::vector<ZoneViewportClass*> views;
    for (ZoneViewportClass* viewer : {GetZoneViewer(), GetRightZoneViewer()})
        if (viewer != nullptr)
            views.push_back(viewer);
    for (int i = 0; i < kNumRevealSlots; ++i)
        if (RevealedViewportClass* view = GetRevealedView(i))
            views.push_back(view);
    return views;
}

RevealedViewportClass::RevealedViewportClass()
{
    SetViewKind(kViewReveal);
    GetZone().SetKind(ItemClass::kKindZone);
}

void RevealedViewportClass::Draw()
{
    if (!IsVisible() || GetWidth() <= 0 || GetHeight() <= 0)
        return;
    DrawGrid(GetX(), GetY(), GetWidth(), GetHeight(), 15, 0.2f, 0.2f, 0.2f);
    // Without a skin or this skin colour, the outline uses a default ColorClass.
    const ColorClass* outline = gSkin != nullptr ? gSkin->GetColor(kSkinList, kSkinDefault, kSkinBorder) : nullptr;
    DrawRectOutlineColor(GetX(), GetY(), GetWidth(), GetHeight(), outline != nullptr ? *outline : ColorClass());
    // The cards show even while no player owns the slot.
    DrawStrip();
}

void RefreshRevealedView(int slot)
{
    // A slot without a view is skipped.
    if (RevealedViewportClass* view = GetRevealedView(slot))
        view->Refresh();
}
