// The message box: building, filling, placing, showing and hiding the one alert window, and its
// share of the mouse dispatch.
#include "ui/widgets/MessageBox.h"

#include "core/EditionTraits.h"
#include "core/State.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/FontMetrics.h"
#include "ui/widgets/Label.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/ToolkitWindows.h"
#include "ui/widgets/Viewport.h"

#include <string>

namespace {

constexpr int kNumButtons = 3;
constexpr int kBoxWidth = 500;
// The window's height as built; showing a message sizes it for its lines.
constexpr int kBuiltHeight = 200;
constexpr int kButtonGap = 10;
constexpr int kButtonY = 10;

// The text last shown; the field holds it only as wrapped lines.
std::string gShownText;
// Counts ShowMessageBox calls, so the dispatch can tell whether a button's callback showed a new
// message.
unsigned gShowCount = 0;

MessageBoxWidgets& Widgets()
{
    return GetToolkitWindows().messageBox;
}

ButtonClass* Button(int i)
{
    return i >= 0 && i < kNumButtons ? Widgets().buttons[i] : nullptr;
}

int LineHeightOfFontKind1()
{
    return FontClass().GetLineHeight(1);
}

bool HasText(const ButtonClass* button)
{
    return button != nullptr && button->GetTextLength() > 0;
}

int WidthOf(const ButtonClass* button)
{
    return button != nullptr ? button->GetWidth() : 0;
}

void SetButtonX(ButtonClass* button, int x)
{
    if (button != nullptr)
        button->SetX(x);
}

}  // namespace

void ShowMessageBox(const char* text, const char* caption1, MessageBoxCallback callback1, const char* caption2,
                    MessageBoxCallback callback2, const char* caption3, MessageBoxCallback callback3)
{
    ++gShowCount;
    gShownText = text != nullptr ? text : "";
    MessageBoxWidgets& widgets = Widgets();
    if (widgets.window == nullptr)
        return;
    if (TextFieldClass* field = widgets.field) {
        field->SetWidth((kBoxWidth / 2 - field->GetX()) * 2);
        field->SetText(gShownText.c_str());
    }
    widgets.window->SetIsVisible(true);
    if (ViewportClass* mainWindow = GetToolkitWindows().mainWindow)
        mainWindow->ClearMouseOver();
    const char* captions[kNumButtons] = {caption1, caption2, caption3};
    const MessageBoxCallback callbacks[kNumButtons] = {callback1, callback2, callback3};
    for (int i = 0; i < kNumButtons; ++i) {
        ButtonClass* button = widgets.buttons[i];
        if (button == nullptr)
            continue;
        button->SetText(captions[i]);
        button->FitWidthToText();
        button->SetLeftClickFunction(callbacks[i]);
    }
    LayoutMessageBox();
    SetNeedsRedraw();
}

void ShowMessageBoxTwoButtons(const char* text, const char* caption1, MessageBoxCallback callback1,
                              const char* caption2, MessageBoxCallback callback2)
{
    ShowMessageBox(text, caption1, callback1, caption2, callback2, "", nullptr);
}

void ShowOkMessage(const char* text)
{
    ShowMessageBoxTwoButtons(text, "Ok", HideMessageBox, "", nullptr);
}

void HideMessageBox()
{
    MessageBoxWidgets& widgets = Widgets();
    if (widgets.window != nullptr)
        widgets.window->SetIsVisible(false);
    SetNeedsRedraw();
}

void LayoutMessageBox()
{
    MessageBoxWidgets& widgets = Widgets();
    if (widgets.window == nullptr)
        return;
    ViewportClass* window = widgets.window;
    const ViewportClass* mainWindow = GetToolkitWindows().mainWindow;
    const int mainWidth = mainWindow != nullptr ? mainWindow->GetWidth() : gState->GetScreenWidth();
    const int mainHeight = mainWindow != nullptr ? mainWindow->GetHeight() : gState->GetScreenHeight();
    const int titleHeight = LineHeightOfFontKind1() + 4;
    TextFieldClass* field = widgets.field;
    // The box's lines are counted in its own field's line height, as they are drawn.
    const int textHeight = field != nullptr ? field->GetNumEntries() * field->GetLineHeight() : 0;
    const int boxHeight = textHeight + 55;

    window->SetX(static_cast<int>(mainWidth * 0.5 - kBoxWidth / 2));
    window->SetY(static_cast<int>(mainHeight * 0.5 - boxHeight * 0.5));
    window->SetWidth(kBoxWidth);
    window->SetHeight(boxHeight);

    int fieldWidth = kBoxWidth;
    if (field != nullptr) {
        fieldWidth = kBoxWidth - 2 * field->GetX();
        field->SetWidth(fieldWidth);
        field->SetHeight(boxHeight - 2 * field->GetY() - titleHeight);
    }

    ButtonClass* buttons[kNumButtons] = {Button(0), Button(1), Button(2)};
    for (ButtonClass* button : buttons)
        if (button != nullptr)
            button->SetIsVisible(HasText(button));
    // Right-aligned with gaps, the rightmost visible button first; the third is placed only when
    // all three show.
    const bool shows[kNumButtons] = {HasText(buttons[0]), HasText(buttons[1]), HasText(buttons[2])};
    int right = fieldWidth;
    if (shows[0] && shows[1] && shows[2]) {
        right -= kButtonGap + WidthOf(buttons[2]);
        SetButtonX(buttons[2], right);
    }
    if (shows[1]) {
        right -= kButtonGap + WidthOf(buttons[1]);
        SetButtonX(buttons[1], right);
    }
    if (shows[0])
        SetButtonX(buttons[0], right - kButtonGap - WidthOf(buttons[0]));
    for (ButtonClass* button : buttons)
        if (button != nullptr)
            button->SetY(kButtonY);

    if (BoxClass* titleBar = widgets.titleBar) {
        titleBar->SetWidth(kBoxWidth);
        titleBar->SetY(boxHeight - titleBar->GetHeight());
        if (LabelClass* titleLabel = widgets.titleLabel)
            titleLabel->SetY(titleBar->GetY() + 3);
    }
}

