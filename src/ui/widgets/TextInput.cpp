// TextInputClass: the single-line text entry widget.
#include "ui/widgets/TextInput.h"

#include "core/FontKinds.h"
#include "core/KeyNames.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "platform/Clipboard.h"
#include "ui/draw/Draw.h"
#include "ui/widgets/KeyShift.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/WidgetLegacyOverrides.h"
#include "ui/WidgetTree.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <vector>

namespace {

// Clipboard text taken by one paste.
constexpr int kMaxPasteBytes = 4068;

// The mask may name several modifiers, and one held key among them is enough: KMOD_CTRL matches
// either Ctrl key, and KMOD_CAPS | KMOD_SHIFT matches Caps Lock or Shift.
bool HasModifier(const SDL_KeyboardEvent& event, int mask)
{
    return (event.keysym.mod & mask) != 0;
}

// Lock, modifier and other keys that type nothing and end the key's handling at once.
bool IsInertKey(int key)
{
    switch (key) {
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCK:
    case SDLK_SCROLLOCK:
    case SDLK_INSERT:
    case SDLK_HOME:
    case SDLK_END:
    case SDLK_PAGEUP:
    case SDLK_PAGEDOWN:
    case SDLK_HELP:
    case SDLK_PRINT:
    case SDLK_SYSREQ:
    case SDLK_BREAK:
    case SDLK_MENU:
    case SDLK_POWER:
    case SDLK_EURO:
    case SDLK_UNDO:
    case SDLK_CLEAR:
        return true;
    default:
        return key >= SDLK_F1 && key <= SDLK_F15;
    }
}

// The character a keypad key types; NUL for other keys.
char KeypadCharacter(int key)
{
    if (IsKeypadDigitKey(key))
        return GetKeypadDigitCharacter(key);
    if (IsKeypadOperatorKey(key))
        return GetKeypadOperatorCharacter(key);
    return '\0';
}

// The largest count of leading characters of text no wider than width in font kind 1.
int CountLeadingCharactersWithin(const std::string& text, int width)
{
    int count = 0;
    int sum = 0;
    for (char c : text) {
        sum += GetCharacterWidthInFont(1, c);
        if (sum > width)
            break;
        ++count;
    }
    return count;
}

}  // namespace

TextInputClass::TextInputClass()
{
    SetObjectType(kObjectTypeTextInputField);
    ClearForbiddenCharacters();
    SetKeepsTopDistance(true);
    SetHasFocus(false);
    SetResizeMode(2);
    SetFontKind(1);
    // The selection colour is read once, here, and kept in the object; Draw asks the skin for the
    // other colours at each paint.
    mSelectionColor = SkinColor(kSkinList, kSkinSelectedMouseOver, kSkinBorder);
    // A virtual call inside a constructor runs this class's own override, so LimitTextLength runs
    // too; the caret and selection it reads already hold their default member values.
    SetMaxTextLength(kDefaultMaxTextLength);
}

void TextInputClass::Print()
{
    PrintLog("TextInputClass::Print");
    // A password prints as its stars.
    PrintLog(GetShownText().c_str());
}

void TextInputClass::Setup(ObjectClass* parent, int x, int y, int width, int height)
{
    PlaceInParent(parent, x, y, width, height);
}

void TextInputClass::Setup(ObjectClass* parent, int x, int y, int width, int height, const char* text,
                           ObjectCallback enterCallback, int value, ObjectCallback keyCallback, TextInputClass* next)
{
    // A width of -1 is passed on as it is and replaced at the end of Setup, because the fitted
    // width can only be measured once the text is set.
    PlaceInParent(parent, x, y, width, height);
    mEnterCallback = enterCallback;
    mValue = value;
    mKeyCallback = keyCallback;
    // Only the forward link of the Tab order is stored here. Shift+Tab follows mPreviousInput,
    // which SetPreviousInput has to set separately.
    mNextInput = next;
    SetText(text);
    mCaret = GetTextLength();
    if (width == -1)
        FitWidthToText();
}

void SetupTextInput(TextInputClass* field, ObjectClass* parent, int x, int y, int width, int height, const char* text,
                    ObjectCallback enterCallback, int value, ObjectCallback keyCallback, TextInputClass* next)
{
    // A null field is skipped, so the caller need not test the pointer before calling.
    if (field != nullptr)
        field->Setup(parent, x, y, width, height, text, enterCallback, value, keyCallback, next);
}

