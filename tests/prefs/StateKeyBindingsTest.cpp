// The state object's default key bindings: the built-in ones, the plug-in's bindings file and the
// search for a keystroke bound twice.
#include "core/KeyNames.h"
#include "core/Random.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include "game/GameTestSupport.h"
#include "prefs/StateKeyBindings.h"
#include "support/StateInFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// Makes a keystroke to set or compare, with the two remaining modifier flags off. The event is
// cleared first because it starts without a value.
SDL_KeyboardEvent Key(int key, bool shift, bool control)
{
    SDL_KeyboardEvent event;
    ClearKeyEvent(event);
    SetKeyEvent(event, shift, control, false, false, key);
    return event;
}

// These tests hand the base's state object to the functions directly.
class KeyBindingsTest : public StateInFolderTest
{
protected:
    // Returns the keystroke of a general function slot; a key symbol of 0 means the slot is
    // unbound.
    SDL_KeyboardEvent General(int index)
    {
        SDL_KeyboardEvent record;
        ClearKeyEvent(record);
        state.GetGeneralFunctionKeyBinding(index, record);
        return record;
    }
};

TEST_F(KeyBindingsTest, BuiltInBindingsFollowThePluginsFunctions)
{
    PluginClass& plugin = *state.GetPlugin();
    // Three slots, of which slot 1 gets no kind. It must stay unbound, while its neighbours are
    // bound by their kind.
    plugin.SetNumGeneralFunctions(3);
    plugin.SetGeneralFunctionKind(0, GetGeneralFunctionKind("ROLLD6"));
    plugin.SetGeneralFunctionKind(2, GetGeneralFunctionKind("NEXTTURN"));
    plugin.SetNumCardFunctions(1);
    plugin.SetCardFunctionKind(0, GetCardFunctionKind("ADDCOUNTERGREEN"));

    SetDefaultKeyBindings(state);

    // The stroke belongs to the kind of function and lands at the index the plug-in gave it:
    // ROLLD6 in slot 0 brings Ctrl+r there.
    EXPECT_TRUE(IsSameKeyStroke(General(0), Key('r', false, true)));
    EXPECT_EQ(General(1).keysym.sym, 0);
    EXPECT_TRUE(IsSameKeyStroke(General(2), Key(SDLK_RIGHT, false, true)));
    // No DRAWCARD function: Ctrl+d is bound nowhere among the general functions.
    for (int i = 0; i < StateClass::kNumGeneralFunctionBindings; ++i)
        EXPECT_FALSE(IsSameKeyStroke(General(i), Key('d', false, true))) << i;

    SDL_KeyboardEvent record;
    state.GetCardFunctionKeyBinding(0, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('=', true, true)));
    state.GetMainMenuKeyBinding(15, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('s', true, true)));
    state.GetMainMenuKeyBinding(21, record);
    EXPECT_TRUE(IsSameKeyStroke(record, Key('q', false, true)));
    state.GetMainMenuKeyBinding(2, record);
    EXPECT_EQ(record.keysym.sym, 0);
    state.GetCannedMessageKeyBinding(8, record);
    // Slot 8 carries Ctrl+9, a digit one above its index; slot 9 has no built-in stroke.
    EXPECT_TRUE(IsSameKeyStroke(record, Key('9', false, true)));
    state.GetCannedMessageKeyBinding(9, record);
    EXPECT_EQ(record.keysym.sym, 0);
}