bool HandleMessageBoxMouseButton(const SDL_MouseButtonEvent& event, int x, int y)
{
    if (!GetIsMessageBoxVisible() || event.button != SDL_BUTTON_LEFT)
        return false;
    // A new press for the box's buttons: the dispatch resets the press counter only after this
    // step, and a counter left over from an earlier press would leave the box unanswerable.
    if (event.type == SDL_MOUSEBUTTONDOWN)
        gState->GetInputState().pressCount = 0;
    const unsigned showCountBefore = gShowCount;
    Widgets().window->OnMouseButton(event, x, y);
    if (event.type != SDL_MOUSEBUTTONDOWN)
        return true;
    // A callback that showed a new message has replaced the box the press was meant for; hiding
    // now would hide the new message unseen.
    if (gShowCount != showCountBefore)
        return true;
    for (int i = 0; i < kNumButtons; ++i) {
        const ButtonClass* button = Button(i);
        if (button != nullptr && button->GetIsMouseOver() && button->GetLeftClickFunction() != nullptr) {
            HideMessageBox();
            break;
        }
    }
    return true;
}

bool GetIsMessageBoxVisible()
{
    const MessageBoxWidgets& widgets = Widgets();
    return widgets.window != nullptr && widgets.window->GetIsVisibleFlag();
}

const char* GetMessageBoxText()
{
    return gShownText.c_str();
}

const char* GetMessageBoxCaption(int i)
{
    const ButtonClass* button = Button(i);
    return button != nullptr ? button->GetText() : "";
}

MessageBoxCallback GetMessageBoxCallback(int i)
{
    const ButtonClass* button = Button(i);
    return button != nullptr ? button->GetLeftClickFunction() : nullptr;
}

void BuildAlertBox(ViewportClass* window)
{
    if (window == nullptr)
        return;
    MessageBoxWidgets& widgets = GetToolkitWindows().messageBox;
    widgets.window = window;
    const int lineHeight = FontClass().GetLineHeight(1);

    auto* titleBar = new BoxClass();
    window->AddChild(titleBar);
    titleBar->SetParentAndRect(window, 0, kBuiltHeight - (lineHeight + 4), kBoxWidth, lineHeight + 4);
    titleBar->SetResizeMode(6);
    widgets.titleBar = titleBar;

    auto* titleLabel = new LabelClass();
    window->AddChild(titleLabel);
    titleLabel->Setup(window, 3, kBuiltHeight - lineHeight - 1, "For your information...");
    widgets.titleLabel = titleLabel;

    auto* field = new TextFieldClass();
    window->AddChild(field);
    field->Setup(window, 10, 10, 480, 180);
    field->SetName("This field displays an alert message. You need to left-click one of the buttons below to "
                   "proceed.");
    widgets.field = field;

    const char* captions[3] = {"BUTTON 1", "BUTTON 2", "BUTTON 3"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new ButtonClass();
        window->AddChild(button);
        button->Setup(window, 480, 10, -1, 15, captions[i], nullptr, nullptr);
        button->SetName("Left-click this button to perform its function.");
        widgets.buttons[i] = button;
    }
}

ViewportClass* BuildMessageBoxWindow(ViewportClass* mainWindow)
{
    if (!GetEditionTraits().hasMessageBox || mainWindow == nullptr)
        return nullptr;
    auto* window = new ViewportClass();
    if (mainWindow->AddChild(window) < 0)
        return nullptr;
    window->Setup(mainWindow, 0, 0, kBoxWidth, kBuiltHeight);
    // The box is sized by its layout on every showing, not by the window's resize.
    window->SetResizeMode(4);
    window->SetIsVisible(false);
    BuildAlertBox(window);
    return window;
}
