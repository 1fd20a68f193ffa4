// The Appearance page's layout by rows, and the performance section that ends the page, for a page
// built otherwise (ScreensLegacyOverrides).
#pragma once

#include "screens/gamewindow/PanelWidgets.h"

// Lays the page out from its top downwards: each row is a label at the left followed by its
// controls; rows are kept top-anchored so that they stay in place when the window is resized.
class RowLayout
{
public:
    // The left edge of captions, the gap after a control, and the row, heading and section steps.
    static constexpr int kLeft = 10;
    static constexpr int kGap = 10;
    static constexpr int kRowStep = 18;
    static constexpr int kHeadingStep = 18;
    static constexpr int kSectionGap = 24;

    explicit RowLayout(ViewportClass* page) : mPage(page) {}

    // The bottom y of a control L + 4 high on the current row.
    int ControlY() const { return mPage->GetHeight() - mTop - PanelLineHeight() - 4; }

    void Heading(const char* text)
    {
        Anchor(AddLabel(mPage, kLeft, ControlY() + 1, text, 3));
        mTop += kHeadingStep;
    }

    // The row's caption at x; the x at which its control starts.
    int Caption(const char* text, int x = kLeft)
    {
        LabelClass* label = Anchor(AddLabel(mPage, x, ControlY() + 2, text));
        return label->GetRight() + kGap;
    }

    ButtonClass* Toggle(int x, bool on, ObjectCallback left, bool bothButtons = false)
    {
        return Anchor(AddToggle(mPage, x, ControlY(), on, left, bothButtons ? left : nullptr));
    }

    ButtonClass* Button(int x, const char* text, ObjectCallback left, bool bothButtons = false)
    {
        return Anchor(AddButton(mPage, x, ControlY(), -1, text, left, bothButtons ? left : nullptr));
    }

    PullDownSelectorClass* PullDown(int x, int width, ObjectCallback change)
    {
        return Anchor(AddPullDown(mPage, x, ControlY(), width, change));
    }

    TextInputClass* Field(int x, int width, const char* text, ObjectCallback enter)
    {
        return Anchor(AddTextInput(mPage, x, ControlY(), width, text, enter));
    }

    LabelClass* Label(int x, const char* text) { return Anchor(AddLabel(mPage, x, ControlY() + 2, text)); }

    // A captioned switch on a row of its own.
    ButtonClass* ToggleRow(const char* caption, bool on, ObjectCallback left, bool bothButtons = false)
    {
        ButtonClass* toggle = Toggle(Caption(caption), on, left, bothButtons);
        Next();
        return toggle;
    }

    void Next(int step = kRowStep) { mTop += step; }
    void SectionGap() { mTop += kSectionGap - kRowStep; }

private:
    template <typename Widget>
    Widget* Anchor(Widget* widget)
    {
        widget->SetResizeMode(2);
        return widget;
    }

    ViewportClass* mPage;
    int mTop = 8;
};

// The performance presets, switches and image limit under heading, then "Save Preferences".
void BuildPerformanceSection(RowLayout& rows, const char* heading);
