// What the controls of the Game Hosting and Join-by-IP windows do.
#include "screens/lobby/HostJoinCallbacks.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameLegacyOverrides.h"
#include "net/Addresses.h"
#include "platform/Launch.h"
#include "plugin/Downloads.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/StateWidgets.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <string>

namespace {

// Longest recent address copied into the host IP field.
constexpr size_t kMaxRecentIpLength = 251;

HostJoinWidgets& JoinWidgets()
{
    return GetWidgets().hostJoin;
}

// Advertising on the lobby server: the game's flag and its switch.
void SetAdvertising(bool on)
{
    gState->GetGame().SetIsAdvertised(on);
    if (ButtonClass* toggle = JoinWidgets().advertiseToggle)
        toggle->SetToggleState(on);
}

// Leaves the stored address alone: only the field's text changes, and the redraw is asked for even
// when the field is not built.
void ShowYourIp(const char* text)
{
    if (TextInputClass* field = JoinWidgets().yourIpField)
        field->SetText(text);
    SetNeedsRedraw();
}

// The advice lands between "you" and "to use", so it must be a bare verb phrase: "need" gives "you
// need to use proxy server to host a game".
std::string ProxyAdviceText(const char* advice)
{
    return std::string("According to the proxy need test that was performed, you ") + advice +
           " to use proxy server to host a game. If you have changed your network settings (such as your firewall "
           "or router settings), run another proxy need test. If you think the test result is incorrect, you can "
           "override the proxy test suggestion and email " +
           kSupportEmailAddress + " about the incorrect test result.";
}

void SetWindowShown(ViewportClass* window, bool shown)
{
    if (window != nullptr)
        window->SetIsVisible(shown);
}

}  // namespace

// Uses the same result codes as UseProxyToggleFunction: 1 for hosting without the proxy, 2 for
// needing it. Any other number reads as not tested yet.
const char* ProxyTestNoteText(int result)
{
    if (result == 1)
        return "Prior test result: You can host normal games (without proxy server).";
    if (result == 2)
        return "Prior test result: You need to use the proxy server to host games.";
    return "Note: You should test if you can host without proxy.";
}

// The address is not known when this returns; one of the two callbacks fills the field, depending
// on how the download ends.
void GetWanAddressFunction()
{
    DownloadUrlToFile(kAddressEchoUrl, kWanIpFilePath, WanAddressDownloadedFunction, WanAddressFailedFunction, 0);
    SetNeedsRedraw();
}

void WanAddressDownloadedFunction(int downloadId)
{
    // The file's first word also becomes the address the hosting actions announce.
    ReadWanIpFile(downloadId);
    // Must follow ReadWanIpFile, which puts the new address into the state this reads.
    const char* address = gState->GetWanIpText();
    // The word "unknown" goes into the field only. The state's text stays empty, which
    // HostGameFunction recognises and replaces with 127.0.0.1.
    ShowYourIp(address[0] != '\0' ? address : "unknown");
}

void WanAddressFailedFunction(int downloadId)
{
    ShowYourIp("unknown");
}

// Decides from the test result and the override whether the switch may change. The switch is set
// explicitly on each path, so a path that only shows a message leaves it as it was.
void UseProxyToggleFunction()
{
    if (JoinWidgets().proxyToggle == nullptr)
        return;
    ButtonClass& toggle = *JoinWidgets().proxyToggle;
    // Without the proxy-need test the switch only flips.
    if (!GetGameLegacyOverrides().testsProxies) {
        // The flip returns the new state. Turning the proxy on also turns advertising on; turning
        // it off leaves advertising as it is.
        if (toggle.FlipToggleState())
            SetAdvertising(true);
        SetNeedsRedraw();
        return;
    }
    const int result = gState->GetProxyTestResultType();
    const bool isOverride = gState->GetIsProxyTestOverride();
    PrintLabelAndInt("GetIsProxyTestOverride", isOverride ? 1 : 0);
    PrintLabelAndInt("GetProxyTestResultType", result);
    // With neither a result nor the override there is nothing to decide by, so the test is offered
    // and the switch stays put.
    if (result == 0 && !isOverride) {
        ShowMessageBoxTwoButtons(
            "It appears that you haven't run a test to see if you need proxy server to host games.",
            "Run Proxy Need Test", RunProxyNeedTestFunction, "Cancel", HideMessageBox);
        SetNeedsRedraw();
        return;
    }
    if (toggle.GetToggleState()) {
        // The test says the proxy is needed, so the switch stays on, and advertising is set again
        // to go with it.
        if (result == 2 && !isOverride) {
            ShowOkMessage(ProxyAdviceText("need").c_str());
            SetAdvertising(true);
        } else {
            // Reached with the override on or with a result other than 2. Advertising keeps its
            // state.
            toggle.SetToggleState(false);
        }
    } else if (result == 1 && !isOverride) {
        // The test says the proxy is not needed, so the switch stays off.
        ShowOkMessage(ProxyAdviceText("don't need").c_str());
    } else {
        toggle.SetToggleState(true);
        // A proxy game is always advertised.
        SetAdvertising(true);
    }
    SetNeedsRedraw();
}

