// The state object of a test: a fresh StateClass behind gState while this lives. Its owned objects
// are what the installed hooks make: in the test programs above the core the program's own, with
// the windows built on the state going with it; in the core's tests none.
#pragma once

#include "core/State.h"

class TestState
{
public:
    // Without a state at first: for tests whose code under test makes gState itself.
    struct Empty
    {
    };

    TestState() { Renew(); }
    explicit TestState(Empty) {}
    ~TestState() { Drop(); }
    TestState(const TestState&) = delete;
    TestState& operator=(const TestState&) = delete;

    // Puts a fresh state, as a new start of the program makes it, in place of the present one.
    StateClass& Renew()
    {
        Drop();
        gState = new StateClass();
        return *gState;
    }

    // Deletes the state behind gState, with its window tree, now, leaving gState null; for a test
    // that must end the state before something it uses (a GL window, the sound device) goes.
    void Drop()
    {
        delete gState;
        gState = nullptr;
    }

    StateClass& operator*() const { return *gState; }
    StateClass* operator->() const { return gState; }
};
