// What the game model asks of the screens: the Game tab's marks and the seats' turn markers. The
// seat panels and player selectors are refreshed by the game itself (game/SeatPanels.cpp) and laid
// out in screens/StatsArea.cpp; the zone panels' refreshers are in screens/PanelRefreshers.cpp, the
// zone viewers' in screens/TableCallbacks.cpp.
#include "game/GameServices.h"

#include "core/State.h"
#include "core/StateWidgets.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/Redraw.h"

#include <string>

void RefreshUnseenGameChatCount()
{
    if (gState == nullptr)
        return;
    int& count = gState->GetProgramState().unseenGameChatCount;
    LabelClass* label = gState->GetWidgets().mainMenuBar.gameUnseenLabel;
    if (count > 0) {
        if (label != nullptr) {
            label->SetText(count >= 100 ? std::string("XX") : std::to_string(count));
            label->SetIsVisible(true);
        }
    } else {
        count = 0;
        if (label != nullptr) {
            label->SetIsVisible(false);
            label->SetText("");
        }
    }
    SetNeedsRedraw();
}

// The Game tab's "x" and activity mark belong to a game that is connected.
void ShowGameConnectionWidgets(bool shown)
{
    if (gState == nullptr)
        return;
    MainMenuWidgets& bar = gState->GetWidgets().mainMenuBar;
    if (bar.gameDisconnectButton != nullptr)
        bar.gameDisconnectButton->SetIsVisible(shown);
    if (bar.gameActivityMark != nullptr)
        bar.gameActivityMark->SetIsVisible(shown);
    SetNeedsRedraw();
}

void HideSeatStatusWidgets()
{
    if (gState == nullptr)
        return;
    for (ObjectClass* marker : gState->GetWidgets().turnMarkers)
        if (marker != nullptr)
            marker->SetIsVisible(false);
    SetNeedsRedraw();
}
