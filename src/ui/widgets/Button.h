// The buttons: ButtonClass (push button, check box and arrow), ButtonResizeClass (the grip that
// resizes its window) and ButtonCannedMessageClass (a canned chat message). A button calls its
// own callbacks; one press is taken by one button at most (the state's press counter).
#pragma once

#include "ui/widgets/Object.h"

// True when the state's open-list flag is set: buttons and lists then neither highlight nor
// take presses.
bool IsWidgetListOpen();
// Takes the current mouse press for a widget: false when another widget took it already;
// otherwise counts it and returns true.
bool TakeWidgetPress();
// Sets widget's mouse-over flag to over, with a redraw when it changed; true when it changed.
bool UpdateWidgetMouseOver(ObjectClass& widget, bool over);

// What a button draws: kind 0 text (and any value other than 1 and 4), 1 a check box, 4 an arrow.
enum ButtonKind {
    kButtonText = 0,
    kButtonToggle = 1,
    kButtonArrow = 4,
};

class ButtonClass : public ObjectClass
{
public:
    // Text kind, type BUTTON, top-anchored, font kind 1, text margins 3 and 2; own colours body
    // (0.1, 0.5, 0.9), border (0, 0.2, 0.3), text (0, 0, 0.05) for when own colours are on.
    ButtonClass();
    // Forgets the three functions.
    ~ButtonClass() override;

    // Writes the text to standard output.
    void Print() override;
    void Draw() override;
    // Hover: the mouse-over flag (calling the hover function on a change), the tooltip.
    void OnMouseMotion(int x, int y) override;
    // The mouse-over flag follows the mouse; no function is called.
    void OnMouseDrag(int x, int y) override;
    // A press over the button with the press counter at 0 calls the left (button 1) or right
    // (button 3) function, closes the open pop-up menu and counts the press as taken.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Places the button.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // Places the button, takes text ("YES" makes a check box that is on, "NO" one that is off)
    // and the two functions; a width of -1 fits the button to its text.
    void Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text, ObjectCallback leftClick,
               ObjectCallback rightClick);

    // The toggle state of a check box; false for any other kind.
    bool GetToggleState() const;
    // Stores flag and makes the button a check box.
    void SetToggleState(bool flag);
    // Inverts GetToggleState, makes the button a check box and returns the new state.
    bool FlipToggleState();
    // Makes the button an arrow pointing right (0), left (1), down (2) or up (3).
    void SetImageIndexMode(int index);
    int GetImageIndex() const { return mImageIndex; }
    int GetKind() const { return mKind; }
    // A check box becomes square (width = height); other kinds the text width in font kind 1
    // plus twice the text margin x.
    void FitWidthToText();

    void SetLeftClickFunction(ObjectCallback function) { mLeftClickFunction = function; }
    ObjectCallback GetLeftClickFunction() const { return mLeftClickFunction; }
    void SetRightClickFunction(ObjectCallback function) { mRightClickFunction = function; }
    ObjectCallback GetRightClickFunction() const { return mRightClickFunction; }
    // Called whenever a hover changes the mouse-over flag.
    void SetHoverFunction(ObjectCallback function) { mHoverFunction = function; }
    ObjectCallback GetHoverFunction() const { return mHoverFunction; }
    void SetTextMargins(int x, int y)
    {
        mTextMarginX = x;
        mTextMarginY = y;
    }
    int GetTextMarginX() const { return mTextMarginX; }
    int GetTextMarginY() const { return mTextMarginY; }

protected:
    // True when (x, y) is on the button's screen rectangle and the button starts left of its
    // parent's right edge (a button pushed out of its window is never under the mouse).
    bool IsHit(int x, int y) const;
    // Where every button's press handling starts: false for a hidden button, and for a disabled
    // one after setting its skin state inactive; otherwise the mouse-over flag becomes whether
    // the pointer is on the button with no list open, and the result is true.
    bool TrackPressPointer(int x, int y);
    // The box and the face: the check box, the arrow (when drawsArrow) or text.
    void DrawButton(const char* text, bool drawsArrow);

private:
    // Chooses body, border and text colours into own colours 0, 1 and 4.
    void ChooseColors();
    void DrawCheckBox();
    void DrawArrow();
    void DrawFaceText(const char* text);

    ObjectCallback mLeftClickFunction = nullptr;
    ObjectCallback mRightClickFunction = nullptr;
    ObjectCallback mHoverFunction = nullptr;
    int mTextMarginX = 3;
    int mTextMarginY = 2;
    bool mToggleState = false;
    int mImageIndex = 0;
    int mKind = kButtonText;
};

// The grip in a window's lower right corner: dragging it resizes the parent viewport within its
// minimum and maximum size, keeping the parent's top edge where it is.
class ButtonResizeClass : public ButtonClass
{
public:
    ButtonResizeClass() = default;

    // Three diagonal lines in the corner; no box.
    void Draw() override;
    // While the grip holds a drag of its own, each motion resizes the parent.
    void OnMouseDrag(int x, int y) override;
    // A left press over the grip starts a drag (and calls the left function); the left release
    // ends it.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;

    // True between a left press on the grip and the next left release.
    bool GetIsDragging() const { return mIsDragging; }

private:
    // Moves the parent's right and lower edges so that the grip follows (x, y).
    void ResizeParentTo(int x, int y);

    bool mIsDragging = false;
    int mPressX = 0;
    int mPressY = 0;
    int mOffsetX = 0;
    int mOffsetY = 0;
    int mParentWidth = 0;
    int mParentHeight = 0;
};

// A canned chat message: shows the label part of "!label!rest" and, while the mouse is over it,
// its whole text in the chat panel's info box.
class ButtonCannedMessageClass : public ButtonClass
{
public:
    ButtonCannedMessageClass() = default;

    // As a text button, with the label form of the text and no arrow.
    void Draw() override;
    // The mouse-over flag (whether enabled or not), the info box and the tooltip.
    void OnMouseMotion(int x, int y) override;
};

// The label part of a canned message: a text that starts with '!' is cut after the next '!'
// ("!Greeting!Hello" gives "!Greeting!"); any other text is returned whole.
std::string CannedMessageLabel(const char* text);