// Unlike a plain SetHasFocus(false), which other paths here use, this also drops the selection.
void TextInputClass::ClearFocus()
{
    SetHasFocus(false);
    mSelectionAnchor = -1;
    mSelectionEnd = -1;
}

void TextInputClass::SetMaxTextLength(int length)
{
    // The base must hold the new maximum first, since LimitTextLength reads it back through
    // GetMaxTextLength.
    ObjectClass::SetMaxTextLength(length);
    LimitTextLength();
}

void TextInputClass::TruncateText()
{
    ObjectClass::TruncateText();
    // The length is taken after the base has cut the text. Taking the minimum leaves a -1 (no
    // selection, or no caret) as it is and only pulls back positions beyond the new end.
    const int length = GetTextLength();
    mSelectionAnchor = std::min(mSelectionAnchor, length);
    mSelectionEnd = std::min(mSelectionEnd, length);
    mCaret = std::min(mCaret, length);
}

void TextInputClass::SetCaret(int caret)
{
    mCaret = std::clamp(caret, 0, GetTextLength());
}

// ---- Editing ----

bool TextInputClass::HasSelection() const
{
    // The anchor is where the selection began and the end is the side that moves, so the anchor
    // may be the larger of the two. Equal values, which a simple click leaves behind, mean that
    // nothing is selected.
    return mSelectionAnchor >= 0 && mSelectionEnd >= 0 && mSelectionAnchor != mSelectionEnd;
}

std::string TextInputClass::GetSelectedText() const
{
    if (!HasSelection())
        return "";
    const std::string text = GetText();
    const size_t low = static_cast<size_t>(std::min(mSelectionAnchor, mSelectionEnd));
    // SetSelection stores its values unchecked, so the upper bound is held to the text here. The
    // low < high test then keeps substr from starting past the end, where it would throw: for a
    // text of 3 characters and a selection from 5 to 8, high becomes 3 and the result is empty.
    const size_t high = std::min(static_cast<size_t>(std::max(mSelectionAnchor, mSelectionEnd)), text.size());
    return low < high ? text.substr(low, high - low) : "";
}

std::string TextInputClass::GetShownText() const
{
    // One star stands for each character, so caret and selection indexes mean the same position in
    // the shown text as in the real one.
    if (GetIsTextSecret())
        return std::string(static_cast<size_t>(GetTextLength()), '*');
    return GetText();
}

// Typing, pasting and deleting a selection all come through here; an empty string with a selection
// simply removes the selected characters. A selection takes precedence over the caret, and with
// neither (caret -1 after a key capture) the text stays unchanged.
void TextInputClass::InsertText(const std::string& inserted)
{
    if (!mIsEditable)
        return;
    const int length = GetTextLength();
    // SetText does not move these positions by itself in this class, so they may lie past the end
    // of a text that has since become shorter. They are pulled back first because substr throws on
    // a start beyond the end.
    mCaret = std::min(mCaret, length);
    mSelectionEnd = std::min(mSelectionEnd, length);
    mSelectionAnchor = std::min(mSelectionAnchor, length);
    const std::string text = GetText();
    const int added = static_cast<int>(inserted.size());

    if (HasSelection()) {
        const int low = std::min(mSelectionAnchor, mSelectionEnd);
        const int high = std::max(mSelectionAnchor, mSelectionEnd);
        // With "abcdef", anchor 4, end 1 and "X" inserted, low is 1 and high is 4, so the result
        // is "a" + "X" + "ef" and the caret goes to 2.
        SetText(text.substr(0, static_cast<size_t>(low)) + inserted + text.substr(static_cast<size_t>(high)));
        mCaret = mSelectionAnchor = mSelectionEnd = std::min(low + added, GetTextLength());
    } else if (mCaret >= 0) {
        SetText(text.substr(0, static_cast<size_t>(mCaret)) + inserted + text.substr(static_cast<size_t>(mCaret)));
        // Collapsing anchor and end onto the caret leaves no selection but gives a later
        // Shift+arrow its starting point. The minimum covers the case where SetText kept less than
        // it was given.
        mCaret = mSelectionAnchor = mSelectionEnd = std::min(mCaret + added, GetTextLength());
        const int maximum = GetMaxTextLength();
        // A maximum of -1 means no limit. Otherwise the text is first cut to the maximum here, and
        // LimitTextLength below then takes it one shorter.
        if (maximum != -1 && GetTextLength() >= maximum) {
            TruncateText();
            mCaret = mSelectionAnchor = mSelectionEnd = GetTextLength();
        }
        if (mIsNumeric)
            KeepNumberCharacters();
        SetNeedsRedraw();
    }
    // This applies to both branches, so a replaced selection is held to the length limit as well.
    if (LimitTextLength())
        SetNeedsRedraw();
}

