// ObjectClass, the base of every widget, and ViewportClass, the widget that holds other widgets.
// So far the position, size, text and the visible, focus, open and selection state; drawing and
// input arrive with the widget set.
#pragma once

#include "core/Record.h"

#include <string>
#include <vector>

class ObjectClass : public RecordClass
{
public:
    ObjectClass();
    ~ObjectClass() override;
    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    // Draws the widget; nothing in the base.
    virtual void Draw();
    // True when the widget and every parent above it are visible.
    virtual bool IsVisible() const;
    // Drops the selected line (here and, in containers, below).
    virtual void ClearSelectedIndex();
    // Takes the keyboard focus away (here and, in containers, below).
    virtual void ClearFocus();
    // Closes an open list or menu (here and, in containers, below).
    virtual void ClearOpen();

    // Stores the parent and the rectangle relative to it.
    void Setup(ObjectClass* parent, int x, int y, int width, int height);

    ObjectClass* GetParent() const { return mParent; }
    int GetX() const { return mX; }
    int GetY() const { return mY; }
    int GetWidth() const { return mWidth; }
    int GetHeight() const { return mHeight; }
    void SetX(int x) { mX = x; }
    void SetY(int y) { mY = y; }
    void SetWidth(int width) { mWidth = width; }
    void SetHeight(int height) { mHeight = height; }

    // The caption or content.
    const char* GetText() const { return mText.c_str(); }
    void SetText(const char* text) { mText = text != nullptr ? text : ""; }
    int GetTextLength() const { return static_cast<int>(mText.size()); }

    bool GetIsVisibleFlag() const { return mIsVisible; }
    void SetIsVisible(bool visible) { mIsVisible = visible; }
    bool GetHasFocus() const { return mHasFocus; }
    void SetHasFocus(bool focus) { mHasFocus = focus; }
    bool GetIsOpen() const { return mIsOpen; }
    void SetIsOpen(bool open) { mIsOpen = open; }
    // The selected line of a list widget; -1 none.
    int GetSelectedIndex() const { return mSelectedIndex; }
    void SetSelectedIndex(int index) { mSelectedIndex = index; }
    // Which kind of widget this is; 0 to 9 select a skin element, 13 the plain base.
    int GetObjectType() const { return mObjectType; }
    void SetObjectType(int type) { mObjectType = type; }

private:
    std::string mText;
    ObjectClass* mParent = nullptr;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mSelectedIndex = -1;
    int mObjectType = 13;
    bool mIsVisible = true;
    bool mHasFocus = false;
    bool mIsOpen = false;
};

// A container of up to 1000 child widgets, which it owns; clearing calls pass down to them.
class ViewportClass : public ObjectClass
{
public:
    static constexpr int kMaxChildren = 1000;

    ViewportClass();
    // Deletes the children.
    ~ViewportClass() override;

    int GetNumEntries() const override;
    void ClearSelectedIndex() override;
    void ClearFocus() override;
    void ClearOpen() override;

    // Takes ownership of child and makes this its parent. Returns its index; -1 (child deleted)
    // when the viewport is full or child is null.
    int AddChild(ObjectClass* child);
    // Child at index; null for an invalid index.
    ObjectClass* GetChild(int index) const;

private:
    std::vector<ObjectClass*> mChildren;
};
