// InfoBoxClass: a one-line white strip laid over another widget to show a text (the full text of
// the canned message button under the mouse, over the game log's input field).
#pragma once

#include "ui/widgets/Box.h"

#include <string>

class InfoBoxClass : public BoxClass
{
public:
    // Hidden until a text is shown; font kind 1; no identifier and no press function, so it
    // takes no input.
    InfoBoxClass();

    // White, outlined blue, with the text in the TEXTINPUTFIELD text colour.
    void Draw() override;

    // Lays the strip over target: its parent, x, y and width, the line height of font kind 1 plus
    // 2 as height, and its keeps-top-distance flag. target is not owned.
    void AttachTo(ObjectClass* target);
    ObjectClass* GetTarget() const { return mTarget; }
    // Shows text (null as ""); the caller hides the strip through the visible flag.
    void ShowText(const char* text);
    const char* GetShownText() const { return mShownText.c_str(); }

private:
    std::string mShownText;
    ObjectClass* mTarget = nullptr;
};
