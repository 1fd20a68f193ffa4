// The refreshers of the game window's panels.
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/ScreenWidgets.h"

#include "core/Files.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameQueries.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "game/StateCarriedCards.h"
#include "plugin/Plugin.h"
#include "screens/MainMenu.h"
#include "screens/WindowLayout.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/widgets/Box.h"
#include "ui/widgets/Button.h"
#include "ui/draw/FontMetrics.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/Tab.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

namespace {

// An image name ends in an image extension or gets ".jpg".
std::string WithImageExtension(const std::string& path)
{
    return IsImageFileName(path) ? path : path + ".jpg";
}

// Its address is what AvatarImagePath takes as botExists, so the file test is handed in by the
// caller and the path rule can also run without one.
bool AvatarFileExists(const std::string& path)
{
    return FileExistsAtPath(path);
}

// With no plug-in loaded the name is empty, and BotAvatarPath then gives "plugins//bot.jpg".
std::string PluginName()
{
    const PluginClass* plugin = gState->GetPlugin();
    return plugin != nullptr ? plugin->GetName() : "";
}

void SetLabelText(LabelClass* label, const std::string& text)
{
    if (label == nullptr)
        return;
    label->SetText(text);
    // The width is measured from the label's current text, so SetText has to come first; in the
    // other order the label would keep the width of its previous text.
    label->SetWidth(label->GetTextPixelWidth());
    SetNeedsRedraw();
}

// A shared zone's count measured as at least three digits, so the tab keeps its width as the
// count grows from 0 to 999.
std::string PaddedCount(int count)
{
    // The zeros go on the end, so 7 becomes "700" and 42 becomes "420", while 1234 stays as it is.
    // The result is meant for measuring a tab's width, not for display.
    std::string text = std::to_string(count);
    while (text.size() < 3)
        text += '0';
    return text;
}

// The page of a viewer's controls; the legacy program's viewers have no shared zone tabs.
ObjectClass* ViewerPage(const ZoneViewerControls& controls)
{
    // The page is found through the parent of the first shared tab or, failing that, of the player
    // selector. Null means neither is built, which RefreshSharedZoneTabs takes as its sign to
    // leave this viewer alone.
    const ObjectClass* first = controls.sharedZoneTabs[0] != nullptr
                                   ? static_cast<const ObjectClass*>(controls.sharedZoneTabs[0])
                                   : static_cast<const ObjectClass*>(controls.playerSelector);
    return first != nullptr ? first->GetParent() : nullptr;
}

// Side false: the avatar, the selector and its arrows, the zone tabs and the viewer follow the
// last shown shared tab down the column.
void PlaceRightAreaColumn(ZoneViewerControls& controls, int numShared, bool showsShared)
{
    // The caller must have found the viewer's page, and numShared may be above 0 only when that
    // many shared tabs exist, since both are used here without a test.
    TableAreaWidgets& area = AreaWidgets();
    ObjectClass* page = ViewerPage(controls);
    // Y grows upwards, so the Y of the last shared tab is the lower end of the shared column; with
    // no shared tab the column starts at the page's upper edge. A page 400 high without shared
    // zones puts the avatar at 348.
    const int top = numShared > 0 ? controls.sharedZoneTabs[numShared - 1]->GetY() : page->GetHeight();
    const int avatarY = top - 52;
    if (area.zoneOwnerAvatar != nullptr)
        area.zoneOwnerAvatar->SetY(avatarY);
    int y = avatarY;
    // The selector starts level with the avatar and the arrows stack upwards from it, 2 above one
    // another. A missing widget leaves y unchanged, so the next one takes its place.
    if (controls.playerSelector != nullptr) {
        controls.playerSelector->SetY(y);
        y = controls.playerSelector->GetTop() + 2;
    }
    for (ButtonClass* arrow : controls.arrowButtons)
        if (arrow != nullptr) {
            arrow->SetY(y);
            y = arrow->GetTop() + 2;
        }
    // The zone tabs go the other way, down from 16 below the avatar. With the avatar at 348 and
    // tabs 20 high, the first tab sits at 332 - 20 = 312 and the second at 311 - 20 = 291.
    y = avatarY - 16;
    for (int j = 0; j < controls.numGameZoneTabs; ++j) {
        TabClass* tab = controls.gameZoneTabs[j];
        tab->SetY(y - tab->GetHeight());
        y = tab->GetY() - 1;
        // While the viewer shows a shared zone, no player zone tab may look selected.
        // RefreshSharedZoneTabs does the reverse for the shared tabs.
        if (showsShared)
            tab->SetIsSelected(false);
    }
    if (ObjectClass* viewer = ScreenWidgets().rightZoneViewerWidget) {
        const int last =
            controls.numGameZoneTabs > 0 ? controls.gameZoneTabs[controls.numGameZoneTabs - 1]->GetY() : avatarY;
        // The viewer keeps its lower edge and reaches up to the last zone tab. On a page too short
        // for the column the difference turns negative, and the height is held at 0.
        viewer->SetHeight(std::max(0, last - viewer->GetY()));
    }
}

// Side true: the selector, "<" and ">" and the zone tabs continue the row after the last shown
// shared tab.
void PlaceBelowTableRow(ZoneViewerControls& controls, int right, bool showsShared)
{
    // Right is the right edge of the last shared tab, or 2 without one. With right 100 the
    // selector starts at 108; if it then ends at 188, the first arrow goes to 191.
    int x = right + 8;
    if (controls.playerSelector != nullptr) {
        controls.playerSelector->SetX(x);
        x = controls.playerSelector->GetRight();
    }
    const int gaps[2] = {3, 2};
    for (int i = 0; i < 2; ++i)
        if (controls.arrowButtons[i] != nullptr) {
            // The gap is added only for an arrow that exists, so a missing one leaves no hole in
            // the row.
            controls.arrowButtons[i]->SetX(x + gaps[i]);
            x = controls.arrowButtons[i]->GetRight();
        }
    x += 2;
    for (int j = 0; j < controls.numGameZoneTabs; ++j) {
        TabClass* tab = controls.gameZoneTabs[j];
        tab->SetX(x);
        x = tab->GetRight() + 1;
        if (showsShared)
            tab->SetIsSelected(false);
    }
}

}  // namespace

