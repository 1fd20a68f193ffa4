// TextInputClass: the single-line text entry widget.
#include "ui/TextInput.h"

// Sets the widget's object type, drops the focus on request and clamps the caret to the current
// text.
TextInputClass::TextInputClass()
{
    SetObjectType(4);
}

void TextInputClass::ClearFocus()
{
    SetHasFocus(false);
}

void TextInputClass::SetCaret(int caret)
{
    int length = GetTextLength();
    // With 5 characters, -2 becomes 0 and 9 becomes 5.
    mCaret = caret < 0 ? 0 : (caret > length ? length : caret);
}
