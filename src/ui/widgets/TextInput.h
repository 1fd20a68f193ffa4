// TextInputClass: the single-line text entry widget: caret, selection, clipboard, filters, length
// limit, Tab order, recall of the last line, and the key-capture mode of the key-binding fields.
#pragma once

#include "ui/widgets/Object.h"

#include <string>

// The text is the base's text string; the base's maximum length and forbidden characters apply.
// A secret text (ObjectClass::SetIsTextSecret, for passwords) is drawn as stars and never goes
// to the clipboard.
class TextInputClass : public ObjectClass
{
public:
    // Typing cuts the text one short of this; the builders' largest maximum.
    static constexpr int kDefaultMaxTextLength = 64;

    // Object type TEXTINPUTFIELD, resize mode 2, font kind 1, editable, maximum length 64, no
    // callbacks, no selection, caret 0, the selection colour taken from the skin.
    TextInputClass();

    // Writes "TextInputClass::Print" and the shown text (stars for a secret) to the debug output.
    void Print() override;
    // Draws the box, the selection, the caret, the text, the suffix label and the outline.
    void Draw() override;
    void AddOpaqueRects(std::vector<PixelRect>& covers) const override;
    // Typing, editing keys, clipboard shortcuts, Tab focus moves and Enter (ordinary mode), or
    // recording the key as a binding (key-capture mode). Needs the focus.
    void OnKeyDown(const SDL_KeyboardEvent& event, int x, int y) override;
    // The arrow keys: caret moves, Shift+Left/Right selection, Alt+Up recall, Alt+Down clear.
    void OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y) override;
    // Hover: mouse-over flag, skin state and tooltip.
    void OnMouseMotion(int x, int y) override;
    // Moves the selection's end while a press over the field is held.
    void OnMouseDrag(int x, int y) override;
    // A press takes the focus and places the caret; a right press on the focused field clears it;
    // a press elsewhere drops the focus once.
    void OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y) override;
    // Places the field in its parent.
    void Setup(ObjectClass* parent, int x, int y, int width, int height) override;
    // Places the field, stores the callbacks, the value and the next input and sets the text with
    // the caret at its end; a width of -1 fits the field to the text.
    void Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text, ObjectCallback enterCallback,
               int value, ObjectCallback keyCallback, TextInputClass* next);
    // Focus off and no selection; the caret stays.
    void ClearFocus() override;
    // Stores the maximum length (-1 none), then LimitTextLength.
    void SetMaxTextLength(int length) override;
    // Cuts the text to the maximum length; caret and selection stay within the text.
    void TruncateText() override;

    // ---- Editing ----

    // Puts text in place of the selection, or at the caret; the caret follows it. Nothing in a
    // field that is not editable.
    void InsertText(const std::string& text);
    // Inserts the clipboard's text (at most 4068 bytes), keeping only the characters the field's
    // filter admits.
    void Paste();
    // Puts the selected text on the clipboard; nothing for a secret text.
    void CopySelection();
    // CopySelection, then removes the selected text; nothing for a secret text.
    void CutSelection();
    // Selects the whole text with the caret at its start.
    void SelectAll();
    // A text that has reached the maximum m is cut to m - 1 characters, and the caret and the
    // selection with it. Returns true when it cut.
    bool LimitTextLength();
    // Keeps only the digits, "+", "-" and "." of the text.
    void KeepNumberCharacters();
    // Caret at the end; the width becomes the text's width in font kind 1 plus 5.
    void FitWidthToText();
    // Removes a ".txt" or ".dek" ending (in any case).
    void RemoveFileSuffix();
    // Appends ".dek" unless the text ends in ".txt" or ".dek" (in any case).
    void AddDeckSuffixIfMissing();
    // Sets the text to the key-binding text of event (modifier prefixes and key name).
    void SetTextFromKeyEvent(const SDL_KeyboardEvent& event);
    // True when anchor and end are both 0 or more and differ.
    bool HasSelection() const;
    // 0 <= i < text length.
    bool IsValidTextIndex(int i) const { return i >= 0 && i < GetTextLength(); }

    // ---- Caret and selection ----

    // Character index of the caret, 0 to the text length (-1 after a key was captured).
    int GetCaret() const { return mCaret; }
    // Sets the caret, held within 0 and the text length.
    void SetCaret(int caret);
    // Puts the caret after the last character.
    void MoveCaretToEnd() { mCaret = GetTextLength(); }
    int GetSelectionAnchor() const { return mSelectionAnchor; }
    int GetSelectionEnd() const { return mSelectionEnd; }
    // Sets anchor and end as given (-1 none); the caller keeps them within the text.
    void SetSelection(int anchor, int end)
    {
        mSelectionAnchor = anchor;
        mSelectionEnd = end;
    }
    // The selected characters; "" without a selection.
    std::string GetSelectedText() const;
    // The text as drawn: stars for a secret text.
    std::string GetShownText() const;

    // ---- Options ----

    // When off the field only allows selecting and copying.
    void SetIsEditable(bool editable) { mIsEditable = editable; }
    bool GetIsEditable() const { return mIsEditable; }
    // Letters and digits only.
    void SetIsAlphanumeric(bool on) { mIsAlphanumeric = on; }
    bool GetIsAlphanumeric() const { return mIsAlphanumeric; }
    // Digits, minus and full stop only.
    void SetIsNumeric(bool on) { mIsNumeric = on; }
    bool GetIsNumeric() const { return mIsNumeric; }
    // Tab runs the Enter callback before moving the focus.
    void SetTabApplies(bool on) { mTabApplies = on; }
    bool GetTabApplies() const { return mTabApplies; }
    // Up moves the caret to the start.
    void SetCaretHomeOnUp(bool on) { mCaretHomeOnUp = on; }
    // While off, the next press outside the field takes its focus away and sets it.
    void SetOutsidePressHandled(bool on) { mOutsidePressHandled = on; }
    bool GetOutsidePressHandled() const { return mOutsidePressHandled; }
    // Pixels from the field's left and lower edge to the text.
    void SetTextMargins(int x, int y)
    {
        mMarginX = x;
        mMarginY = y;
    }
    // Drawn just right of the field ("%", ".txt", ...). Built apart and moved in: g++ 12 takes the
    // copy of a short literal over the old text for an overlapping one (-Wrestrict).
    void SetSuffixLabel(const char* label) { mSuffixLabel = std::string(label != nullptr ? label : ""); }
    const char* GetSuffixLabel() const { return mSuffixLabel.c_str(); }
    // The Tab order: Tab goes to the next input, Shift+Tab to the previous one.
    void SetNextInput(TextInputClass* next) { mNextInput = next; }
    void SetPreviousInput(TextInputClass* previous) { mPreviousInput = previous; }
    TextInputClass* GetNextInput() const { return mNextInput; }
    TextInputClass* GetPreviousInput() const { return mPreviousInput; }
    // Called after a key changed the text.
    void SetKeyFunction(ObjectCallback callback) { mKeyCallback = callback; }
    // Called on Enter (and on Tab when Tab applies).
    void SetEnterFunction(ObjectCallback callback) { mEnterCallback = callback; }
    // Called when a right press clears the field.
    void SetClearFunction(ObjectCallback callback) { mClearCallback = callback; }
    // Called when a press or Tab is about to give the keyboard to this field or the next one,
    // before typing starts (the builder drops other lists' selections there).
    void SetFocusFunction(ObjectCallback callback) { mFocusCallback = callback; }
    // A number kept for the builder.
    void SetValue(int value) { mValue = value; }
    int GetValue() const { return mValue; }

    // ---- Key capture ----

    // What a key-capture field does with a key press: records it as the binding the field edits
    // (its capture mode and binding index); false when the key was not taken. The screen that
    // builds the key-binding fields installs it; without one a capture field takes no key.
    using KeyCaptureFunction = bool (*)(TextInputClass& field, const SDL_KeyboardEvent& event);
    void SetKeyCaptureFunction(KeyCaptureFunction function) { mKeyCaptureFunction = function; }
    // 0 ordinary typing; 1 main-menu function, 2 general function, 3 selected-card function,
    // 4 canned message: the next key press becomes that binding (through the capture function).
    void SetKeyCaptureMode(int mode) { mKeyCaptureMode = mode; }
    int GetKeyCaptureMode() const { return mKeyCaptureMode; }
    // Which binding of the capture mode the field edits.
    void SetKeyBindingIndex(int index) { mKeyBindingIndex = index; }
    int GetKeyBindingIndex() const { return mKeyBindingIndex; }
    // The text the field held at the last Enter (recalled by Alt+Up).
    void SetLastEnteredText(const char* text) { mLastEnteredText = text != nullptr ? text : ""; }
    const char* GetLastEnteredText() const { return mLastEnteredText.c_str(); }