std::string BotAvatarPath(const std::string& pluginName)
{
    return "plugins/" + pluginName + "/bot.jpg";
}

std::string AvatarImagePath(const std::string& name, const std::string& pluginName, bool botRule,
                            bool (*botExists)(const std::string& path))
{
    // When the plug-in has no bot picture, or botExists is null, the name falls through to the
    // ordinary rule and "bot" gives "images/avatars/bot.jpg".
    if (botRule && strcasecmp(name.c_str(), "bot") == 0) {
        const std::string bot = BotAvatarPath(pluginName);
        if (botExists != nullptr && botExists(bot))
            return bot;
    }
    return WithImageExtension("images/avatars/" + (IsBareFileName(name) ? name : std::string("unknown")));
}

std::string NextActivityMark(const std::string& mark)
{
    // An empty string has no last character, and back() must not be called on it.
    if (mark.empty())
        return mark;
    static constexpr char kFrames[] = "|/-\\";
    std::string next = mark;
    const char* at = std::strchr(kFrames, next.back());
    // strchr also matches the terminating zero, so a last character of zero would be found at
    // index 4; the second test leaves such a mark alone. The remainder by 4 brings "\" at index 3
    // back to "|" at index 0.
    if (at != nullptr && *at != '\0')
        next.back() = kFrames[(at - kFrames + 1) % 4];
    return next;
}

// ---- Zone tabs ----

TabEyes SharedZoneTabEyes(int k)
{
    TabEyes eyes;
    // The value 2 means visible to all others, 1 to some of them and 0 to none. The wider test
    // comes first, or a zone open to everybody could be marked as 1. The owner's eye keeps its
    // default, as a shared zone belongs to no player.
    eyes.others = IsSharedZoneVisibleToAllOthers(k) ? 2 : IsSharedZoneVisibleToOthers(k) ? 1 : 0;
    eyes.othersColor.SetRGB(1.0f, 1.0f, 0.0f);
    return eyes;
}

TabEyes PlayerZoneTabEyes(int owner, int zone)
{
    TabEyes eyes;
    if (owner < 0)
        return eyes;
    // Your own zones' eyes are blue and magenta, another player's teal and yellow.
    const bool mine = GetGameYourId() == owner;
    eyes.owner = IsGameZoneVisibleToOwner(owner, zone);
    eyes.ownerColor.SetRGB(0.0f, mine ? 0.0f : 0.6f, mine ? 1.0f : 0.6f);
    // Unlike for a shared zone, the test for all others is asked only once the zone is visible to
    // others at all; otherwise eyes.others keeps its default.
    if (IsGameZoneVisibleToOthers(owner, zone))
        eyes.others = IsGameZoneVisibleToAllOthers(owner, zone) ? 2 : 1;
    eyes.othersColor.SetRGB(1.0f, mine ? 0.0f : 1.0f, mine ? 1.0f : 0.0f);
    return eyes;
}

