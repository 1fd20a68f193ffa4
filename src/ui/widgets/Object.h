// ObjectClass: the base of every widget. Its rectangle relative to its parent, its texts, its state
// flags, skin type and state, own colours, how it follows a window resize, and double clicks.
#pragma once

#include "core/Record.h"
#include "ui/draw/Color.h"
#include "ui/draw/PixelRect.h"
#include "ui/draw/Skin.h"

#include <SDL/SDL_events.h>

#include <cstdint>
#include <string>

// Kinds of ObjectClass::Scroll, as lists, text fields and zone viewers take them. Down moves the
// first shown row towards the end; a zone viewer turns the page kinds round when horizontal.
enum ScrollKind {
    kScrollRowDown = 1,
    kScrollRowUp = 2,
    kScrollPageUp = 3,
    kScrollPageDown = 4,
    kScrollTop = 5,
    kScrollBottom = 6,
    kScrollSet = 7,  // to the position given with it
};

// The scroll kind that an arrow, paging, Home or End key asks of a vertical list; 0 for other keys.
int ScrollKindOfKey(SDLKey key);

// A box of window pixels that an object's next Draw fills whole in one colour before anything
// else it draws there; empty for none.
struct FlatBody
{
    PixelRect box;
    ColorClass color;
    // The part of box that nothing the object draws after the fill paints whole again.
    PixelRect fillOnly;
};

// Object types, set by each widget class's constructor; 0 to 9 are the skin's (SkinObjectType)
// and select a skin element, the others have none.
enum ObjectType {
    kObjectTypeGeneral = 0,
    kObjectTypeButton = 1,
    kObjectTypeTab = 2,
    kObjectTypeMenu = 3,
    kObjectTypeTextInputField = 4,
    kObjectTypeTextField = 5,
    kObjectTypeScroll = 6,
    kObjectTypeList = 7,
    kObjectTypeBox = 8,
    kObjectTypeResize = 9,
    kObjectTypeLabel = 10,
    kObjectTypeTableView = 11,
    kObjectTypeZoneView = 12,
    kObjectTypePlain = 13,
};

using ObjectCallback = void (*)();

// Whether a left press now is the second of a double click after the press at lastTicks
// (loop-clock milliseconds; -1 for none): at most ObjectClass::kDoubleClickMilliseconds later.
// The table's views, which are no widgets, tell their double clicks by it too.
bool IsDoubleClickAfter(int64_t lastTicks);

// Every widget derives from it. Coordinates are pixels with y growing upward; x and y are the
// lower-left corner relative to the parent's. Input operations take window coordinates. The base
// versions of nearly all virtual operations do nothing; the widget classes override them. Setters
// never ask for a redraw: whoever changes something visible does.
class ObjectClass : public RecordClass
{
public:
    static constexpr int kNumOwnColors = 11;

    // Visible, enabled, type 13, font kind 1, no maximum text length, no selected line.
    ObjectClass();
    // Releases the texts only; never touches the parent or other objects.
    ~ObjectClass() override;
    ObjectClass(const ObjectClass&) = delete;
    ObjectClass& operator=(const ObjectClass&) = delete;

    // ---- Virtual operations ----

