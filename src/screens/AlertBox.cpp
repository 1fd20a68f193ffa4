// The message box window and its children.
#include "screens/AlertBox.h"

#include "core/Edition.h"
#include "core/State.h"
#include "ui/Box.h"
#include "ui/Button.h"
#include "ui/FontMetrics.h"
#include "ui/Label.h"
#include "ui/TextField.h"
#include "ui/Viewport.h"

namespace {

// Together with kWindowHeight this sizes both the window and the title bar, which is placed by
// subtracting from the height.
constexpr int kWindowWidth = 500;
constexpr int kWindowHeight = 200;

}  // namespace

void BuildAlertBox(ViewportClass* window)
{
    if (window == nullptr)
        return;
    MessageBoxWidgets& widgets = gState->GetWidgets().messageBox;
    widgets.window = window;
    // Height of a text line in font kind 1; the title bar and title label are both positioned from
    // it.
    const int lineHeight = FontClass().GetLineHeight(1);

    auto* titleBar = new BoxClass();
    window->AddChild(titleBar);
    // y counts upwards from the window's bottom edge. With a line height of 12 the bar starts at
    // 184 and is 16 high, so it ends exactly at 200, the window's top.
    titleBar->SetParentAndRect(window, 0, kWindowHeight - (lineHeight + 4), kWindowWidth, lineHeight + 4);
    titleBar->SetResizeMode(6);
    widgets.titleBar = titleBar;

    auto* titleLabel = new LabelClass();
    window->AddChild(titleLabel);
    titleLabel->Setup(window, 3, kWindowHeight - lineHeight - 1, "For your information...");
    widgets.titleLabel = titleLabel;

    auto* field = new TextFieldClass();
    window->AddChild(field);
    field->Setup(window, 10, 10, 480, 180);
    field->SetName("This field displays an alert message. You need to left-click one of the buttons below to "
                   "proceed.");
    widgets.field = field;

    const char* captions[3] = {"BUTTON 1", "BUTTON 2", "BUTTON 3"};
    // The three buttons start on the same spot with placeholder captions and null callbacks, so
    // they need captions, places and actions before the box is of use.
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
    // The earlier program has no message box.
    if (IsEarlierBuild() || mainWindow == nullptr)
        return nullptr;
    auto* window = new ViewportClass();
    if (mainWindow->AddChild(window) < 0)
        return nullptr;
    window->Setup(mainWindow, 0, 0, kWindowWidth, kWindowHeight);
    // The box is sized by its layout on every showing, not by the window's resize.
    window->SetResizeMode(4);
    // Hidden before its children are built, so the empty box with its placeholder captions is not
    // on show until something makes it visible.
    window->SetIsVisible(false);
    BuildAlertBox(window);
    return window;
}
