// ObjectClass, the base of every widget.
#include "ui/widgets/Object.h"

#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "ui/draw/Skin.h"
#include "ui/WidgetLegacyOverrides.h"

#include <climits>
#include <cstdlib>
#include <cstring>

// Holds the place, text, colours and state flags that widgets share, with empty or plain defaults
// for the operations that derived widgets override. Positions are relative to the parent, and the
// screen functions add them up along the parent chain. Text set through SetText is cut first to
// the edition's limit and then to the object's own. ChooseSkinState turns the flags into a stored
// state that GetSkinColor reads, so it has to run after a flag changes and before the colours are
// asked for. Changes of the open flag feed one counter shared by the objects.
ObjectClass::ObjectClass()
{
    mForbiddenCharacters.clear();
    SetMaxTextLength(-1);
}

ObjectClass::~ObjectClass()
{
    // An object destroyed while open counts as a change too, since no SetIsOpen(false) will follow
    // for it.
    if (mIsOpen)
        NoteOpenChange();
}

namespace {
// The count only goes up, so a reader can keep the last value and compare it to learn whether
// something opened or closed.
uint64_t gOpenChanges = 0;
}

uint64_t ObjectClass::GetOpenChangeCount()
{
    return gOpenChanges;
}

void ObjectClass::NoteOpenChange()
{
    ++gOpenChanges;
}

// ---- Virtual operations ----

void ObjectClass::ClearMouseOver()
{
    mIsMouseOver = false;
}

void ObjectClass::Draw() {}

void ObjectClass::DrawOverlay() {}

void ObjectClass::AddOpaqueRects(std::vector<PixelRect>& covers) const {}

void ObjectClass::OfferFlatBody(FlatBody& largest) const {}

void ObjectClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) {}

void ObjectClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) {}

void ObjectClass::OnMouseMotion(int x, int y) {}

void ObjectClass::OnResize(int dx, int dy) {}

void ObjectClass::OnMouseDrag(int x, int y) {}

void ObjectClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) {}

void ObjectClass::OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y) {}

// x is left alone, so a widget keeps its distance from the parent's left edge. With dx 30 and dy
// -20, a top-anchored widget whose width follows gets a y lower by 20 and a width greater by 30.
void ObjectClass::MoveByResizeMode(int dx, int dy)
{
    if (mIsTopAnchored)
        mY += dy;
    if (mWidthFollows)
        mWidth += dx;
    if (mHeightFollows)
        mHeight += dy;
}

void ObjectClass::Setup(ObjectClass* parent, int x, int y, int width, int height) {}

void ObjectClass::LayoutChildren(int dx, int dy, int edge) {}

void ObjectClass::Scroll(int kind, int amount) {}

void ObjectClass::SetScrollCallback(int value, ObjectCallback callback) {}

void ObjectClass::SetDoubleClickFunction(ObjectCallback function)
{
    mDoubleClickFunction = function;
}

void ObjectClass::ClearFocus()
{
    SetHasFocus(false);
}

void ObjectClass::ClearOpen()
{
    SetIsOpen(false);
}

void ObjectClass::ClearSelectedIndex()
{
    mSelectedIndex = -1;
}

void ObjectClass::ClearListSelection() {}

void ObjectClass::ScrollToStart() {}

void ObjectClass::CheckDoubleClick(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (mDoubleClickFunction == nullptr || event.type != SDL_MOUSEBUTTONDOWN || event.button != SDL_BUTTON_LEFT)
        return;
    if (mLastClickX < 0 || mLastClickY < 0)
        return;
    // The second press must hit the very same pixel: a press at x 100 followed by one at x 101 is
    // no pair, and the later press becomes the first of a possible next one.
    if (x == mLastClickX && y == mLastClickY && IsDoubleClickAfter(mLastClickTime)) {
        // Forget the click first: the function may start another pair.
        mLastClickTime = -1;
        mDoubleClickFunction();
        return;
    }
    mLastClickX = x;
    mLastClickY = y;
    mLastClickTime = GetLoopClock().GetTicks();
}

