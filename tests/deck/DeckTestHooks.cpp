// The hooks the decks' tests reach, installed before their tests: the state's objects with the
// deck being edited, the command language's own chat line and stand-ins for the rest.
#include "commands/Chat.h"
#include "deck/Deck.h"

#include "support/CommandHookStandIns.h"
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
        InstallCoreStandIns();
        gCoreHooks.SendChatLine = SendChatLine;
        InstallUiStandIns();
        InstallGameStandIns();
        InstallTableStandIns();
        InstallCommandStandIns();
        InstallDeckStandIns();
    }
};

const testing::Environment* const gDeckTestHooks = testing::AddGlobalTestEnvironment(new DeckTestHooks);

}  // namespace