void RefreshSeatBoxes()
{
    // The loop runs over every seat box and not just the seats in use, so boxes beyond a reduced
    // seat count are marked as out of the game too.
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat)
        if (BoxClass* box = ScreenWidgets().stats.boxes[seat])
            box->SetIsSeatInGame(seat < GetGameNumSeats());
}

void RefreshGameWidgetValues()
{
    const bool carried = GetNumSelectedItems(*gState) > 0;
    // A zone tab takes carried cards while its zone has an owner: a player, or the shared zones'.
    const auto refresh = [carried](TabClass* tab, int owner, bool shared) {
        if (tab == nullptr)
            return;
        // An empty seat has a negative player id, so its tabs refuse carried cards. The shared
        // owner id is tested by itself so that shared tabs accept them without relying on its
        // sign.
        tab->SetTakesCarriedCards(carried && (owner >= 0 || owner == kSharedOwner));
        const int zone = tab->GetValue();
        // A negative value means the tab stands for no zone; its eyes are cleared, and the value
        // never reaches the visibility queries as a zone index.
        if (zone < 0)
            tab->SetEyes(TabEyes{});
        else if (shared)
            tab->SetEyes(SharedZoneTabEyes(zone));
        else
            tab->SetEyes(PlayerZoneTabEyes(owner, zone));
    };
    // The viewer under the table shows the zones of its player, the right area's those of its own.
    const int paneOwners[2] = {gState->GetZoneListOwnerId(), gState->GetZoneListSelectedOwnerId()};
    // Pane 0 is the viewer under the table and pane 1 the right area's, the same order
    // RefreshSharedZoneTabs uses for side. The order of paneOwners must match it, or each pane
    // would show the eyes of the other's player.
    for (int pane = 0; pane < 2; ++pane) {
        ZoneViewerControls& controls = AreaWidgets().viewers[pane];
        for (TabClass* tab : controls.sharedZoneTabs)
            refresh(tab, kSharedOwner, true);
        for (TabClass* tab : controls.gameZoneTabs)
            refresh(tab, paneOwners[pane], false);
    }
    RefreshSeatBoxes();
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat) {
        const int id = GetGameSeatPlayerId(seat);
        for (TabClass* tab : ScreenWidgets().seatZoneButtons[seat])
            refresh(tab, id, false);
    }
    RefreshDownloadStopButton();
}

// Each step tests for its own widgets, so a viewer or label that is not built does not hold up the
// rest.
void RefreshZonePanels()
{
    RefreshZoneCardCountLabel();
    RefreshSharedZoneTabs(true);
    RefreshSharedZoneTabs(false);
    RefreshDeckCountLabels();
}

