// The widgets of the table's views: construction and the events passed on to the views.
#include "screens/tableview/ViewWidgets.h"

#include <utility>

// Connects two kinds of table view to the window's widgets. Each widget hands its view a frame
// object that reads position, size and pointer state back from the widget, so a move or resize of
// the widget shows through the frame at once. Drawing, key and mouse calls arrive at the widget
// and go on to the view with their arguments unchanged, while placement stays with the widget
// itself. The frame has to be set before the first of those calls, so both constructors do it.
TableViewWidgetClass::TableViewWidgetClass()
{
    SetObjectType(kObjectTypeTableView);
    mView.SetFrame(&mFrame);
}

TableViewWidgetClass::~TableViewWidgetClass() = default;

void TableViewWidgetClass::Print()
{
    mView.Print();
}

void TableViewWidgetClass::Draw()
{
    mView.Draw();
}

void TableViewWidgetClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    // A view that leaves part of its rectangle unpainted adds nothing, since what lies behind it
    // still shows there.
    if (mView.CoversItsRect())
        AddShownRect(covers);
}

void TableViewWidgetClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    mView.OnKeyDown(event, x, y);
}

void TableViewWidgetClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    mView.OnSpecialKey(event, x, y);
}

void TableViewWidgetClass::OnMouseMotion(int x, int y)
{
    mView.OnMouseMotion(x, y);
}

void TableViewWidgetClass::OnMouseDrag(int x, int y)
{
    mView.OnMouseDrag(x, y);
}

void TableViewWidgetClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    mView.OnMouseButton(event, x, y);
}

void TableViewWidgetClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    mView.OnMouseWheel(event, x, y);
}

void TableViewWidgetClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

// Takes over the view, which must not be null: the body and the forwarding methods dereference it
// unchecked. The class declares mFrame before mView, so the frame outlives the view that points to
// it.
ZoneViewWidgetClass::ZoneViewWidgetClass(std::unique_ptr<ZoneViewportClass> view) : mView(std::move(view))
{
    SetObjectType(kObjectTypeZoneView);
    SetResizeMode(7);
    mView->SetFrame(&mFrame);
}

ZoneViewWidgetClass::~ZoneViewWidgetClass() = default;

void ZoneViewWidgetClass::ClearMouseOver()
{
    mView->ClearMouseOver();
}

void ZoneViewWidgetClass::Draw()
{
    mView->Draw();
}

void ZoneViewWidgetClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    if (mView->CoversItsRect())
        AddShownRect(covers);
}

void ZoneViewWidgetClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    mView->OnKeyDown(event, x, y);
}

void ZoneViewWidgetClass::OnMouseMotion(int x, int y)
{
    mView->OnMouseMotion(x, y);
}

void ZoneViewWidgetClass::OnMouseDrag(int x, int y)
{
    mView->OnMouseDrag(x, y);
}

void ZoneViewWidgetClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    mView->OnMouseButton(event, x, y);
}

void ZoneViewWidgetClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y)
{
    mView->OnMouseWheel(event, x, y);
}

void ZoneViewWidgetClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void ZoneViewWidgetClass::Scroll(int kind, int position)
{
    mView->Scroll(kind, position);
}

int ZoneViewWidgetClass::GetNumEntries() const
{
    return mView->GetNumEntries();
}