void TextInputClass::Paste()
{
    // The extra byte and the zero fill leave room for a terminating NUL, at which the conversion
    // to a string below stops.
    std::vector<char> buffer(kMaxPasteBytes + 1, '\0');
    PasteClipboardText(buffer.data(), buffer.size());
    std::string text = buffer.data();
    if (mIsAlphanumeric || mIsNumeric) {
        const bool letters = mIsAlphanumeric;
        // The filter drops single characters and keeps the rest of the paste: in a numeric field
        // "12 gold" becomes "12". When both filters are on, letters pass this step too.
        std::erase_if(text, [letters](char c) {
            return !(IsDigit(c) || c == '-' || c == '.' || c == '_' || (letters && IsLetter(c)));
        });
    }
    // InsertText does the remaining work: it refuses a field that is not editable, replaces a
    // selection and applies the length limit.
    InsertText(text);
}

void TextInputClass::CopySelection()
{
    // Passwords never leave the field.
    if (GetIsTextSecret() || !HasSelection())
        return;
    CopyTextToClipboard(GetSelectedText().c_str());
}

void TextInputClass::CutSelection()
{
    if (GetIsTextSecret() || !HasSelection())
        return;
    // The copy has to come before the removal, because GetSelectedText reads the selection from
    // the current text.
    CopySelection();
    const std::string text = GetText();
    // The caret ends at the lower side whichever way the selection was made: cutting from anchor 4
    // to end 1 in "abcdef" leaves "aef" with the caret at 1.
    const int low = std::min(mSelectionAnchor, mSelectionEnd);
    const int high = std::min(std::max(mSelectionAnchor, mSelectionEnd), static_cast<int>(text.size()));
    SetText(text.substr(0, static_cast<size_t>(low)) + text.substr(static_cast<size_t>(high)));
    mCaret = mSelectionAnchor = mSelectionEnd = low;
}

// The next typed character replaces the whole text, since InsertText looks at the selection before
// the caret. An empty text gives anchor and end 0, which counts as no selection.
void TextInputClass::SelectAll()
{
    mCaret = 0;
    mSelectionAnchor = 0;
    mSelectionEnd = GetTextLength();
}

bool TextInputClass::LimitTextLength()
{
    const int maximum = GetMaxTextLength();
    // A maximum of -1 or 0 sets no limit here. With 64, a text of 63 characters is left alone,
    // while one of 64 or more is cut to 63.
    if (maximum < 1 || GetTextLength() < maximum)
        return false;
    const int limit = maximum - 1;
    // Positions at or past the maximum move to the new last position, 63 for a maximum of 64; a -1
    // is never touched.
    if (mCaret >= maximum)
        mCaret = limit;
    if (mSelectionEnd >= maximum)
        mSelectionEnd = limit;
    if (mSelectionAnchor >= maximum)
        mSelectionAnchor = limit;
    SetText(std::string(GetText()).substr(0, static_cast<size_t>(limit)));
    return true;
}

void TextInputClass::KeepNumberCharacters()
{
    std::string text = GetText();
    // Characters are removed wherever they stand and the rest closes up, with no check that a
    // number results: "1a2+3" becomes "12+3".
    std::erase_if(text, [](char c) { return !(IsDigit(c) || c == '+' || c == '-' || c == '.'); });
    SetText(text);
}

void TextInputClass::FitWidthToText()
{
    mCaret = GetTextLength();
    SetWidth(GetTextWidth() + 5);
}

namespace {

// Both endings are four characters long, and RemoveFileSuffix relies on that when it cuts a fixed
// four. An ending of another length would need a change there too.
bool HasDeckSuffix(const std::string& text)
{
    return EndsWithNoCase(text, ".txt") || EndsWithNoCase(text, ".dek");
}

}  // namespace