    // Clears the mouse-over flag (containers clear their children's instead).
    virtual void ClearMouseOver();
    // Draws the widget in its parent's coordinates; nothing in the base.
    virtual void Draw();
    // Draws what lies above every window (an open list) in window coordinates; nothing here.
    virtual void DrawOverlay();
    // Adds to covers the rectangles of window pixels that the next Draw paints over completely in
    // colours that do not depend on what lay below, so that a container need not paint its
    // background there first. Nothing here.
    virtual void AddOpaqueRects(std::vector<PixelRect>& covers) const;
    // Puts its flat body in largest when the object shows one of more pixels than largest holds;
    // a container asks its shown children. Nothing here.
    virtual void OfferFlatBody(FlatBody& largest) const;
    // A key press or release; x and y are the mouse position. Nothing here.
    virtual void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y);
    // A key press that is not text (arrows, page keys...). Nothing here.
    virtual void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y);
    // The mouse moved to (x, y) with no button held. Nothing here.
    virtual void OnMouseMotion(int x, int y);
    // The window's size changed by (dx, dy). Nothing here.
    virtual void OnResize(int dx, int dy);
    // The mouse moved to (x, y) with a button held. Nothing here.
    virtual void OnMouseDrag(int x, int y);
    // A button press or release at (x, y). Nothing here.
    virtual void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y);
    // A wheel notch at (x, y). Nothing here.
    virtual void OnMouseWheel(const SDL_MouseButtonEvent& event, int x, int y);
    // Follows a change (dx, dy) of the window's size by the resize flags: a top-anchored object
    // moves up by dy, a width- or height-following one grows by dx or dy.
    virtual void MoveByResizeMode(int dx, int dy);
    // Places the widget: parent, position and size. Nothing in the base; each class that is
    // placed this way overrides it (and calls PlaceInParent).
    virtual void Setup(ObjectClass* parent, int x, int y, int width, int height);
    // Adjusts the children after an edge of this container moved (edge 0 right, 1 left, 2 lower,
    // 3 top). Nothing here.
    virtual void LayoutChildren(int dx, int dy, int edge);
    // Scrolls a list by kind (a ScrollKind) and amount. Nothing here.
    virtual void Scroll(int kind, int amount);
    // Stores a callback that a list runs after each scroll. Nothing here.
    virtual void SetScrollCallback(int value, ObjectCallback callback);
    // Stores the function a double click calls.
    virtual void SetDoubleClickFunction(ObjectCallback function);
    // Takes the keyboard focus away (here and, in containers, below).
    virtual void ClearFocus();
    // Closes the widget (here and, in containers, below).
    virtual void ClearOpen();
    // Drops the selected line (here and, in containers, below).
    virtual void ClearSelectedIndex();
    // Drops a list's selection. Nothing here.
    virtual void ClearListSelection();
    // Scrolls back to the first entry. Nothing here.
    virtual void ScrollToStart();
    // The longest time between the two presses of a double click: the usual desktop setting.
    static constexpr int64_t kDoubleClickMilliseconds = 500;

    // Call on every button event of a widget that takes double clicks: a left press at the same
    // pixel as the recorded one and at most kDoubleClickMilliseconds after it calls the
    // double-click function and forgets the click; any other left press is recorded.
    virtual void CheckDoubleClick(const SDL_MouseButtonEvent& event, int x, int y);
    // The pixel width of the drawn text; 0 in the base.
    virtual int GetTextPixelWidth() const;
    // The keyboard focus flag.
    virtual void SetHasFocus(bool focus);
    virtual bool GetHasFocus() const;
    // Stores the maximum text length (-1 none, else 0 or more) and cuts a longer text to it.
    virtual void SetMaxTextLength(int length);
    // Cuts the text to the maximum text length.
    virtual void TruncateText();
    // Sets the text (null gives ""), then TruncateText.
    virtual void SetText(const std::string& text);
    virtual void SetText(const char* text);
    // Sets the text to value in decimal.
    virtual void SetTextInt(int value);
    // The test that drawing and input use; the visible flag in the base.
    virtual bool IsVisible() const;
    // The font kind (1 to 7) the text is drawn in.
    virtual int GetFontKind() const;
    // The open flag (an unfolded menu or list, a shown dialog).
    virtual void SetIsOpen(bool open);
    virtual bool GetIsOpen() const;
    // Counts every change that can change whether a widget tree holds an open widget (an open flag
    // set or cleared, an open widget gone, a child added), so an answer can be kept until it moves.
    static uint64_t GetOpenChangeCount();
    static void NoteOpenChange();
    // True when there is a help text and the mouse is over the widget: its tooltip should show.
    virtual bool HasHelpTextAndMouseOver() const;
    // Appends "\n" + text + "\t" to list unless the list holds it already (case aside). Nothing
    // for an empty or secret text. Containers gather their children's texts instead.
    virtual void AppendTextToList(std::string& list) const;

    // ---- Position and size ----

    // Stores the parent and the rectangle; the Setup entries call it.
    void PlaceInParent(ObjectClass* parent, int x, int y, int width, int height);
    // The object whose coordinates this one's are relative to; not owned.
    ObjectClass* GetParent() const { return mParent; }
    void SetParent(ObjectClass* parent) { mParent = parent; }
    void SetX(int x) { mX = x; }
    int GetX() const { return mX; }
    void SetY(int y) { mY = y; }
    int GetY() const { return mY; }
    // Adds delta to x.
    void MoveX(int delta) { mX += delta; }
    void SetWidth(int width) { mWidth = width; }
    int GetWidth() const { return mWidth; }
    void SetHeight(int height) { mHeight = height; }
    int GetHeight() const { return mHeight; }
    // x + width.
    int GetRight() const { return mX + mWidth; }
    // y + height, the upper edge.
    int GetTop() const { return mY + mHeight; }
    // Position in window coordinates: the sum over this object and its ancestors.
    int GetScreenX() const;
    int GetScreenY() const;
    // The parent's screen position; 0 without a parent.
    int GetParentScreenX() const;
    int GetParentScreenY() const;
    // True when the window point (x, y) lies on the object's screen rectangle, edges included.
    bool IsPointOver(int x, int y) const;
    // The part of the screen rectangle (x, y, width and height relative to the parent's origin)
    // that drawing in the parent's coordinates reaches: nothing left of or below that origin, nor
    // a window's size beyond it.
    PixelRect GetDrawnScreenRect(int x, int y, int width, int height) const;
    // Adds the object's whole screen rectangle, as drawing reaches it, to covers when the object is
    // shown and not empty: for AddOpaqueRects of objects that paint all of their box.
    void AddShownRect(std::vector<PixelRect>& covers) const;

    // ---- Resize following ----

    // Sets the follow flags: 1 and 3 keep the distance to the parent's lower edge, 2 to its upper
    // edge; 4 to 7 choose whether width and height follow (4 neither, 5 height, 6 width, 7 both).
    // Other modes change nothing.
    void SetResizeMode(int mode);
    bool GetIsTopAnchored() const { return mIsTopAnchored; }
    bool GetWidthFollows() const { return mWidthFollows; }
    bool GetHeightFollows() const { return mHeightFollows; }
    // Whether a container's SetHeightKeepingTops moves this object with its upper edge.
    void SetKeepsTopDistance(bool keeps) { mKeepsTopDistance = keeps; }
    bool GetKeepsTopDistance() const { return mKeepsTopDistance; }

    // ---- State flags ----

    // The visible flag as stored (IsVisible is what drawing and input test).
    void SetIsVisible(bool visible) { mIsVisible = visible; }
    bool GetIsVisibleFlag() const { return mIsVisible; }
    // A disabled object ignores input and draws inactive.
    void SetIsEnabled(bool enabled) { mIsEnabled = enabled; }
    bool GetIsEnabled() const { return mIsEnabled; }
    void SetIsMouseOver(bool over) { mIsMouseOver = over; }
    bool GetIsMouseOver() const { return mIsMouseOver; }
    void SetIsSelected(bool selected) { mIsSelected = selected; }
    bool GetIsSelected() const { return mIsSelected; }
    // Set by menus and pull-down selectors, so that input reaches them while a list is open.
    void SetIsMenu(bool menu) { mIsMenu = menu; }
    bool GetIsMenu() const { return mIsMenu; }
    // Set by containers, for the same reason.
    void SetIsContainer(bool container) { mIsContainer = container; }
    bool GetIsContainer() const { return mIsContainer; }
    // A secret text (a password) is never written into the language list.
    void SetIsTextSecret(bool secret) { mIsTextSecret = secret; }
    bool GetIsTextSecret() const { return mIsTextSecret; }
    // A number some classes give their instances; -1 none.
    void SetIdentifier(int identifier) { mIdentifier = identifier; }
    int GetIdentifier() const { return mIdentifier; }

    // ---- Selected line of list widgets ----

    // The selected entry; -1 none.
    int GetSelectedIndex() const { return mSelectedIndex; }
    void SetSelectedIndex(int index) { mSelectedIndex = index; }
    // Move the selected line by one, without a bound check.
    void IncrementCounter() { ++mSelectedIndex; }
    void DecrementCounter() { --mSelectedIndex; }
    // True when 0 <= selected line < GetNumEntries().
    bool IsSelectedIndexValid() const { return IsValidIndex(mSelectedIndex); }

    // ---- Skin type, state and colours ----

    // Which kind of widget this is (ObjectType).
    void SetObjectType(int type) { mObjectType = type; }
    int GetObjectType() const { return mObjectType; }
    // The skin state (SkinState) chosen when the object last drew.
    void SetSkinState(int state) { mSkinState = state; }
    int GetSkinState() const { return mSkinState; }
    // Chooses and stores the skin state by the rule of buttons, menus, tabs and text inputs:
    // inactive when disabled, else by the mouse-over and selected flags. Returns it.
    int ChooseSkinState();
    // The skin's colour of component (SkinComponent) for this object's type and skin state. An
    // object type without a skin element reads GENERAL; no skin gives ColorClass's default.
    ColorClass GetSkinColor(int component) const;
    // Body and border colour in the current skin state: own colours 0 and 1 when the object uses
    // its own colours, else the skin's.
    ColorClass GetBodyColor() const;
    ColorClass GetBorderColor() const;
    // Draw with the own colours instead of the skin's.
    void SetUsesOwnColors(bool own) { mUsesOwnColors = own; }
    bool GetUsesOwnColors() const { return mUsesOwnColors; }
    // Own colour i (0 to 10); setting an index out of range does nothing, reading one gives the
    // default colour.
    void SetOwnColor(int i, const ColorClass& color);
    ColorClass GetOwnColor(int i) const;

    // ---- Text ----

    void SetFontKind(int kind) { mFontKind = kind; }
    // Where the subclass starts its text inside its rectangle.
    void SetTextOffset(int x, int y)
    {
        mTextOffsetX = x;
        mTextOffsetY = y;
    }
    int GetTextOffsetX() const { return mTextOffsetX; }
    int GetTextOffsetY() const { return mTextOffsetY; }
    int GetMaxTextLength() const { return mMaxTextLength; }
    // The caption or content.
    const char* GetText() const { return mText.c_str(); }
    int GetTextLength() const { return static_cast<int>(mText.size()); }
    // Assigns the text to out.
    void CopyTextTo(std::string& out) const { out = mText; }
    // Appends text (null appends nothing); no truncation, no forbidden-character test.
    void AppendText(const char* text);
    // Three-way comparison with text (null compares as ""); 0 when equal.
    int CompareText(const char* text) const;
    // Removes the last n characters; the text becomes empty when n reaches its length.
    void EraseLastCharacters(int n);
    // IsIntegerText, IsDecimalNumberText and IsServerAddressText of the text.
    bool GetTextIsNumber() const;
    bool GetTextIsDecimalNumber() const;
    bool GetTextIsServerAddress() const;
    // The leading decimal integer of the text as atoi reads it (0 without digits), held within
    // the range of int.
    int GetTextAsInt() const;
    // TextToFloat of the text.
    float GetTextAsFloat() const;
    // The text's pixel width in font kind 1, whatever the object's font kind.
    int GetTextWidth() const;
    // Writes the text to standard output.
    void PrintText() const;
    // Frees *buffer (delete[], when not null), then stores through buffer a new array with a copy
    // of the text and its terminator; the caller owns it.
    void CopyTextToNewBuffer(char** buffer) const;

    // ---- Forbidden characters ----

    // Adds c to the forbidden set unless it is there.
    void AddForbiddenCharacter(char c);
    bool IsForbiddenCharacter(char c) const;
    void ClearForbiddenCharacters() { mForbiddenCharacters.clear(); }
    // Replaces every forbidden character of the text by "_" and stores the text through SetText
    // (even when nothing changed). Returns the number replaced; 0 without touching the text when
    // the set is empty.
    int ReplaceForbiddenCharacters();

    // ---- Double click ----

    ObjectCallback GetDoubleClickFunction() const { return mDoubleClickFunction; }
    // The recorded left press; time (the loop clock's ticks) -1 when none.
    int GetLastClickX() const { return mLastClickX; }
    int GetLastClickY() const { return mLastClickY; }
    int64_t GetLastClickTime() const { return mLastClickTime; }