bool IsDoubleClickAfter(int64_t lastTicks)
{
    // Measured in milliseconds: whole clock seconds lost a quick pair that straddled a second.
    const int64_t interval = GetLoopClock().GetTicks() - lastTicks;
    // A last time of -1 stands for no earlier click. The test for a negative interval rejects a
    // stored time that lies ahead of the clock.
    return lastTicks != -1 && interval >= 0 && interval <= ObjectClass::kDoubleClickMilliseconds;
}

int ObjectClass::GetTextPixelWidth() const
{
    return 0;
}

void ObjectClass::SetHasFocus(bool focus)
{
    mHasFocus = focus;
}

bool ObjectClass::GetHasFocus() const
{
    return mHasFocus;
}

void ObjectClass::SetMaxTextLength(int length)
{
    // A negative length means no limit. A text already stored is cut at once, and the characters
    // beyond the limit are lost even if the limit is raised later.
    mMaxTextLength = length;
    if (length >= 0 && mText.size() > static_cast<size_t>(length))
        mText.resize(static_cast<size_t>(length));
}

void ObjectClass::TruncateText()
{
    if (mMaxTextLength >= 0 && mText.size() > static_cast<size_t>(mMaxTextLength))
        mText.resize(static_cast<size_t>(mMaxTextLength));
}

void ObjectClass::SetText(const std::string& text)
{
    mText = text;
    // Both limits only shorten the text, so the smaller one decides: with an edition limit of 100
    // and an own limit of 20, a text of 150 ends at 20.
    KeepTextLimitOfEdition();
    TruncateText();
}

void ObjectClass::SetText(const char* text)
{
    mText = text != nullptr ? text : "";
    KeepTextLimitOfEdition();
    TruncateText();
}

void ObjectClass::SetTextInt(int value)
{
    char buffer[100];
    IntToText(value, buffer);
    SetText(static_cast<const char*>(buffer));
    TruncateText();
}

bool ObjectClass::IsVisible() const
{
    return mIsVisible;
}

int ObjectClass::GetFontKind() const
{
    return mFontKind;
}

void ObjectClass::SetIsOpen(bool open)
{
    // Compared before the store, while the old value is still there; setting the same value again
    // is not counted.
    if (open != mIsOpen)
        NoteOpenChange();
    mIsOpen = open;
}

bool ObjectClass::GetIsOpen() const
{
    return mIsOpen;
}

bool ObjectClass::HasHelpTextAndMouseOver() const
{
    return GetName()[0] != '\0' && mIsMouseOver;
}

void ObjectClass::AppendTextToList(std::string& list) const
{
    if (!GetWidgetLegacyOverrides().listsTexts || mText.empty() || mIsTextSecret)
        return;
    // The newline and tab mark where an entry starts and ends, so that a text is not taken as
    // listed because it is part of a longer one: "Red" is still added when the list holds
    // "Redder". Case is ignored, so "red" is not added after "Red".
    const std::string entry = "\n" + mText + "\t";
    if (!ContainsNoCase(list, entry.c_str()))
        list += entry;
}

// ---- Position and size ----

void ObjectClass::PlaceInParent(ObjectClass* parent, int x, int y, int width, int height)
{
    mParent = parent;
    mX = x;
    mY = y;
    mWidth = width;
    mHeight = height;
}

int ObjectClass::GetScreenX() const
{
    int x = 0;
    // The object's own offset is included. A button at x 10 in a box at x 50 in a window at x 200
    // gives 260; a cycle among the parents would never end.
    for (const ObjectClass* object = this; object != nullptr; object = object->mParent)
        x += object->mX;
    return x;
}

int ObjectClass::GetScreenY() const
{
    int y = 0;
    for (const ObjectClass* object = this; object != nullptr; object = object->mParent)
        y += object->mY;
    return y;
}