void TextInputClass::RemoveFileSuffix()
{
    const std::string text = GetText();
    if (HasDeckSuffix(text))
        SetText(text.substr(0, text.size() - 4));
}

void TextInputClass::AddDeckSuffixIfMissing()
{
    // Either ending counts as present, so "list.TXT" stays as it is while "list" becomes
    // "list.dek".
    if (!HasDeckSuffix(GetText()))
        SetText(std::string(GetText()) + ".dek");
}

void TextInputClass::SetTextFromKeyEvent(const SDL_KeyboardEvent& event)
{
    std::string text;
    KeyEventToBindingText(text, event);
    SetText(text);
}

// ---- Keys ----

void TextInputClass::OnKeyDown(const SDL_KeyboardEvent& event, int x, int y)
{
    // Each field can be handed the same key event; the focus test is what makes only the focused
    // one act on it.
    if (!GetHasFocus() || !GetIsEnabled() || event.type != SDL_KEYDOWN)
        return;
    const int key = event.keysym.sym;
    bool changed = false;

    if (IsCapturingKeys()) {
        // Modifier and lock keys are not offered to the capture function, so holding Ctrl does not
        // use up the capture before the key that goes with it arrives. They go straight on to the
        // clean-up below.
        if (!(key >= SDLK_NUMLOCK && key <= SDLK_COMPOSE) && !CaptureKey(event))
            return;
    } else if (!HandleTypingKey(event, changed))
        return;

    // This goes over the whole text after a handled key, because Paste itself does not test for
    // forbidden characters.
    ReplaceForbiddenCharacters();
    const int character = key & 0xFF;
    // The backquote and backslash keys do not run the key callback, even when Shift lets them type
    // a character.
    if (changed && mKeyCallback != nullptr && character != '`' && character != '\\')
        mKeyCallback();
    // The key may have taken the focus away, by Tab or by a capture, so the state is asked again
    // instead of relying on the test at the top.
    if (GetHasFocus() && GetIsEnabled())
        SetNeedsRedraw();
}

bool TextInputClass::IsCapturingKeys() const
{
    return mKeyCaptureMode >= 1 && mKeyCaptureMode <= 4 && GetWidgetLegacyOverrides().capturesKeys;
}

bool TextInputClass::CaptureKey(const SDL_KeyboardEvent& event)
{
    if (mKeyCaptureFunction == nullptr || !mKeyCaptureFunction(*this, event))
        return false;
    // One capture ends the field's turn. With the caret at -1 no caret is drawn and InsertText has
    // no place to insert, until a click, Tab or SetCaret gives the field a position again.
    SetHasFocus(false);
    mCaret = mSelectionAnchor = mSelectionEnd = -1;
    return true;
}