TEST_F(KeyBindingsTest, PluginBindingsFileReplacesTheBuiltInOnesUnlessItHoldsNone)
{
    // The file binds main menu entry 1 alone, so entry 0 shows whether the built-in bindings were
    // added as well.
    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml",
                     "<defaultbindings>\n<bindingmain1>CTRL+x</bindingmain1>\n</defaultbindings>\n");
    state.GetPlugin()->SetName("Quillmoor");

    testing::internal::CaptureStdout();
    SetDefaultKeyBindings(state);
    // The loader prints its own name, which proves that the file was tried.
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("LoadPluginDefaultBindings"));

    SDL_KeyboardEvent record;
    state.GetMainMenuKeyBinding(1, record);
    EXPECT_EQ(record.keysym.sym, 'x');
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 0) << "the built-in binding of entry 0 is not set";

    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml", "<defaultbindings>\n<main></main>\n</defaultbindings>\n");
    // Removes the Ctrl+x of the first file, so the second load starts from empty tables.
    state.ClearKeyBindings();
    testing::internal::CaptureStdout();
    SetDefaultKeyBindings(state);
    // Called to end the capture; the text itself is not needed.
    testing::internal::GetCapturedStdout();
    state.GetMainMenuKeyBinding(0, record);
    EXPECT_EQ(record.keysym.sym, 'h') << "a file without bindings gives the built-in ones";
}

TEST_F(KeyBindingsTest, BindingsFileWithoutClosingTagIsReported)
{
    // The list is shared through static functions, so lines from other tests are dropped first.
    GameLogLines::Lines().clear();
    SetLogTargets({&GameLogLines::Add, &GameLogLines::Ignore, &GameLogLines::Ignore, &GameLogLines::Redraw});
    folder.WriteFile("plugins/Quillmoor/defaultbindings.xml", "<defaultbindings>\n<main>\n");
    state.GetPlugin()->SetName("Quillmoor");

    testing::internal::CaptureStdout();
    LoadPluginDefaultBindings(state);
    testing::internal::GetCapturedStdout();

    // Log lines may still be pending, so they are flushed before the targets are taken away and
    // the list is compared.
    FlushPendingLogLines();
    SetLogTargets({nullptr, nullptr, nullptr, nullptr});
    // Comparing the whole list also shows that the fault is reported once and nothing else is.
    EXPECT_EQ(GameLogLines::Lines(), std::vector<std::string>{"Unknown defaultbindings.xml format."});
}

// The same stroke sits in three tables. Which one answers depends on the caller's own slot and on
// how many functions the plug-in has.
TEST_F(KeyBindingsTest, FindKeyBindingConflictSearchesTablesInOrder)
{
    PluginClass& plugin = *state.GetPlugin();
    plugin.SetNumGeneralFunctions(5);
    plugin.SetNumCardFunctions(2);
    const SDL_KeyboardEvent ctrlK = Key('k', false, true);
    state.SetGeneralFunctionKeyBinding(4, ctrlK);
    state.SetCannedMessageKeyBinding(11, ctrlK);
    state.SetCardFunctionKeyBinding(3, ctrlK);  // beyond the plug-in's two card functions

    // A start value that no search here returns, so the 4 below must have been written by the
    // call.
    int index = 99;
    // The last two arguments name the caller's own table and slot. The result is the table found:
    // 2 for general functions, 3 for card functions, 4 for canned messages.
    EXPECT_EQ(FindKeyBindingConflict(state, index, ctrlK, 1, 0), 2);
    EXPECT_EQ(index, 4);
    // The caller's own slot is skipped; the next table holding it answers.
    EXPECT_EQ(FindKeyBindingConflict(state, index, ctrlK, 2, 4), 4);
    EXPECT_EQ(index, 11);
    // Shift makes it another stroke, so nothing matches: the result is 0 and the index becomes -1.
    EXPECT_EQ(FindKeyBindingConflict(state, index, Key('k', true, true), 4, 0), 0);
    EXPECT_EQ(index, -1);

    // With four general functions slot 4 falls out of the search, and with four card functions
    // slot 3 comes into it. The same stroke is now found in table 3.
    plugin.SetNumGeneralFunctions(4);
    plugin.SetNumCardFunctions(4);
    EXPECT_EQ(FindKeyBindingConflict(state, index, ctrlK, 4, 11), 3);
    EXPECT_EQ(index, 3);
}

}  // namespace
