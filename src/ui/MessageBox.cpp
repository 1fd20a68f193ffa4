// The message box: one modal box with a text and up to three buttons.
#include "ui/MessageBox.h"

#include "ui/Redraw.h"

#include <string>

namespace {

constexpr int kNumButtons = 3;

struct MessageBoxContent {
    bool visible = false;
    std::string text;
    std::string captions[kNumButtons];
    MessageBoxCallback callbacks[kNumButtons] = {};
};

// The single box's state: showing another message overwrites it, so messages do not queue. Hiding
// clears only the visible flag, and the getters go on returning the last message.
MessageBoxContent gBox;

}  // namespace

void ShowMessageBox(const char* text, const char* caption1, MessageBoxCallback callback1, const char* caption2,
                    MessageBoxCallback callback2, const char* caption3, MessageBoxCallback callback3)
{
    // Null becomes "" here and for the captions below, since a std::string must not be assigned a
    // null pointer.
    gBox.text = text != nullptr ? text : "";
    const char* captions[kNumButtons] = {caption1, caption2, caption3};
    const MessageBoxCallback callbacks[kNumButtons] = {callback1, callback2, callback3};
    for (int i = 0; i < kNumButtons; ++i)
    {
        gBox.captions[i] = captions[i] != nullptr ? captions[i] : "";
        gBox.callbacks[i] = callbacks[i];
    }
    gBox.visible = true;
    LayoutMessageBox();
    SetNeedsRedraw();
}

void ShowMessageBoxTwoButtons(const char* text, const char* caption1, MessageBoxCallback callback1,
                              const char* caption2, MessageBoxCallback callback2)
{
    // Empties the third slot, so no button of an earlier message remains.
    ShowMessageBox(text, caption1, callback1, caption2, callback2, "", nullptr);
}

void ShowOkMessage(const char* text)
{
    // HideMessageBox is itself the callback, so running it dismisses the box.
    ShowMessageBoxTwoButtons(text, "Ok", HideMessageBox, "", nullptr);
}

void HideMessageBox()
{
    gBox.visible = false;
    SetNeedsRedraw();
}

void LayoutMessageBox()
{
}

bool GetIsMessageBoxVisible()
{
    return gBox.visible;
}

const char* GetMessageBoxText()
{
    // Points into the stored string: the next ShowMessageBox may invalidate it.
    return gBox.text.c_str();
}

const char* GetMessageBoxCaption(int i)
{
    // Valid indexes are 0 to 2; -1 or 3 gives "".
    return i >= 0 && i < kNumButtons ? gBox.captions[i].c_str() : "";
}

MessageBoxCallback GetMessageBoxCallback(int i)
{
    // Null also means a button without a callback, so test before calling.
    return i >= 0 && i < kNumButtons ? gBox.callbacks[i] : nullptr;
}
