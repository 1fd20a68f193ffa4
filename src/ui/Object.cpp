// ObjectClass, the base of every widget, and ViewportClass, the widget that holds other widgets.
#include "ui/Object.h"

// Keeps the widget tree's state. Visibility is looked up through the parent links, while clearing
// the selection, focus or open state runs down through the children. AddChild joins the two
// directions by storing the child and pointing its parent link at the viewport, which deletes it
// in its own destructor.
ObjectClass::ObjectClass() = default;

ObjectClass::~ObjectClass() = default;

void ObjectClass::Draw()
{
}

bool ObjectClass::IsVisible() const
{
    // A widget whose own flag is set still counts as hidden under a hidden ancestor; the walk ends
    // at the root, whose parent is null.
    for (const ObjectClass* object = this; object != nullptr; object = object->mParent)
        if (!object->mIsVisible)
            return false;
    return true;
}

void ObjectClass::ClearSelectedIndex()
{
    mSelectedIndex = -1;
}

void ObjectClass::ClearFocus()
{
    mHasFocus = false;
}

void ObjectClass::ClearOpen()
{
    mIsOpen = false;
}

void ObjectClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    mParent = parent;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
}

ViewportClass::ViewportClass()
{
    SetObjectType(0);
    SetMaxNumEntries(kMaxChildren);
}

ViewportClass::~ViewportClass()
{
    for (ObjectClass* child : mChildren)
        delete child;
}

int ViewportClass::GetNumEntries() const
{
    return static_cast<int>(mChildren.size());
}

void ViewportClass::ClearSelectedIndex()
{
    ObjectClass::ClearSelectedIndex();
    for (ObjectClass* child : mChildren)
        child->ClearSelectedIndex();
}

void ViewportClass::ClearFocus()
{
    ObjectClass::ClearFocus();
    for (ObjectClass* child : mChildren)
        child->ClearFocus();
}

void ViewportClass::ClearOpen()
{
    ObjectClass::ClearOpen();
    for (ObjectClass* child : mChildren)
        child->ClearOpen();
}

int ViewportClass::AddChild(ObjectClass* child)
{
    if (child == nullptr)
        return -1;
    if (static_cast<int>(mChildren.size()) >= kMaxChildren)
    {
        // Ownership passes even on refusal, so the caller must not use child after this.
        delete child;
        return -1;
    }
    // Setup also writes the rectangle, so the child's own values go back in and just the parent
    // changes.
    child->Setup(this, child->GetX(), child->GetY(), child->GetWidth(), child->GetHeight());
    mChildren.push_back(child);
    return static_cast<int>(mChildren.size()) - 1;
}

ObjectClass* ViewportClass::GetChild(int index) const
{
    return index >= 0 && index < static_cast<int>(mChildren.size()) ? mChildren[static_cast<size_t>(index)] : nullptr;
}