// Captions and widths are set before anything is placed, because each tab's position follows from
// the right edge or height of the one before it. A plug-in must be loaded once the viewer's page
// exists.
void RefreshSharedZoneTabs(bool side)
{
    ZoneViewerControls& controls = AreaWidgets().viewers[side ? 0 : 1];
    if (ViewerPage(controls) == nullptr)
        return;
    GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    // If the first shared tab is missing the viewer is treated as having none; otherwise the count
    // is held to the tabs there is room for, and further shared zones get no tab.
    const int numShared =
        controls.sharedZoneTabs[0] != nullptr ? std::min(shared.GetNumEntries(), ZoneViewerControls::kMaxSharedTabs) : 0;
    for (int i = 0; i < numShared; ++i) {
        TabClass* tab = controls.sharedZoneTabs[i];
        const SharedDeckClass& zone = shared.ZoneAt(i);
        const std::string name = std::string(zone.GetName()) + ":";
        tab->SetText(name + std::to_string(zone.GetNumEntries()));
        // The row under the table needs steady widths: a caption "Pile:7" is measured as
        // "Pile:700" plus 3. The right area's tabs stand in a column and keep the width they have.
        if (side)
            tab->SetWidth(
                gState->GetFonts()->GetTextWidth(tab->GetFontKind(), name + PaddedCount(zone.GetNumEntries())) + 3);
    }

    const int owner = side ? gState->GetZoneListOwnerId() : gState->GetZoneListSelectedOwnerId();
    // With an owner who has left the player list, the refresh stops before any count is looked up.
    // The shared captions are already new, but the places and visibility stay as they were.
    if (game.GetPlayerIndexFromId(owner) < 0 && owner != kSharedOwner)
        return;
    // Both limits are needed: the tabs that were built and the zones the plug-in defines may
    // differ in number.
    for (int j = 0; j < controls.numGameZoneTabs && j < plugin.GetNumGameZones(); ++j)
        controls.gameZoneTabs[j]->SetText(std::string(plugin.GetGameZoneName(j)) + ":" +
                                          std::to_string(game.GetAllDecks().GetZoneCardCount(owner, j)));

    const ZoneViewportClass* viewer = side ? GetZoneViewer() : GetRightZoneViewer();
    const bool showsShared = viewer != nullptr && viewer->GetIsSharedZone();
    // Hiding all of them first and then showing the first numShared leaves the tabs of shared
    // zones that no longer exist hidden.
    for (TabClass* tab : controls.sharedZoneTabs)
        if (tab != nullptr)
            tab->SetIsVisible(false);
    int x = 2;
    for (int i = 0; i < numShared; ++i) {
        TabClass* tab = controls.sharedZoneTabs[i];
        // The viewer shows a player's zone, or there is no viewer, so a shared tab must not stay
        // marked as selected.
        if (!showsShared)
            tab->SetIsSelected(false);
        tab->SetIsVisible(true);
        if (side) {
            tab->SetX(x);
            x = tab->GetRight() + 1;
        }
    }
    if (side)
        PlaceBelowTableRow(controls, numShared > 0 ? x - 1 : 2, showsShared);
    else
        PlaceRightAreaColumn(controls, numShared, showsShared);
    LayoutMainWindow();
    SetNeedsRedraw();
}

void RefreshDeckCountLabels()
{
    StateWidgets& widgets = GetWidgets();
    const GameClass& game = gState->GetGame();
    const PluginClass& plugin = *gState->GetPlugin();
    const int numZones = std::min(plugin.GetNumGameZones(), StateWidgets::kMaxZoneButtons);
    for (int seat = 0; seat < StateWidgets::kNumSeats; ++seat) {
        const int id = game.GetSeatPlayerId(seat);
        // A seat counts as listed only when its id is valid and still in the player list. The tabs
        // of other seats are hidden with their old caption, so no card count is asked for an
        // unknown player.
        const bool listed = id >= 0 && game.GetPlayerIndexFromId(id) >= 0;
        for (int j = 0; j < numZones; ++j) {
            TabClass* tab = widgets.seatZoneButtons[seat][j];
            if (tab == nullptr)
                continue;
            if (listed)
                tab->SetText(std::string(plugin.GetShortGameZoneLabel(j)) + ":" +
                             std::to_string(game.GetAllDecks().GetZoneCardCount(id, j)));
            tab->SetIsVisible(listed);
        }
    }
    SetNeedsRedraw();
}

void RefreshZoneCardCountLabel()
{
    if (AreaWidgets().countLabel == nullptr)
        return;
    GameClass& game = gState->GetGame();
    const ZoneViewportClass* viewer = GetRightZoneViewer();
    if (viewer != nullptr && viewer->GetIsSharedZone()) {
        // The selected index can lie outside the present shared zones; the label then shows a bare
        // "#:" instead of reading past the list.
        const int k = gState->GetZoneListSelectedSharedZone();
        SharedDeckRecordClass& shared = game.GetSharedDecks();
        SetLabelText(AreaWidgets().countLabel, k >= 0 && k < shared.GetNumEntries()
                                            ? "#:" + std::to_string(shared.ZoneAt(k).GetNumEntries())
                                            : std::string("#:"));
        return;
    }
    const int owner = gState->GetZoneListSelectedOwnerId();
    // For an unknown owner the label keeps its last text.
    if (game.GetPlayerIndexFromId(owner) < 0)
        return;
    SetLabelText(AreaWidgets().countLabel,
                 "#:" + std::to_string(game.GetAllDecks().GetZoneCardCount(owner, gState->GetZoneListSelectedZone())));
}

