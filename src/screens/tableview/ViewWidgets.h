// The widgets that show the table's views in the game window: each owns its view, gives it the
// widget's rectangle and pointer state as its frame and passes the window's events on to it.
#pragma once

#include "table/TableView.h"
#include "table/ViewFrame.h"
#include "table/ZoneView.h"
#include "ui/widgets/Object.h"

#include <memory>

// A view's frame read from the widget that shows the view.
class WidgetViewFrame : public ViewFrameClass
{
public:
    explicit WidgetViewFrame(ObjectClass& widget) : mWidget(widget) {}
    int GetX() const override { return mWidget.GetX(); }
    int GetY() const override { return mWidget.GetY(); }
    int GetWidth() const override { return mWidget.GetWidth(); }
    int GetHeight() const override { return mWidget.GetHeight(); }
    int GetParentScreenX() const override { return mWidget.GetParentScreenX(); }
    int GetParentScreenY() const override { return mWidget.GetParentScreenY(); }
    int GetScreenX() const override { return mWidget.GetScreenX(); }
    int GetScreenY() const override { return mWidget.GetScreenY(); }
    bool IsPointOver(int x, int y) const override { return mWidget.IsPointOver(x, y); }
    bool IsVisible() const override { return mWidget.IsVisible(); }
    bool GetIsEnabled() const override { return mWidget.GetIsEnabled(); }
    bool GetIsMouseOver() const override { return mWidget.GetIsMouseOver(); }
    void SetIsMouseOver(bool over) override { mWidget.SetIsMouseOver(over); }
    ColorClass GetBodyColor() const override { return mWidget.GetBodyColor(); }
    ColorClass GetBorderColor() const override { return mWidget.GetBorderColor(); }

private:
    ObjectClass& mWidget;
};

// The widget of the game table's view (object type 11).
class TableViewWidgetClass : public ObjectClass
{
public:
    TableViewWidgetClass();
    ~TableViewWidgetClass() override;

    TableViewportClass& GetView() { return mView; }

    void Print() override;
    void Draw() override;
    // The view's rectangle when the view paints it all.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnMouseMotion(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;

private:
    WidgetViewFrame mFrame{*this};
    TableViewportClass mView;
};

// The widget of a zone view: a zone viewer or a reveal window's revealed view (object type 12,
// following both sizes of its parent). Scroll bars scroll it and read its card count.
class ZoneViewWidgetClass : public ObjectClass
{
public:
    explicit ZoneViewWidgetClass(std::unique_ptr<ZoneViewportClass> view);
    ~ZoneViewWidgetClass() override;

    ZoneViewportClass& GetView() { return *mView; }

    void ClearMouseOver() override;
    void Draw() override;
    // The view's rectangle when the view paints it all.
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    void OnMouseMotion(int x, int y) override;
    void OnMouseDrag(int x, int y) override;
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) override;
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    void Scroll(int kind, int position) override;
    int GetNumEntries() const override;

private:
    WidgetViewFrame mFrame{*this};
    std::unique_ptr<ZoneViewportClass> mView;
};
