// Where the legacy program's screens, and its start-up and frame, behave otherwise: hooks and
// switches that default to the program's own ways, replaced by the legacy program's parts
// (legacy/LegacyScreens.cpp).
#pragma once

#include "core/LegacyOverrideSlot.h"
#include "screens/MainMenu.h"

#include <string>

class ButtonClass;
class ColorClass;
class IPBanRecordClass;
class PluginFinderRecordClass;
class RowLayout;
struct RevealWindowWidgets;
class StateClass;
class ViewportClass;

struct ScreensLegacyOverrides
{
    // ---- The main menu ----
    // The pull-down's entries, as GetMainMenuFunction gives them; null: the main-menu function
    // table.
    MainMenuFunction (*mainMenuEntry)(int index, std::string& label) = nullptr;

    // ---- Input ----
    // Sets the table's modifier flags as modifier key goes down or up. Null: the flags copy the
    // held keys while cards are carried, and a released mouse button clears them.
    void (*followModifierKey)(StateClass& state, int key, bool down) = nullptr;
    // Runs the fixed shortcut of key, pressed with Ctrl held, in place of the key bindings. Null:
    // the key bindings.
    void (*runControlShortcut)(int key) = nullptr;

    // ---- The deck editor ----
    // Loads the deck lists as the communal deck. Null: into the first shared zone, when the
    // plug-in has one.
    void (*loadAsCommunalDeck)() = nullptr;
    // Builds the card pool panel's widgets into panel. Null: the program's panel.
    void (*buildCardPoolPanel)(ViewportClass* panel) = nullptr;

    // ---- The preference pages ----
    // Builds the Plugin page's widgets into page, its tab order linked afterwards. Null: the
    // program's page, whose finder is a window of its own.
    void (*buildPluginPage)(ViewportClass* page) = nullptr;
    // Shows the finder list just read on the page. Null: its count of plug-ins.
    void (*showFinderListInfo)(const PluginFinderRecordClass& list) = nullptr;
    // Builds the Gameplay page into page, in the Key Bindings page's place; the Miscellaneous page
    // then stays empty, its switches standing there. Null: no Gameplay page.
    void (*buildGameplayPage)(ViewportClass* page) = nullptr;
    // Lays the Appearance page out by rows. Null: the program's sections.
    void (*buildAppearancePage)(RowLayout& rows) = nullptr;
    // Adds the Chat page's rows that bring back default canned messages, below top; returns the y
    // of the lowest. Null: the program's two reset buttons.
    int (*addCannedDefaultsRows)(ViewportClass* page, int top) = nullptr;
    // "Install or Update from URL" with no web address to update from: explains what is missing.
    // Null: a line in the plug-in log and a message box.
    void (*explainMissingUpdateUrl)() = nullptr;
    // A quality chosen in the plug-in finder whose update address is url (not empty). Null:
    // nothing more than the button's selection.
    void (*takeFinderQualityUrl)(const std::string& url) = nullptr;
    // Places the finder's quality buttons shown for an entry, after their visibility is set. Null:
    // one column under the quality label.
    void (*placeFinderQualityButtons)() = nullptr;

    // ---- The lobby ----
    // Builds the Connect to Server menu's widgets into menu. Null: the program's menu, with its
    // advanced settings hidden.
    void (*buildConnectMenu)(ViewportClass* menu) = nullptr;
    // Takes the ban list just read afresh by "/reloadbanlist". Null: it is printed, its expired
    // bans lifted, sent, saved and logged, and the day's expiry pass marked.
    void (*takeReloadedBanList)(IPBanRecordClass& bans) = nullptr;
    // The server log knows only /broadcast, /reloadaccounts, /reloadbanlist and /clear; only the
    // broadcast asks for rights and passes silently without them, and other text is no command.
    bool fourServerCommands = false;
    // The colour of a lobby game row of the loaded plug-in, from whether its seats are all taken,
    // whether its checksum is the loaded plug-in's, and that checksum (0 without one). Null: the
    // program's colours, which also tell a full game open to spectators.
    ColorClass (*lobbyGameRowColor)(bool full, bool sameChecksum, int checksum) = nullptr;

    // ---- The Join and Host windows ----
    // Fill the windows with their controls. Null: the program's windows.
    void (*buildJoinWindow)(ViewportClass* window) = nullptr;
    void (*buildHostingWindow)(ViewportClass* window) = nullptr;

    // ---- The game window ----
    // Adds the table tool row's Mark button at (x, y) of centre, with what stands before it;
    // returns the button. Null: the program's Mark button.
    ButtonClass* (*addMarkButton)(ViewportClass* centre, int x, int y) = nullptr;
    // Builds reveal window i's row of who sees its cards into window, keeping its widgets in
    // widgets. Null: "Visible to" with a name and a toggle per seat, the owner and others check
    // boxes hidden.
    void (*buildRevealViewerRow)(ViewportClass* window, RevealWindowWidgets& widgets, int i) = nullptr;

    // ---- Windows and pages ----
    // Actions that would break a running download refuse until it ends.
    bool refusesWhileDownloading = true;
    // A player name shorter than 2 or longer than 20 letters refused with a message.
    bool checksNameLength = true;
    // The plug-in finder's list fetched by itself once a day, the date of its last download kept.
    bool fetchesPluginListDaily = true;
    // The missing-image pass's progress bar shown full once the pass ended.
    bool fillsEndedPassBar = false;
    // A global statistic's field sets only a new number typed into it: empty, its button keeps the
    // value (and still tells of it) and Enter does nothing, where otherwise it sets 1.
    bool statFieldNeedsNumber = false;

    // ---- The program's start-up and frame (read by app/) ----
    // The sound turned off in server mode.
    bool serverModeMutesSound = true;
    // The sound output opened at start-up even while the sound is off.
    bool opensSoundWhenOff = false;
    // The plug-in's checksum written to the game log at start-up.
    bool logsPluginChecksum = false;
    // The program's and the plug-in's start-up log commands, run at start-up.
    bool runsStartUpLogCommands = true;
    // The look-up of this machine's internet address at start-up.
    bool looksUpWanAddress = true;
    // The check of the plug-in's version against its update list, at start-up and after the
    // plug-in finder's list arrives.
    bool checksPluginVersion = true;
    // A frame drawn when a tool tip falls due.
    bool drawsDueToolTips = true;
    // An avatar fetched from an address applied to your profile once it arrives.
    bool appliesFetchedAvatar = true;
    // Key releases handed to the key handlers as presses are.
    bool dispatchesKeyReleases = true;

    // ---- Deck lists ----
    // Whether the deck lists' display mode is their auto-sort switch: sorted only while it is on.
    bool deckListModeSorts = false;
};

// The legacy overrides the screens follow from now on.
inline void SetScreensLegacyOverrides(const ScreensLegacyOverrides& overrides)
{
    LegacyOverrideSlot<ScreensLegacyOverrides>() = overrides;
}

inline const ScreensLegacyOverrides& GetScreensLegacyOverrides()
{
    return LegacyOverrideSlot<ScreensLegacyOverrides>();
}