void RefreshZoneVisibilityButtons()
{
    // The counts and tabs are refreshed before the buttons are looked at, so they are brought up
    // to date even when the buttons or the right viewer are missing.
    RefreshZonePanels();
    TableAreaWidgets& area = AreaWidgets();
    const ZoneViewportClass* viewer = GetRightZoneViewer();
    if (viewer == nullptr || area.ownerVisibilityButton == nullptr || area.othersVisibilityButton == nullptr)
        return;
    const ItemClass& zone = viewer->GetZone();
    ButtonClass* ownerButton = area.ownerVisibilityButton;
    if (viewer->GetIsSharedZone()) {
        // A shared zone has no owner to show it to, so the button is switched off here. The other
        // branch must enable it again, or it would stay dead after the viewer returns to a
        // player's zone.
        ownerButton->SetIsEnabled(false);
        ownerButton->SetText("No owner");
        ownerButton->SetIsSelected(false);
    } else {
        const bool shown = zone.GetIsVisibleToOwner();
        ownerButton->SetIsEnabled(true);
        ownerButton->SetText(shown ? "Shown to owner" : "Hidden to owner");
        ownerButton->SetIsSelected(shown);
    }
    // This applies to shared and player zones alike, so it stands outside the branch.
    const bool others = zone.GetIsVisibleToOthers();
    area.othersVisibilityButton->SetText(others ? "Shown to others" : "Hidden to others");
    area.othersVisibilityButton->SetIsSelected(others);
    SetNeedsRedraw();
}

// ---- Avatars ----

void RefreshPlayerPanels()
{
    RefreshPlayerAvatars();
    RefreshZoneOwnerAvatar();
}

void RefreshPlayerAvatars()
{
    ImageGenericRecordClass& images = *gState->GetAvatarImages();
    StatsAreaWidgets& stats = GetWidgets().stats;
    GameClass& game = gState->GetGame();
    PlayerRecordClass& players = game.GetPlayerList();
    const std::string plugin = PluginName();
    // The game's seat count is held to the number of avatar widgets, which bounds the index into
    // seatAvatars.
    const int numSeats = std::min(game.GetNumSeats(), StateWidgets::kNumSeats);
    for (int seat = 0; seat < numSeats; ++seat) {
        ImageRefClass* widget = stats.seatAvatars[seat];
        if (widget == nullptr)
            return;
        const int id = game.GetSeatPlayerId(seat);
        if (id < 0) {
            // Fixed image 0 stands for an empty seat, fixed image 1 below for a player whose
            // picture could not be had.
            widget->SetImageSlot(images.GetFixedIndex(0));
            continue;
        }
        PlayerClass* player = players.GetEntry(players.FindIndexById(id));
        if (player == nullptr)
            continue;
        const int slot =
            images.FindOrAddImage(AvatarImagePath(player->GetAvatar(), plugin, true, AvatarFileExists).c_str());
        // The player's image index is written only for a picture that was found, so a failure
        // changes the widget but leaves the index the player already had.
        if (slot >= 0) {
            widget->SetImageSlot(slot);
            player->SetAvatarImageId(slot);
        } else {
            widget->SetImageSlot(images.GetFixedIndex(1));
        }
    }
    // The loop starts where the one above ended; max keeps the first index from falling below 0.
    for (int seat = std::max(numSeats, 0); seat < StateWidgets::kNumSeats; ++seat)
        if (stats.seatAvatars[seat] != nullptr)
            stats.seatAvatars[seat]->SetIsVisible(false);
    for (int i = 0; i < players.GetNumEntries(); ++i) {
        PlayerClass* player = players.GetEntry(i);
        // Players who take no part have no seat widget, but their image index is still needed. It
        // is stored as returned, including a negative one for a picture that could not be had.
        if (player != nullptr && !TakesPart(*player))
            player->SetAvatarImageId(
                images.FindOrAddImage(AvatarImagePath(player->GetAvatar(), plugin, true, AvatarFileExists).c_str()));
    }
    SetNeedsRedraw();
}

void RefreshZoneOwnerAvatar()
{
    PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    // The owner is only read: unlike RefreshPlayerAvatars, this leaves the player's image index
    // alone.
    const PlayerClass* owner = players.GetEntry(players.FindIndexById(gState->GetZoneListSelectedOwnerId()));
    ImageRefClass* widget = AreaWidgets().zoneOwnerAvatar;
    if (owner == nullptr || widget == nullptr)
        return;
    ImageGenericRecordClass& images = *gState->GetAvatarImages();
    const std::string name = owner->GetAvatar();
    int slot = -1;
    // Only the exact lower-case name asks for the plug-in's picture here.
    if (name == "bot")
        slot = images.FindOrAddImage(BotAvatarPath(PluginName()).c_str());
    // The slot itself is the test for the bot picture, so no file check is passed in. For "bot"
    // the order is the plug-in's picture, then "images/avatars/bot.jpg", then fixed image 1; "BOT"
    // starts at "images/avatars/BOT.jpg".
    if (slot < 0)
        slot = images.FindOrAddImage(AvatarImagePath(name, "", false, nullptr).c_str());
    widget->SetImageSlot(slot >= 0 ? slot : images.GetFixedIndex(1));
    SetNeedsRedraw();
}

