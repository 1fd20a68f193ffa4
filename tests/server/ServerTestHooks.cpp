// The hooks the lobby's tests reach, installed before their tests: the state's objects, the
// lobby's own packet log and stand-ins for the rest.
#include "server/LobbyActions.h"
#include "server/LobbyHooks.h"
#include "server/Server.h"
#include "server/ServerHooks.h"
#include "support/DeckHookStandIns.h"
#include "support/LobbyAndDeckStateObjects.h"
#include "support/QuietHook.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest runs the set-up of a global environment once, before the first test, so every test in
// the program finds the hooks in place. There is no tear-down here, so they stay installed.
class ServerTestHooks : public testing::Environment
{
public:
    void SetUp() override
    {
        InstallStateObjectsForTests<LobbyAndDeckStateObjects>();
        InstallEveryStandIn();
        InstallLobbyHooks();
        // These single assignments come after the three installers and so win over whatever those
        // put into the same hooks. QuietHook stands in for screen and settings work, while the
        // lobby's packet log gets its real function.
        gLobbyActionHooks.ReadBotSettings = QuietHook;
        gLobbyActionHooks.SavePreferences = QuietHook;
        gLobbyActionHooks.SetServerStatusLine = QuietHook;
        gCommandHooks.SetLobbyPacketLog = SetLobbyPacketLog;
        gServerHooks.SetServerStatusLine = QuietHook;
        gServerHooks.RefreshUnseenServerChatCount = QuietHook;
        gServerHooks.RefreshLobbyPlayerList = QuietHook;
        gServerHooks.RefreshGameListSpreadsheet = QuietHook;
        gServerHooks.RefreshGameListButtons = QuietHook;
        gServerHooks.ShowLobbyGameButtons = QuietHook;
        gServerHooks.ClearSelectedLobbyPlayer = QuietHook;
        gServerHooks.ClearGameListSelection = QuietHook;
        gServerHooks.SwitchLobbyPanels = QuietHook;
        gServerHooks.ShowLobbyConnectionWidgets = QuietHook;
        gServerHooks.SpinServerActivityIndicator = QuietHook;
        gServerHooks.ShowLobbyNotice = QuietHook;
        gServerHooks.ShowServerUpdateButton = QuietHook;
        gServerHooks.RefreshWhisperWidgets = QuietHook;
        gServerHooks.EnableProxyControls = QuietHook;
        gServerHooks.ShowProxyTestOutcome = QuietHook;
    }
};

// The initialiser's call registers the environment before main runs the tests. GoogleTest takes
// ownership of the object, so it must not be deleted here.
const testing::Environment* const gServerTestHooks = testing::AddGlobalTestEnvironment(new ServerTestHooks);

}  // namespace
