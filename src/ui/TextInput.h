// TextInputClass: the single-line text entry widget. So far its text (the base's), its caret and
// the focus; editing, drawing and input arrive with the widget set.
#pragma once

#include "ui/Object.h"

class TextInputClass : public ObjectClass
{
public:
    TextInputClass();

    // Focus off; the caret stays.
    void ClearFocus() override;

    // Character index of the caret, 0 to the text length.
    int GetCaret() const { return mCaret; }
    // Sets the caret, held within 0 and the text length.
    void SetCaret(int caret);
    // Puts the caret after the last character.
    void MoveCaretToEnd() { mCaret = GetTextLength(); }

private:
    int mCaret = 0;
};