int ObjectClass::GetParentScreenX() const
{
    return mParent != nullptr ? mParent->GetScreenX() : 0;
}

int ObjectClass::GetParentScreenY() const
{
    return mParent != nullptr ? mParent->GetScreenY() : 0;
}

bool ObjectClass::IsPointOver(int x, int y) const
{
    return IsPointInRect(x, y, GetScreenX(), GetScreenY(), mWidth, mHeight);
}

PixelRect ObjectClass::GetDrawnScreenRect(int x, int y, int width, int height) const
{
    const int originX = GetParentScreenX();
    const int originY = GetParentScreenY();
    // The parent draws its children through a viewport from its origin the window's size across.
    const PixelRect reach = {originX, originY, gState->GetScreenWidth(), gState->GetScreenHeight()};
    return IntersectPixelRects({originX + x, originY + y, width, height}, reach);
}

void ObjectClass::AddShownRect(std::vector<PixelRect>& covers) const
{
    // Hidden or empty objects add nothing, so the list may come back unchanged.
    if (IsVisible() && GetWidth() > 0 && GetHeight() > 0)
        covers.push_back(GetDrawnScreenRect(GetX(), GetY(), GetWidth(), GetHeight()));
}

// ---- Resize following ----

void ObjectClass::SetResizeMode(int mode)
{
    // Two independent settings share one number: modes 1 to 3 change only the anchor, 4 to 7 only
    // the two follow flags. Mode 6 after mode 2 therefore keeps the top anchor and lets the width
    // follow; another number changes nothing.
    switch (mode) {
    case 1:
    case 3:
        mIsTopAnchored = false;
        break;
    case 2:
        mIsTopAnchored = true;
        break;
    case 4:
    case 5:
    case 6:
    case 7:
        mWidthFollows = mode == 6 || mode == 7;
        mHeightFollows = mode == 5 || mode == 7;
        break;
    default:
        break;
    }
}

// ---- Skin type, state and colours ----

int ObjectClass::ChooseSkinState()
{
    // The order sets the precedence: a disabled object is inactive even under the mouse, and the
    // combined state must be tested before its two single ones, which would otherwise hide it.
    if (!mIsEnabled)
        mSkinState = kSkinInactive;
    else if (mIsMouseOver && mIsSelected)
        mSkinState = kSkinSelectedMouseOver;
    else if (mIsMouseOver)
        mSkinState = kSkinMouseOver;
    else if (mIsSelected)
        mSkinState = kSkinSelected;
    else
        mSkinState = kSkinDefault;
    return mSkinState;
}

ColorClass ObjectClass::GetSkinColor(int component) const
{
    if (gSkin == nullptr)
        return ColorClass();
    // A type outside the skin's table falls back to the general element, which keeps the lookup
    // within range.
    const int type = mObjectType >= 0 && mObjectType < SkinClass::kNumObjectTypes ? mObjectType : kObjectTypeGeneral;
    const ColorClass* color = gSkin->GetColor(type, mSkinState, component);
    return color != nullptr ? *color : ColorClass();
}

ColorClass ObjectClass::GetBodyColor() const
{
    return mUsesOwnColors ? mOwnColors[0] : GetSkinColor(kSkinBody);
}

ColorClass ObjectClass::GetBorderColor() const
{
    return mUsesOwnColors ? mOwnColors[1] : GetSkinColor(kSkinBorder);
}

void ObjectClass::SetOwnColor(int i, const ColorClass& color)
{
    // An index out of range is ignored here and reads as a default colour in GetOwnColor.
    if (i >= 0 && i < kNumOwnColors)
        mOwnColors[i] = color;
}

ColorClass ObjectClass::GetOwnColor(int i) const
{
    return i >= 0 && i < kNumOwnColors ? mOwnColors[i] : ColorClass();
}

// ---- Text ----