// Only decides, and changes nothing; HandleTypingKey acts on the answer. The order of the tests
// matters: Tab and the arrows come before the editable test, so they work in a read-only field,
// and Ctrl comes before Enter, Backspace and Delete, so those do nothing while Ctrl is held.
TextInputClass::TypingKey TextInputClass::ClassifyTypingKey(const SDL_KeyboardEvent& event) const
{
    const int key = event.keysym.sym;
    // The modifier keys themselves type nothing: a Ctrl press would otherwise type the low byte of
    // its key code (a "2" for the left one).
    if (key == SDLK_ESCAPE || (key >= SDLK_RSHIFT && key <= SDLK_COMPOSE))
        return TypingKey::kNothing;
    // The card-data view keys type nothing unless shifted.
    if ((key == SDLK_BACKQUOTE || key == SDLK_BACKSLASH) && !HasModifier(event, KMOD_CAPS | KMOD_SHIFT))
        return TypingKey::kNothing;
    if (key == SDLK_TAB && !HasModifier(event, KMOD_ALT))
        return TypingKey::kFocus;
    if (IsInertKey(key))
        return TypingKey::kStop;
    if (key == SDLK_UP || key == SDLK_DOWN || key == SDLK_LEFT || key == SDLK_RIGHT)
        return TypingKey::kCaret;

    // A read-only field stops here: beyond Tab and the arrows it answers only to select all, copy
    // and cut, with the modifier and the select-all permission taken from the overrides. Enter has
    // no effect, so its callback does not run.
    if (!mIsEditable) {
        const WidgetLegacyOverrides& overrides = GetWidgetLegacyOverrides();
        if (HasModifier(event, overrides.readOnlyCopyModifier) &&
            ((key == SDLK_a && overrides.readOnlySelectsAll) || key == SDLK_c || key == SDLK_x))
            return TypingKey::kShortcut;
        return TypingKey::kNothing;
    }
    if (HasModifier(event, KMOD_CTRL))
        return key == SDLK_a || key == SDLK_c || key == SDLK_x || key == SDLK_v ? TypingKey::kShortcut
                                                                                : TypingKey::kNothing;
    switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return TypingKey::kEnter;
    case SDLK_BACKSPACE:
        return TypingKey::kBackspace;
    case SDLK_DELETE:
        return TypingKey::kDelete;
    default:
        break;
    }
    // Tested ahead of the numeric and alphanumeric filters, so that a forbidden key still reaches
    // TypeCharacter, which puts "_" in its place.
    if (IsForbiddenCharacter(static_cast<char>(key & 0xFF)))
        return TypingKey::kCharacter;
    if (mIsNumeric || mIsAlphanumeric) {
        // With Shift a key of the digit row types a symbol and not its digit, so it does not count
        // as a digit. Keypad digits count with or without Shift.
        const bool digit = (IsDigitKey(key) && !HasModifier(event, KMOD_SHIFT)) || IsKeypadDigitKey(key);
        const bool numberKey =
            digit || key == SDLK_MINUS || key == SDLK_KP_MINUS || key == SDLK_PERIOD || key == SDLK_KP_PERIOD;
        const bool alphanumericKey = IsLetterKey(key) || digit;
        // With both filters on, a key needs to pass only one of them, so letters, digits, minus
        // and full stop are all accepted.
        if (!((mIsNumeric && numberKey) || (mIsAlphanumeric && alphanumericKey)))
            return TypingKey::kNothing;
    }
    return TypingKey::kCharacter;
}

// The answer false makes OnKeyDown return before its clean-up, and only inert keys give it;
// changed tells OnKeyDown whether to run the key callback.
bool TextInputClass::HandleTypingKey(const SDL_KeyboardEvent& event, bool& changed)
{
    const int key = event.keysym.sym;
    std::string text = GetText();
    switch (ClassifyTypingKey(event)) {
    case TypingKey::kNothing:
        break;
    case TypingKey::kStop:
        return false;
    case TypingKey::kFocus:
        MoveFocusByTab(event);
        break;
    case TypingKey::kCaret:
        OnSpecialKey(event, 0, 0);
        break;
    case TypingKey::kShortcut:
        if (key == SDLK_a) {
            SelectAll();
        } else if (key == SDLK_c) {
            CopySelection();
        } else if (key == SDLK_x) {
            // A field that is not editable only copies.
            if (mIsEditable)
                CutSelection();
            else
                CopySelection();
            changed = true;
        } else if (key == SDLK_v) {
            Paste();
            changed = true;
        }
        break;
    case TypingKey::kEnter:
        // The line is stored before the callback runs, so Alt+Up can bring it back even if the
        // callback empties the field.
        mLastEnteredText = text;
        if (mEnterCallback != nullptr)
            mEnterCallback();
        break;
    case TypingKey::kBackspace:
        if (HasSelection()) {
            InsertText("");
            changed = true;
        } else if (mCaret > 0 && mCaret <= static_cast<int>(text.size())) {
            text.erase(static_cast<size_t>(mCaret - 1), 1);
            --mCaret;
            SetText(text);
            changed = true;
            SetNeedsRedraw();
        }
        break;
    case TypingKey::kDelete:
        if (HasSelection()) {
            InsertText("");
            changed = true;
        } else if (mCaret >= 0 && mCaret < static_cast<int>(text.size())) {
            text.erase(static_cast<size_t>(mCaret), 1);
            SetText(text);
            changed = true;
        }
        break;
    case TypingKey::kCharacter:
        TypeCharacter(event, changed);
        break;
    }
    return true;
}

