// The "/netlog" debug lines of sent generic messages.
#include "core/Random.h"
#include "core/State.h"

#include "StateWithoutObjects.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

class NetMessageLog : public WorkFolderTest
{
protected:
    StateWithoutObjects hooks;
    TestState testState;
    // Bound to the object inside testState, so it has to be declared after it.
    StateClass& state = *testState;
};

TEST_F(NetMessageLog, WritesOnlyWhileSwitchedOn)
{
    LogNetMessage("SendServerGenericMessageWithType", 10, "Ann", "Bob", 7, 12, false, 1, 2);
    // While the switch is off the call must not even create the file.
    EXPECT_FALSE(folder.Exists("000Debug.txt"));

    state.SetIsPrintingNetMessages(true);
    LogNetMessage("SendServerGenericMessageWithType", 10, "Ann", "Bob", 7, 12, false, 1, 2);
    LogNetMessage("Relay", 8, "Ann", "Bob", 3, 5, true, 4, 4);
    std::string text = folder.ReadFile("000Debug.txt");
    // Kind 10 is written by name, then sender, receiver, message number 7 and length 12. The false
    // flag selects the form with "To:" and the two ids.
    EXPECT_NE(text.find("\t\tType= ID_GENERIC, Kind= GENERICSERVERCHAT, From:Ann, To:Bob, #:7, Length:12, b:0, "
                        "sender:1 rec:2, SendServerGenericMessageWithType"),
              std::string::npos);
    // With the flag true the line says "broadcasting" and leaves out the receiver and both ids.
    EXPECT_NE(
        text.find("\t\tType= ID_GENERIC, Kind= GENERICSERVERTOCLIENTPULSE, Ann broadcasting, #:3, Length:5, Relay"),
        std::string::npos);
}
