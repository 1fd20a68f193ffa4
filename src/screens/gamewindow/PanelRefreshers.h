// The refreshers of the game window's panels: zone tab captions and places, seat and zone-owner
// avatars, the zone viewer's visibility buttons and count label, the table tool labels and the
// activity marks of the main menu bar's tabs. They read the model and never change it.
#pragma once

#include <string>

struct TabEyes;

// The zone viewers' visibility buttons, the deck count labels, and the zone tabs and viewers after
// a change of zones.
void RefreshZoneVisibilityButtons();
void RefreshDeckCountLabels();
void RefreshZonePanels();
// The table tool labels: the zoom label shows ":" + percent + "%"; the scale and tilt labels are
// refreshed from the current values.
void ShowZoomLabelPercent(int percent);
void RefreshScaleLabel();
void RefreshTiltLabel();
// The stats area's "Text:" switch shows whether the card text box stays on.
void RefreshSideTextSwitch();

// What the game window's widgets show of the game as it is now: the seat tabs' players, the eyes
// of the zone and seat tabs and whether cards are carried to drop on them, which seat stats boxes
// belong to seats of the game, and the download stop button. Each frame runs it first.
void RefreshGameWidgetValues();
// Which seat stats boxes belong to seats of the game.
void RefreshSeatBoxes();
// The eyes of a tab on zone of player owner (none for an owner below 0), and of a tab on shared
// zone k.
TabEyes PlayerZoneTabEyes(int owner, int zone);
TabEyes SharedZoneTabEyes(int k);

// The tabs of one zone viewer: side true the viewer under the table, false the right area's.
// Captions "Name:count", shown for the shared zones that exist, and placed in their row or column.
void RefreshSharedZoneTabs(bool side);
// The seat avatars and the zone owner's avatar.
void RefreshPlayerPanels();
// The seat avatars (and every player's avatar image index).
void RefreshPlayerAvatars();
// The avatar beside the right viewer's zone tabs.
void RefreshZoneOwnerAvatar();
// The zoom label from the table view's zoom: ":" + percent (rounded) + "%".
void RefreshZoomLabel();
// "#:" and the card count of the right viewer's zone.
void RefreshZoneCardCountLabel();
// Advance the Game (Server) tab's activity mark: "|" "/" "-" "\" and round again.
void SpinGameActivityIndicator();
void SpinServerActivityIndicator();
// The count of unseen game chat lines on the Game tab ("XX" from 100; hidden, and reset, at 0).
void RefreshUnseenGameChatCount();
// The same for the unseen lobby chat lines on the Server tab.
void RefreshUnseenServerChatCount();
// Shows or hides the Game tab's disconnect button and activity mark.
void ShowGameConnectionWidgets(bool shown);

// The avatar file of a player with avatar name name: "images/avatars/" + name (".jpg" appended
// unless it names an image already). A name that is not a bare file name (empty, a folder
// separator, "..") gives the unknown avatar. With botRule, a name equal to "bot" ignoring case
// gives the plug-in's own bot picture when botExists says it stands.
std::string AvatarImagePath(const std::string& name, const std::string& pluginName, bool botRule,
                            bool (*botExists)(const std::string& path));
// The plug-in's bot picture: "plugins/<plugin>/bot.jpg".
std::string BotAvatarPath(const std::string& pluginName);
// The activity mark's next frame: the last character "|" "/" "-" "\" steps to the next; any other
// text stays.
std::string NextActivityMark(const std::string& mark);