void TextInputClass::TypeCharacter(const SDL_KeyboardEvent& event, bool& changed)
{
    const int key = event.keysym.sym;
    const char character = static_cast<char>(key & 0xFF);
    if (IsForbiddenCharacter(character)) {
        InsertText("_");
        return;
    }
    const char keypad = KeypadCharacter(key);
    // Without Caps Lock and Shift the key's low byte is already the character to type, and
    // InsertText handles selection, filter and limit. The rest of this method serves the shifted
    // characters.
    if (!HasModifier(event, KMOD_CAPS) && !HasModifier(event, KMOD_SHIFT)) {
        const char typed = keypad != '\0' ? keypad : character;
        // A key without a character (code 0 in its low byte) types nothing.
        InsertText(typed != '\0' ? std::string(1, typed) : std::string());
        changed = true;
        return;
    }

    const int maximum = GetMaxTextLength();
    // The limit matches LimitTextLength: with a maximum of 64, a field holding 63 characters takes
    // no more. A selection is let through because typing over it frees at least one place.
    if (maximum != -1 && GetTextLength() >= maximum - 1 && !HasSelection())
        return;
    const char typed = keypad != '\0' ? keypad : static_cast<char>(ShiftedCharacter(key) & 0xFF);
    if (typed == '\0')
        return;
    if (HasSelection()) {
        InsertText(std::string(1, typed));
        return;
    }
    std::string text = GetText();
    // The clamp turns a caret of -1 into 0 and one past the end into the end, so the insertion
    // position is valid.
    const size_t at = static_cast<size_t>(std::clamp(mCaret, 0, static_cast<int>(text.size())));
    text.insert(at, 1, typed);
    SetText(text);
    mCaret = static_cast<int>(at) + 1;
    changed = true;
    SetNeedsRedraw();
}

// The same press can reach the newly focused field as well, so the shared tabCount records that it
// has been used; without it one Tab could run down the whole chain. A field with no neighbour in
// that direction keeps the focus and selects its text.
void TextInputClass::MoveFocusByTab(const SDL_KeyboardEvent& event)
{
    int& tabCount = gState->GetInputState().tabCount;
    TextInputClass* target = HasModifier(event, KMOD_SHIFT) ? mPreviousInput : mNextInput;
    if (target != nullptr && tabCount == 0) {
        // This runs while the field still has the focus. Unlike Enter, Tab does not store the text
        // for Alt+Up.
        if (mEnterCallback != nullptr && mTabApplies)
            mEnterCallback();
        // The old focus is dropped before the target receives it, so that this call does not act
        // on the target.
        DeactivateFocusedTextInput();
        if (mFocusCallback != nullptr)
            mFocusCallback();
        target->SetHasFocus(true);
        target->SelectAll();
    } else {
        // The field the focus just moved to sees the same press: it keeps the focus.
        if (mFocusCallback != nullptr)
            mFocusCallback();
        SetHasFocus(true);
        SelectAll();
    }
    ++tabCount;
    SetNeedsRedraw();
}

void TextInputClass::OnSpecialKey(const SDL_KeyboardEvent& event, int x, int y)
{
    if (!GetHasFocus() || !GetIsEnabled())
        return;
    const int length = GetTextLength();
    const bool modifiers = GetWidgetLegacyOverrides().arrowModifiers;
    // When the overrides switch arrow modifiers off, Alt and Shift are ignored and the arrows only
    // move the caret.
    const bool alt = HasModifier(event, KMOD_ALT) && modifiers;
    const bool shift = HasModifier(event, KMOD_SHIFT) && modifiers;
    switch (event.keysym.sym) {
    case SDLK_UP:
        // With no stored line, Alt+Up falls through to what a plain Up does.
        if (alt && !mLastEnteredText.empty()) {
            SetText(mLastEnteredText);
            mSelectionAnchor = mSelectionEnd = -1;
            mCaret = GetTextLength();
            return;
        }
        mSelectionAnchor = mSelectionEnd = -1;
        if (mCaretHomeOnUp)
            mCaret = 0;
        break;
    case SDLK_DOWN:
        if (alt) {
            SetText("");
            mSelectionAnchor = mSelectionEnd = -1;
            mCaret = 0;
            return;
        }
        mSelectionAnchor = mSelectionEnd = -1;
        mCaret = length;
        break;
    case SDLK_LEFT:
        if (shift) {
            if (mCaret > 0) {
                // The anchor is set only at the first step and then stays, while the end follows
                // the caret. From caret 3, two presses of Shift+Left give anchor 3 and end 1,
                // which selects two characters.
                if (mSelectionAnchor < 0)
                    mSelectionAnchor = mCaret;
                --mCaret;
                mSelectionEnd = mCaret;
            }
        } else {
            mSelectionAnchor = mSelectionEnd = -1;
            if (mCaret > 0)
                --mCaret;
        }
        break;
    case SDLK_RIGHT:
        if (shift) {
            if (mCaret < length) {
                if (mSelectionAnchor < 0)
                    mSelectionAnchor = mCaret;
                ++mCaret;
                mSelectionEnd = mCaret;
            }
        } else {
            // A plain move drops the selection and steps from the caret, not from an edge of the
            // former selection.
            mSelectionAnchor = mSelectionEnd = -1;
            if (mCaret < length)
                ++mCaret;
        }
        break;
    default:
        return;
    }
    SetNeedsRedraw();
}

