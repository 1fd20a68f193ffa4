// The hooks the decks' tests reach, installed before their tests: the state's objects with the
// deck being edited, and the stand-ins.
#include "deck/Deck.h"

#include "support/DeckHookStandIns.h"
#include "support/StateObjectsForTests.h"

#include <gtest/gtest.h>

namespace {

// The deck being edited; the lobby's objects stay null.
struct DeckStateObjects
{
    static void Make(StateObjects& objects) { objects.deck = new DeckClass(); }
    static void Free(StateObjects& objects) { FreeStateObject(objects.deck); }
};

class DeckTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests<DeckStateObjects>();
        InstallEveryStandIn();
    }
};

const testing::Environment* const gDeckTestHooks = testing::AddGlobalTestEnvironment(new DeckTestHooks);

}  // namespace
