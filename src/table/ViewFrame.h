// ViewFrameClass: where a view of the table lies in the window and whether the pointer is over
// it. The widget that shows a view answers for it; a view that no widget shows (in tests and
// benches) keeps the rectangle it was placed at. FramedView: what a view reads through its frame.
#pragma once

#include "ui/draw/Color.h"

class ViewFrameClass
{
public:
    virtual ~ViewFrameClass() = default;

    // The rectangle relative to the parent, lower-left corner first, y growing upward.
    virtual int GetX() const { return mX; }
    virtual int GetY() const { return mY; }
    virtual int GetWidth() const { return mWidth; }
    virtual int GetHeight() const { return mHeight; }
    // The parent's window position; 0 without a parent.
    virtual int GetParentScreenX() const { return mParentX; }
    virtual int GetParentScreenY() const { return mParentY; }
    virtual bool IsVisible() const { return mIsVisible; }
    virtual bool GetIsEnabled() const { return mIsEnabled; }
    virtual bool GetIsMouseOver() const { return mIsMouseOver; }
    virtual void SetIsMouseOver(bool over) { mIsMouseOver = over; }
    // The body and border colours a view fills and outlines its rectangle with: the skin's
    // general ones in its default state.
    virtual ColorClass GetBodyColor() const;
    virtual ColorClass GetBorderColor() const;

    // Places a view that no widget shows: its rectangle, and the parent's window position.
    void Place(int x, int y, int width, int height)
    {
        mX = x;
        mY = y;
        mWidth = width;
        mHeight = height;
    }
    void SetParentScreenPosition(int x, int y)
    {
        mParentX = x;
        mParentY = y;
    }
    void SetIsVisible(bool visible) { mIsVisible = visible; }

    // Window position: the parent's plus the own.
    virtual int GetScreenX() const { return GetParentScreenX() + GetX(); }
    virtual int GetScreenY() const { return GetParentScreenY() + GetY(); }
    // True when window point (x, y) lies on the rectangle, edges included.
    virtual bool IsPointOver(int x, int y) const
    {
        return x >= GetScreenX() && x <= GetScreenX() + GetWidth() && y >= GetScreenY() &&
               y <= GetScreenY() + GetHeight();
    }

private:
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mParentX = 0;
    int mParentY = 0;
    bool mIsVisible = true;
    bool mIsEnabled = true;
    bool mIsMouseOver = false;
};

// The base of the views that a widget shows: the frame they read their rectangle and pointer state
// from, the showing widget's or their own, and the rectangle's accessors over it.
class FramedView
{
public:
    // The frame the view reads its rectangle and pointer state from: the showing widget's, or
    // (null) the view's own.
    void SetFrame(ViewFrameClass* frame) { mFrame = frame != nullptr ? frame : &mOwnFrame; }
    ViewFrameClass& GetFrame() { return *mFrame; }
    // Places a view that no widget shows at (x, y, width, height) of its parent's position.
    void Setup(int x, int y, int width, int height) { mOwnFrame.Place(x, y, width, height); }
    int GetX() const { return mFrame->GetX(); }
    int GetY() const { return mFrame->GetY(); }
    int GetWidth() const { return mFrame->GetWidth(); }
    int GetHeight() const { return mFrame->GetHeight(); }
    int GetParentScreenX() const { return mFrame->GetParentScreenX(); }
    int GetParentScreenY() const { return mFrame->GetParentScreenY(); }
    int GetScreenX() const { return mFrame->GetScreenX(); }
    int GetScreenY() const { return mFrame->GetScreenY(); }
    bool IsPointOver(int x, int y) const { return mFrame->IsPointOver(x, y); }
    bool IsVisible() const { return mFrame->IsVisible(); }
    bool GetIsEnabled() const { return mFrame->GetIsEnabled(); }
    bool GetIsMouseOver() const { return mFrame->GetIsMouseOver(); }
    void SetIsMouseOver(bool over) { mFrame->SetIsMouseOver(over); }
    ColorClass GetBodyColor() const { return mFrame->GetBodyColor(); }
    ColorClass GetBorderColor() const { return mFrame->GetBorderColor(); }

protected:
    FramedView() = default;
    ~FramedView() = default;
    FramedView(const FramedView&) = delete;
    FramedView& operator=(const FramedView&) = delete;

private:
    ViewFrameClass mOwnFrame;
    ViewFrameClass* mFrame = &mOwnFrame;
};