// ---- Mouse ----

void TextInputClass::OnMouseMotion(int x, int y)
{
    bool over = false;
    // While a mouse button is held the field does not count as hovered, so neither the highlight
    // nor the tooltip appears during a drag.
    if (IsVisible() && !gState->GetIsMouseDown())
        over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
    if (IsVisible() && GetIsEnabled()) {
        if (over != GetIsMouseOver()) {
            SetIsMouseOver(over);
            SetNeedsRedraw();
        }
    } else {
        // A hidden or disabled field loses the focus at the next mouse movement, so keys stop
        // reaching it.
        SetIsMouseOver(false);
        SetHasFocus(false);
    }
    if (over)
        gState->SetToolTipText(GetName());
    ChooseSkinState();
}

int TextInputClass::CaretAtPointer(int x) const
{
    const int distance = x - GetScreenX();
    // Font kind 1 is measured character by character; other kinds are taken as 8 pixels per
    // character, so a distance of 35 gives 4. A pointer left of the field gives a negative
    // distance, which the clamp turns into 0.
    const int caret = GetFontKind() == 1 ? CountLeadingCharactersWithin(GetShownText(), distance) : distance / 8;
    return std::clamp(caret, 0, GetTextLength());
}

void TextInputClass::OnMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!IsVisible())
        return;
    // The hover state is brought up to date first, for releases as well as presses.
    OnMouseMotion(x, y);
    if (event.type == SDL_MOUSEBUTTONUP)
        mIsSelecting = false;
    if (event.type != SDL_MOUSEBUTTONDOWN || gState->GetIsMouseDown())
        return;
    int& pressCount = gState->GetInputState().pressCount;
    // The press count is shared through the input state: the first field that takes a press raises
    // it, and fields asked later leave that press alone.
    if (pressCount != 0)
        return;

    const bool over = IsPointInRect(x, y, GetScreenX(), GetScreenY(), GetWidth(), GetHeight());
    if (!over) {
        if (!mOutsidePressHandled) {
            // An anchor of -1 is enough for HasSelection to be false. Once the flag is set, later
            // outside presses are ignored until SetOutsidePressHandled(false) is called.
            mSelectionAnchor = -1;
            SetHasFocus(false);
            mOutsidePressHandled = true;
        }
        return;
    }
    if (!GetIsEnabled())
        return;

    ++pressCount;
    if (mFocusCallback != nullptr)
        mFocusCallback();
    mIsSelecting = true;
    if (GetHasFocus()) {
        if (event.button == SDL_BUTTON_LEFT) {
            mCaret = CaretAtPointer(x);
            mSelectionAnchor = mSelectionEnd = mCaret;
        } else if (event.button == SDL_BUTTON_RIGHT) {
            // A second right press on the emptied field lets the focus go.
            if (GetTextLength() == 0)
                DeactivateFocusedTextInput();
            SetText("");
            mCaret = 0;
            if (mClearCallback != nullptr)
                mClearCallback();
        }
    } else {
        // The previous holder is released first. It may not do so itself, because the raised press
        // count makes it ignore this press.
        DeactivateFocusedTextInput();
        SetHasFocus(true);
        mCaret = CaretAtPointer(x);
        mSelectionAnchor = mSelectionEnd = mCaret;
    }
    SetNeedsRedraw();
}

