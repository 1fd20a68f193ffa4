// Parts of the deck editor's card pool panel, for a panel built otherwise (ScreensLegacyOverrides): its
// rows of controls, its count labels and list, and the buttons' actions both panels offer.
#pragma once

#include "core/Edition.h"
#include "screens/gamewindow/PanelWidgets.h"

// Places a row's controls left to right from x, each after the previous one's right edge.
struct CardPoolRow
{
    ViewportClass* panel;
    int x;
    int y;
    bool top;  // keeps its distance to the panel's top

    template <typename Widget>
    Widget* Place(Widget* widget, int gap)
    {
        widget->SetResizeMode(top ? 2 : 1);
        x = widget->GetX() + widget->GetWidth() + gap;
        return widget;
    }
    ButtonClass* Button(const char* text, ObjectCallback left, const char* help, int gap = 2,
                        ObjectCallback right = nullptr)
    {
        return Place(AddButton(panel, x, y, -1, text, left, right, HelpText(help)), gap);
    }
    LabelClass* Label(const char* text, int gap = 4, int fontKind = 1)
    {
        return Place(AddLabel(panel, x, y + 2, text, fontKind), gap);
    }
};

// "Total:" and "Shown:" in the top row. The counts grow: each keeps room for five digits, so that
// neither runs into the one after it.
void AddCardPoolCountLabels(CardPoolRow& top);
// The pool list between the upper button row (listY) and the top row (topY).
void PlaceCardPoolList(ViewportClass* panel, int listY, int topY);
// The selected pool card added to the current deck zone once, 4 or 10 times (at most as often as
// the pool holds it), or taken out of it once or entirely.
void CardPoolPlusOneFunction();
void CardPoolPlusFourFunction();
void CardPoolPlusTenFunction();
void CardPoolMinusOneFunction();
void CardPoolMinusAllFunction();
// Every card the pool shows goes into the current deck zone as often as the pool holds it.
void AddAllToDeckFunction();
// Takes out of the deck the cards the pool does not hold.
void VerifyDeckFunction();
