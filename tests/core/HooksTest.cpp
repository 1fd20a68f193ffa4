// A hook table's members abort with their name until something is installed in their place.
#include "core/Hooks.h"
#include "core/HookCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ExampleHooks
{
    void (*Refresh)() = MissingHook<"Refresh">;
    int (*CountCards)(int owner, const std::string& zone) = MissingHook<"CountCards">;
};

int CountThree(int, const std::string&)
{
    return 3;
}

}  // namespace

TEST(HooksDeathTest, AHookNeverInstalledAbortsWithItsName)
{
    ExampleHooks hooks;
    // A death test runs its statement in a child process, so the abort does not end the test and
    // the next hook can be tried.
    EXPECT_DEATH(hooks.Refresh(), "hook Refresh was never installed");
    EXPECT_DEATH(hooks.CountCards(1, "hand"), "hook CountCards was never installed");
}

TEST(HooksTest, AnInstalledHookIsCalled)
{
    ExampleHooks hooks;
    hooks.CountCards = CountThree;
    EXPECT_EQ(hooks.CountCards(1, "hand"), 3);
    // A fresh table has every stand-in back.
    hooks = ExampleHooks{};
    EXPECT_DEATH(hooks.CountCards(1, "hand"), "CountCards");
}

TEST(HooksTest, TheCheckNamesEveryHookStillAStandIn)
{
    ExampleHooks hooks;
    EXPECT_EQ(FindMissingHooks(hooks), (std::vector<std::string>{"Refresh", "CountCards"}));
    hooks.CountCards = CountThree;
    EXPECT_EQ(FindMissingHooks(hooks), std::vector<std::string>{"Refresh"});
    // A lambda without captures converts to the function pointer, and even one that does nothing
    // counts as installed.
    hooks.Refresh = [] {};
    EXPECT_TRUE(FindMissingHooks(hooks).empty());
}

TEST(HooksTest, AMemberThatStartsAsNoStandInGoesByItsPlace)
{
    struct MixedHooks
    {
        void (*Refresh)() = MissingHook<"Refresh">;
        void (*Redraw)() = nullptr;
    };
    // A null member counts as missing too, but it carries no name, so its position is reported,
    // counted from 1.
    EXPECT_EQ(FindMissingHooks(MixedHooks{}), (std::vector<std::string>{"Refresh", "member 2"}));
}