void TextInputClass::OnMouseDrag(int x, int y)
{
    // Only a press that began on this field sets the flag, so a drag that started elsewhere
    // selects nothing here.
    if (!mIsSelecting)
        return;
    const int position = std::min(CountLeadingCharactersWithin(GetShownText(), x - GetScreenX()), GetTextLength());
    if (position != mSelectionEnd) {
        mSelectionEnd = position;
        SetNeedsRedraw();
    }
}

// ---- Drawing ----

bool TextInputClass::IsDrawn() const
{
    const ObjectClass* parent = GetParent();
    if (parent != nullptr &&
        (!parent->IsVisible() || GetWidth() >= parent->GetWidth() || GetHeight() >= parent->GetHeight()))
        return false;
    return IsVisible() && GetWidth() > 0 && GetHeight() > 0;
}

void TextInputClass::AddOpaqueRects(std::vector<PixelRect>& covers) const
{
    // Uses the same test as Draw, so the field reports a covered area only when Draw really fills
    // its box.
    if (IsDrawn())
        AddShownRect(covers);
}

void TextInputClass::Draw()
{
    if (!IsDrawn())
        return;

    const int state = !GetIsEnabled() ? kSkinInactive : (GetIsMouseOver() ? kSkinMouseOver : kSkinDefault);
    // The outline has its own state, in which focus wins over hover; the body and text colours do
    // not depend on the focus.
    const int outlineState = GetHasFocus() ? kSkinSelected : (GetIsMouseOver() ? kSkinMouseOver : kSkinDefault);
    const ColorClass body = SkinColor(kSkinTextInputField, state, kSkinBody);
    const ColorClass textColor = SkinColor(kSkinTextInputField, state, kSkinText);
    const ColorClass outline = SkinColor(kSkinTextInputField, outlineState, kSkinBorder);
    SetOwnColor(0, body);
    SetOwnColor(1, outline);
    SetOwnColor(2, textColor);

    const int x = GetX();
    const int y = GetY();
    const int font = GetFontKind();
    const std::string shown = GetShownText();
    // The outline is drawn once, last, over the text.
    DrawFilledRectColor(x, y, GetWidth(), GetHeight(), body);
    const int fits = CountCharactersThatFit(font, GetWidth(), shown);

    if (HasSelection()) {
        const std::string_view view(shown);
        // The index is clamped to the shown text before measuring. The leading :: is needed
        // because the member GetTextWidth would otherwise hide the free function.
        const auto prefixWidth = [&](int i) {
            return ::GetTextWidth(view.substr(0, static_cast<size_t>(std::clamp(i, 0, static_cast<int>(view.size())))));
        };
        const int anchorWidth = prefixWidth(mSelectionAnchor);
        const int endWidth = prefixWidth(mSelectionEnd);
        // The band lies between the two prefix widths, whichever is larger: with 30 for the anchor
        // and 12 for the end it starts 14 pixels into the box and is 18 wide. It is painted before
        // the text, which stays readable on top.
        DrawFilledRectColor(x + 2 + std::min(anchorWidth, endWidth), y + 1, std::abs(anchorWidth - endWidth),
                            GetHeight() - 2, mSelectionColor);
    } else if (GetHasFocus() && mCaret >= 0 && mCaret <= fits) {
        // The text before the caret is drawn over in the body colour: only the bar stays.
        const std::string beforeCaret =
            shown.substr(0, static_cast<size_t>(std::min(mCaret, static_cast<int>(shown.size()))));
        const ColorClass caretColor = SkinColor(kSkinTextInputField, kSkinSelectedMouseOver, kSkinBorder);
        // Both calls must use the same position and font, or the second would not cover the
        // letters drawn by the first.
        DrawTextColor((beforeCaret + "|").c_str(), x + mMarginX - 2, y + mMarginY + 2, caretColor, font);
        DrawTextColor(beforeCaret.c_str(), x + mMarginX - 2, y + mMarginY + 2, body, font);
    }

    DrawTextColor(shown.substr(0, static_cast<size_t>(fits)).c_str(), x + mMarginX, y + mMarginY, textColor, font);
    if (!mSuffixLabel.empty())
        DrawTextColor(mSuffixLabel.c_str(), x + mMarginX + GetWidth() - 1, y + mMarginY + 1,
                      SkinColor(kSkinGeneral, GetSkinState(), kSkinText), font);
    DrawRectOutlineColor(x, y, GetWidth(), GetHeight(), outline);
}