void ObjectClass::AppendText(const char* text)
{
    if (text != nullptr)
        mText += text;
    // Only the edition's limit is applied here; the object's own maximum is left to TruncateText.
    KeepTextLimitOfEdition();
}

int ObjectClass::CompareText(const char* text) const
{
    return strcmp(mText.c_str(), text != nullptr ? text : "");
}

void ObjectClass::EraseLastCharacters(int n)
{
    if (n <= 0)
        return;
    // Erasing 5 characters from "abc" must not reach the subtraction, where the unsigned size
    // would wrap round to a huge length.
    if (static_cast<size_t>(n) >= mText.size())
        mText.clear();
    else
        mText.resize(mText.size() - static_cast<size_t>(n));
}

bool ObjectClass::GetTextIsNumber() const
{
    return IsIntegerText(mText.c_str());
}

bool ObjectClass::GetTextIsDecimalNumber() const
{
    return IsDecimalNumberText(mText.c_str());
}

bool ObjectClass::GetTextIsServerAddress() const
{
    return IsServerAddressText(mText.c_str());
}

int ObjectClass::GetTextAsInt() const
{
    // atoi's reading without its undefined overflow.
    const long value = strtol(mText.c_str(), nullptr, 10);
    // Where long is wider than int, "3000000000" arrives here whole and is held to 2147483647;
    // where both have 32 bits, strtol has already stopped at the limit. A text that starts with no
    // number gives 0.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

float ObjectClass::GetTextAsFloat() const
{
    return TextToFloat(mText.c_str());
}

int ObjectClass::GetTextWidth() const
{
    // The leading :: picks the global function; without it the name would find this method, which
    // takes no argument.
    return ::GetTextWidth(mText);
}

void ObjectClass::PrintText() const
{
    PrintLog(mText.c_str());
}

void ObjectClass::CopyTextToNewBuffer(char** buffer) const
{
    if (buffer == nullptr)
        return;
    // The old buffer is released first, so *buffer must be null or come from new[]. The caller
    // owns the new one and frees it with delete[].
    delete[] * buffer;
    *buffer = new char[mText.size() + 1];
    memcpy(*buffer, mText.c_str(), mText.size() + 1);
}

// ---- Forbidden characters ----

void ObjectClass::AddForbiddenCharacter(char c)
{
    // A character is stored once at most, so ReplaceForbiddenCharacters makes no second pass for
    // it.
    if (GetWidgetLegacyOverrides().forbidsCharacters && !IsForbiddenCharacter(c))
        mForbiddenCharacters += c;
}

bool ObjectClass::IsForbiddenCharacter(char c) const
{
    return mForbiddenCharacters.find(c) != std::string::npos;
}

int ObjectClass::ReplaceForbiddenCharacters()
{
    if (mForbiddenCharacters.empty())
        return 0;
    // Works on a copy and stores it through SetText. With '/' forbidden, "a/b/c" becomes "a_b_c"
    // and the count is 2.
    std::string text = mText;
    int count = 0;
    for (char forbidden : mForbiddenCharacters) {
        for (char& c : text) {
            if (c == forbidden) {
                c = '_';
                ++count;
            }
        }
    }
    SetText(text);
    return count;
}

void ObjectClass::KeepTextLimitOfEdition()
{
    const size_t limit = GetEditionTraits().textLimit;
    // An edition limit of 0 means none; the cut is made in bytes, from the end.
    if (limit > 0 && mText.size() > limit)
        mText.resize(limit);
}

int ScrollKindOfKey(SDLKey key)
{
    switch (key) {
    case SDLK_UP:
        return kScrollRowUp;
    case SDLK_DOWN:
        return kScrollRowDown;
    case SDLK_PAGEUP:
        return kScrollPageUp;
    case SDLK_PAGEDOWN:
        return kScrollPageDown;
    case SDLK_HOME:
        return kScrollTop;
    case SDLK_END:
        return kScrollBottom;
    default:
        // Any other key gives 0, so a caller can tell that it asks for no scrolling.
        return 0;
    }
}
