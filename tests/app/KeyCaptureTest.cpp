// Tests of the key-binding fields' capture, typed through the event pump and the program's
// dispatch: a key without a modifier warns once, a key bound elsewhere is taken over with a
// warning, and the dispatch runs no binding while the preferences show.
#include "screens/preferences/KeyBindingsPage.h"
#include "app/EventPump.h"
#include "core/KeyNames.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "ui/widgets/MessageBox.h"
#include "ui/widgets/TextInput.h"

#include "ui/TextInputTestWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class KeyCaptureTest : public TextWidgetTest
{
protected:
    void SetUp() override
    {
        TextWidgetTest::SetUp();
        if (IsSkipped())
            return;
        field = Add(new TextInputClass(), 20, 200, 300, 16);
    }

    // Clicks into input so that it takes the focus.
    void Focus(TextInputClass* input) { Click(input->GetX() + input->GetWidth() - 5, input->GetY() + 8); }

    // Presses and releases key with the modifier bits mod: both events are pushed on SDL's queue
    // and taken off it by the pump's dispatch, without reading the display's own events.
    static void Key(SDLKey key, int mod = KMOD_NONE)
    {
        for (Uint8 type : {Uint8(SDL_KEYDOWN), Uint8(SDL_KEYUP)}) {
            SDL_Event event = MakeKeyEvent(type, key, mod);
            ASSERT_EQ(SDL_PushEvent(&event), 0);
            SDL_Event queued;
            while (SDL_PeepEvents(&queued, 1, SDL_GETEVENT, SDL_ALLEVENTS) > 0)
                DispatchEvent(queued);
        }
    }

    TextInputClass* field = nullptr;
};

TEST_F(KeyCaptureTest, WarnsOnceWithoutModifierAndTakesOverABoundKey)
{
    gState->SetCurrentScreen(kPreferencesView);  // the key bindings page lives in the preferences
    field->SetKeyCaptureFunction(CaptureKeyBinding);
    field->SetKeyCaptureMode(2);
    field->SetKeyBindingIndex(4);
    Focus(field);
    Key(SDLK_g);
    EXPECT_STREQ(GetMessageBoxText(),
                 "Warning: If you create a key binding without a modifier key you might accidently trigger the bound "
                 "function when you don't mean to.");
    SDL_KeyboardEvent binding;
    gState->GetGeneralFunctionKeyBinding(4, binding);
    EXPECT_EQ(binding.keysym.sym, 0) << "nothing bound after the warning";
    HideMessageBox();
    Key(SDLK_g);
    gState->GetGeneralFunctionKeyBinding(4, binding);
    EXPECT_EQ(binding.keysym.sym, SDLK_g) << "the second time it is taken";
    EXPECT_FALSE(field->GetHasFocus());

    // Ctrl+H serves main-menu binding 0, "Start Hosting a Game...".
    SDL_KeyboardEvent hosting = {};
    hosting.type = SDL_KEYDOWN;
    hosting.keysym.sym = SDLK_h;
    hosting.keysym.mod = KMOD_LCTRL;
    gState->SetMainMenuKeyBinding(0, hosting);
    HideMessageBox();
    Focus(field);
    Key(SDLK_LCTRL, KMOD_LCTRL);
    EXPECT_TRUE(field->GetHasFocus()) << "a modifier alone binds nothing";
    Key(SDLK_h, KMOD_RCTRL);
    EXPECT_STREQ(GetMessageBoxText(),
                 "Warning: The key binding you input was previously used for the Main Menu function "
                 "\"Start Hosting a Game...\", which is now unbound.");
    gState->GetMainMenuKeyBinding(0, binding);
    EXPECT_EQ(binding.keysym.sym, 0);
    gState->GetGeneralFunctionKeyBinding(4, binding);
    EXPECT_EQ(binding.keysym.sym, SDLK_h);

    HideMessageBox();
    Focus(field);
    Key(SDLK_h, KMOD_LCTRL);
    EXPECT_FALSE(GetIsMessageBoxVisible()) << "binding it again in the same field warns of nothing";
    std::string text;
    field->SetTextFromKeyEvent(binding);
    KeyEventToBindingText(text, binding);
    EXPECT_STREQ(field->GetText(), text.c_str());
}

}  // namespace