private:
    // What an ordinary key press does to the field.
    enum class TypingKey {
        kNothing,   // no effect; the clean-up after a key still runs
        kStop,      // no effect and no clean-up
        kFocus,     // Tab and Shift+Tab
        kCaret,     // the arrow keys
        kShortcut,  // select all, copy, cut, paste
        kEnter,
        kBackspace,
        kDelete,
        kCharacter,  // a character the field's filters admit (a forbidden one types "_")
    };

    // Shown, not empty, and smaller than a shown parent: what Draw paints the box for.
    bool IsDrawn() const;
    // In key-capture mode (the build has key bindings).
    bool IsCapturingKeys() const;
    TypingKey ClassifyTypingKey(const SDL_KeyboardEvent& event) const;
    // Ordinary typing; returns false when the key stops at once, without the final clean-up.
    bool HandleTypingKey(const SDL_KeyboardEvent& event, bool& changed);
    // Hands the key to the capture function; once it is taken the field lets the focus go.
    // Returns false when nothing more is to be done.
    bool CaptureKey(const SDL_KeyboardEvent& event);
    // Tab and Shift+Tab.
    void MoveFocusByTab(const SDL_KeyboardEvent& event);
    // A typed character (no Ctrl) that the filters admit, in an editable field.
    void TypeCharacter(const SDL_KeyboardEvent& event, bool& changed);
    // The caret position for the window x: the leading characters that fit left of it.
    int CaretAtPointer(int x) const;

    int mKeyBindingIndex = -1;
    std::string mLastEnteredText;
    bool mCaretHomeOnUp = true;
    bool mIsSelecting = false;
    bool mOutsidePressHandled = false;
    int mSelectionAnchor = -1;
    int mSelectionEnd = -1;
    int mKeyCaptureMode = 0;
    KeyCaptureFunction mKeyCaptureFunction = nullptr;
    int mCaret = 0;
    bool mIsEditable = true;
    bool mIsAlphanumeric = false;
    bool mIsNumeric = false;
    bool mTabApplies = false;
    int mMarginX = 3;
    int mMarginY = 2;
    std::string mSuffixLabel;
    ColorClass mSelectionColor;
    TextInputClass* mNextInput = nullptr;
    TextInputClass* mPreviousInput = nullptr;
    ObjectCallback mKeyCallback = nullptr;
    int mValue = 0;
    ObjectCallback mEnterCallback = nullptr;
    ObjectCallback mClearCallback = nullptr;
    ObjectCallback mFocusCallback = nullptr;
};

// Places field (see TextInputClass::Setup with the callbacks).
void SetupTextInput(TextInputClass* field, ObjectClass* parent, int x, int y, int width, int height, const char* text,
                    ObjectCallback enterCallback, int value, ObjectCallback keyCallback, TextInputClass* next);