private:
    // The legacy program keeps the text in 500 characters.
    void KeepTextLimitOfEdition();

    std::string mText;
    std::string mForbiddenCharacters;
    int mX = 0;
    int mY = 0;
    int mWidth = 0;
    int mHeight = 0;
    int mSelectedIndex = -1;
    int mObjectType = kObjectTypePlain;
    int mSkinState = kSkinDefault;
    ObjectClass* mParent = nullptr;
    int mIdentifier = -1;
    bool mIsMouseOver = false;
    bool mIsVisible = true;
    bool mIsSelected = false;
    bool mIsEnabled = true;
    int mTextOffsetX = 0;
    int mTextOffsetY = 0;
    int mMaxTextLength = -1;
    bool mIsMenu = false;
    bool mIsContainer = false;
    bool mUsesOwnColors = false;
    ColorClass mOwnColors[kNumOwnColors];
    bool mHasFocus = false;
    bool mIsOpen = false;
    int mFontKind = 1;
    bool mKeepsTopDistance = true;
    bool mWidthFollows = false;
    bool mHeightFollows = false;
    bool mIsTopAnchored = false;
    bool mIsTextSecret = false;
    ObjectCallback mDoubleClickFunction = nullptr;
    int mLastClickX = 0;
    int mLastClickY = 0;
    int64_t mLastClickTime = -1;
};