// ---- Table tool labels ----

void ShowZoomLabelPercent(int percent)
{
    SetLabelText(AreaWidgets().zoomLabel, ":" + std::to_string(percent) + "%");
}

void RefreshZoomLabel()
{
    const TableViewportClass* table = GetTableView();
    // Without a table view the zoom factor kept in the table settings is shown.
    const float zoom = table != nullptr ? table->GetZoomFactor() : gState->GetTableSettings().zoomFactor;
    // The cast cuts off the fraction, so 0.5 is added to round: a zoom of 0.996 gives 100.1 and
    // shows 100, where the cast alone would give 99.
    ShowZoomLabelPercent(static_cast<int>(zoom * 100.0f + 0.5f));
}

void RefreshScaleLabel()
{
    SetLabelText(AreaWidgets().scaleLabel,
                 ":" + std::to_string(static_cast<int>(gState->GetScaleFactor() * 100.0f + 0.5f)) + "%");
}

void RefreshTiltLabel()
{
    // The sign is dropped and the fraction cut off, not rounded: an angle of -12.7 shows ":12*".
    SetLabelText(AreaWidgets().tiltLabel,
                 ":" + std::to_string(static_cast<int>(std::fabs(gState->GetTableSettings().angle))) + "*");
}

void RefreshSideTextSwitch()
{
    if (ButtonClass* toggle = GetWidgets().panels.sideTextToggle)
        toggle->SetToggleState(gState->GetIsSideTextEnabled());
}

// ---- Activity marks ----

namespace {

void SpinMark(LabelClass* mark)
{
    // An empty mark is one that is not running. It stays empty here, so the turning starts only
    // after other code has given the label a text.
    if (mark == nullptr || mark->GetTextLength() == 0)
        return;
    mark->SetText(NextActivityMark(mark->GetText()));
    SetNeedsRedraw();
}

}  // namespace

void SpinGameActivityIndicator()
{
    SpinMark(GetWidgets().mainMenuBar.gameActivityMark);
}

void SpinServerActivityIndicator()
{
    SpinMark(GetWidgets().mainMenuBar.serverActivityMark);
}

// ---- The Game tab's marks ----

namespace {

// A tab's count of unseen chat lines: the number ("XX" from 100 on) while above 0, else hidden.
void RefreshUnseenChatCount(int& count, LabelClass* label)
{
    if (count > 0) {
        if (label != nullptr) {
            label->SetText(count >= 100 ? std::string("XX") : std::to_string(count));
            label->SetIsVisible(true);
        }
    } else {
        // The count is a reference into the program state, so a negative value is put back to 0
        // there, even while the label is not built.
        count = 0;
        if (label != nullptr) {
            label->SetIsVisible(false);
            label->SetText("");
        }
    }
    SetNeedsRedraw();
}

}  // namespace

void RefreshUnseenGameChatCount()
{
    RefreshUnseenChatCount(gState->GetProgramState().unseenGameChatCount,
                           GetWidgets().mainMenuBar.gameUnseenLabel);
}

void RefreshUnseenServerChatCount()
{
    RefreshUnseenChatCount(gState->GetProgramState().unseenServerChatCount,
                           GetWidgets().mainMenuBar.serverUnseenLabel);
}

// The Game tab's "x" and activity mark belong to a game that is connected.
void ShowGameConnectionWidgets(bool shown)
{
    // Only the visibility changes. The mark keeps its text, and SpinMark goes by the text, so a
    // hidden mark still advances when it is spun.
    MainMenuWidgets& bar = GetWidgets().mainMenuBar;
    if (bar.gameDisconnectButton != nullptr)
        bar.gameDisconnectButton->SetIsVisible(shown);
    if (bar.gameActivityMark != nullptr)
        bar.gameActivityMark->SetIsVisible(shown);
    SetNeedsRedraw();
}