void ProxyOverrideToggleFunction()
{
    if (JoinWidgets().overrideToggle == nullptr)
        return;
    // Takes effect at the next click on the proxy switch, which reads the stored value; the proxy
    // switch itself does not move here.
    const bool on = JoinWidgets().overrideToggle->FlipToggleState();
    gState->SetIsProxyTestOverride(on);
    if (on)
        ShowOkMessage((std::string("Warning: You should only use the override if the Proxy Need Test is performed and "
                                   "it tells you you don't need it (but you do), or it tells you you do need it (but "
                                   "you don't). In either case of incorrect Proxy Need Test results, please email "
                                   "Vorrel at ") +
                       kSupportEmailAddress + ".")
                          .c_str());
    SetNeedsRedraw();
}

void OpenProxyTutorialFunction()
{
    OpenFileOrUrl(kProxyTutorialUrl);
}

void StoreJoinPasswordFunction()
{
    // Without the field the password stored earlier stays.
    if (JoinWidgets().joinPasswordField != nullptr)
        gState->SetJoinPassword(JoinWidgets().joinPasswordField->GetText());
}

// Opens the window when it is hidden and closes it when it is shown. The hosting window is hidden
// either way, so the two do not overlap; CancelHostGameFunction is the mirror image.
void CancelJoinByIpFunction()
{
    StateWidgets& widgets = GetWidgets();
    if (widgets.joinByIpWindow != nullptr)
        widgets.joinByIpWindow->SetIsVisible(!widgets.joinByIpWindow->GetIsVisibleFlag());
    SetWindowShown(widgets.gameHostingWindow, false);
    SetNeedsRedraw();
}

void CancelHostGameFunction()
{
    StateWidgets& widgets = GetWidgets();
    if (widgets.gameHostingWindow != nullptr)
        widgets.gameHostingWindow->SetIsVisible(!widgets.gameHostingWindow->GetIsVisibleFlag());
    SetWindowShown(widgets.joinByIpWindow, false);
    SetNeedsRedraw();
}

void ToggleAdvertiseGameFunction()
{
    // The new state comes from the game's flag, not from the switch, so a switch that differs from
    // the flag is brought back in line.
    const bool on = !gState->GetGame().GetIsAdvertised();
    SetAdvertising(on);
    // A proxy game has to be advertised, so switching advertising off takes the proxy switch with
    // it. Switching it on does not bring the proxy back.
    if (!on && JoinWidgets().proxyToggle != nullptr)
        JoinWidgets().proxyToggle->SetToggleState(false);
    SetNeedsRedraw();
}

void ToggleAllowSpectatorsFunction()
{
    const bool on = !gState->GetIsAllowingSpectators();
    // PrepareGameHost copies this setting into the game when hosting starts.
    gState->SetIsAllowingSpectators(on);
    if (ButtonClass* toggle = JoinWidgets().spectatorsToggle)
        toggle->SetToggleState(on);
    SetNeedsRedraw();
}

void RecentIpPullDownFunction()
{
    StateWidgets& widgets = GetWidgets();
    // The count is tested before entry 0 is read. With an empty list the address field keeps its
    // text.
    if (widgets.recentIPSelector == nullptr || widgets.joinIpField == nullptr ||
        widgets.recentIPSelector->GetNumEntries() == 0)
        return;
    // Addresses up to 251 characters are copied whole, and longer ones lose their tail.
    widgets.joinIpField->SetText(std::string(widgets.recentIPSelector->GetEntryName(0)).substr(0, kMaxRecentIpLength));
}

void ConnectToRecentIpFunction()
{
    // Fills the address field first, because JoinGameByIPFunction reads the address from there.
    // With no recent entry, the address already typed in the field is used.
    RecentIpPullDownFunction();
    JoinGameByIPFunction();
}
