// The screens' widget pointers: one for every window, panel and control that the screen builders
// create. Nothing here frees a widget; the builders do before they replace one, and the program's
// wiring frees the window tree when the state object goes. Every pointer is null until its builder
// runs and after ResetWindowPointers.
#pragma once

#include "screens/deckeditor/DeckEditorWidgets.h"
#include "screens/lobby/LobbyListWidgets.h"
#include "screens/preferences/PreferencesWidgets.h"
#include "screens/lobby/ServerViewWidgets.h"
#include "ui/ToolkitWindows.h"

class BoxClass;
class ButtonCannedMessageClass;
class ButtonClass;
class CardImageClass;
class DeckListSpreadSheetClass;
class ImageRefClass;
class LabelClass;
class LibrarySpreadSheetClass;
class MenuClass;
class ObjectClass;
class PullDownSelectorClass;
class RevealedViewportClass;
class ScrollBarClass;
class TabClass;
class TableViewportClass;
class TextFieldClass;
class TextInputClass;
class TokenSpreadSheetClass;
class ViewportClass;
class ZoneViewportClass;

// One reveal window of the game table.
struct RevealWindowWidgets
{
    static constexpr int kNumSeats = 10;

    ViewportClass* window = nullptr;
    BoxClass* titleBar = nullptr;
    LabelClass* titleLabel = nullptr;
    ImageRefClass* avatar = nullptr;
    ButtonClass* closeButton = nullptr;  // "x"
    ButtonClass* doneButton = nullptr;
    RevealedViewportClass* view = nullptr;
    ObjectClass* viewWidget = nullptr;  // the widget that shows view
    LabelClass* seatLabels[kNumSeats] = {};
    ButtonClass* seatToggles[kNumSeats] = {};
    ButtonClass* visibleToOwnerToggle = nullptr;
    ButtonClass* visibleToOthersToggle = nullptr;
    PullDownSelectorClass* sideSelector = nullptr;
    PullDownSelectorClass* zoneSelector = nullptr;
    PullDownSelectorClass* shuffleSelector = nullptr;
    LabelClass* sendToLabel = nullptr;
};

// The stats area of the game window: per seat (and the global box, index 10) a box, and per
// statistic row a name label, the buttons "+", "-", "0", "=" and a value input.
struct StatsAreaWidgets
{
    static constexpr int kNumBoxes = 11;  // seats 0 to 9, then the global stats
    static constexpr int kNumStats = 10;
    static constexpr int kNumStatButtons = 4;

    BoxClass* boxes[kNumBoxes] = {};
    ImageRefClass* seatAvatars[kNumBoxes - 1] = {};
    LabelClass* statLabels[kNumBoxes][kNumStats] = {};
    ButtonClass* statButtons[kNumBoxes][kNumStats][kNumStatButtons] = {};
    TextInputClass* statInputs[kNumBoxes][kNumStats] = {};
};

// The main menu bar: the pull-down, the five view tabs with their marks and disconnect buttons.
struct MainMenuWidgets
{
    static constexpr int kNumViewTabs = 5;

    ObjectClass* pullDown = nullptr;
    TabClass* viewTabs[kNumViewTabs] = {};
    ButtonClass* gameDisconnectButton = nullptr;
    ButtonClass* serverDisconnectButton = nullptr;
    LabelClass* gameUnseenLabel = nullptr;
    LabelClass* serverUnseenLabel = nullptr;
    LabelClass* gameActivityMark = nullptr;
    LabelClass* serverActivityMark = nullptr;
    int selectedViewTab = 0;  // shared by the five tabs
};

// One zone viewer's controls: the viewer under the table (index 0) or the right area's (1).
struct ZoneViewerControls
{
    static constexpr int kMaxSharedTabs = 40;
    static constexpr int kMaxZoneTabs = 40;

    TabClass* sharedZoneTabs[kMaxSharedTabs] = {};
    TabClass* gameZoneTabs[kMaxZoneTabs] = {};
    int numGameZoneTabs = 0;
    PullDownSelectorClass* playerSelector = nullptr;
    ButtonClass* arrowButtons[2] = {};  // "<" ">" under the table, "v" "^" in the right area
    BoxClass* tabRowsBox = nullptr;     // behind the tab rows under the table
};

// The table area: the table view with its tool bar and function-button bar, and the controls of
// the two zone viewers.
struct TableAreaWidgets
{
    static constexpr int kMaxFunctionButtons = 40;

    BoxClass* functionBar = nullptr;
    BoxClass* toolBar = nullptr;
    ButtonClass* tableControlsToggle = nullptr;
    // The tool row, left to right; the legacy program's begins with two menus of the plug-in's
    // general and card functions.
    MenuClass* generalFunctionsMenu = nullptr;
    MenuClass* cardFunctionsMenu = nullptr;
    ButtonClass* markButton = nullptr;
    ButtonClass* eraseButton = nullptr;
    ButtonClass* zoomButton = nullptr;
    LabelClass* zoomLabel = nullptr;
    ButtonClass* zoomResetButton = nullptr;
    ButtonClass* scaleButton = nullptr;
    LabelClass* scaleLabel = nullptr;
    ButtonClass* scaleResetButton = nullptr;
    ButtonClass* panButton = nullptr;
    ButtonClass* panResetButton = nullptr;
    ButtonClass* tiltButton = nullptr;
    LabelClass* tiltLabel = nullptr;
    ButtonClass* tiltResetButton = nullptr;
    ButtonClass* standButton = nullptr;
    // Every function button in creation order; the card-function ones also in their own list.
    ButtonClass* functionButtons[kMaxFunctionButtons] = {};
    int numFunctionButtons = 0;
    ButtonClass* cardFunctionButtons[kMaxFunctionButtons] = {};
    int numCardFunctionButtons = 0;
    ZoneViewerControls viewers[2];
    // The right area's controls under its viewer.
    ButtonClass* cardNamesButton = nullptr;
    ButtonClass* labelColorButton = nullptr;
    ImageRefClass* zoneOwnerAvatar = nullptr;
    ButtonClass* ownerVisibilityButton = nullptr;
    ButtonClass* othersVisibilityButton = nullptr;
    ButtonClass* fanButton = nullptr;
    ButtonClass* shuffleButton = nullptr;
    LabelClass* countLabel = nullptr;
};

// The Game Hosting and Join-by-IP windows (the join window's host IP field and recent IP selector
// are joinIpField and recentIPSelector).
struct HostJoinWidgets
{
    TextInputClass* joinPortField = nullptr;
    TextInputClass* joinPasswordField = nullptr;
    ButtonClass* joinCancelButton = nullptr;
    ButtonClass* joinButton = nullptr;

    TextInputClass* gameNameField = nullptr;
    TextInputClass* hostPasswordField = nullptr;
    PullDownSelectorClass* seatsSelector = nullptr;
    TextInputClass* hostPortField = nullptr;
    TextInputClass* yourIpField = nullptr;
    ButtonClass* refreshIpButton = nullptr;
    ButtonClass* advertiseToggle = nullptr;
    ButtonClass* spectatorsToggle = nullptr;  // none in the legacy program
    ButtonClass* proxyToggle = nullptr;
    ButtonClass* proxyTutorialButton = nullptr;  // none in the legacy program
    ButtonClass* proxyTestButton = nullptr;
    LabelClass* proxyTestNote = nullptr;
    ButtonClass* overrideToggle = nullptr;  // none in the legacy program
    ButtonClass* hostCancelButton = nullptr;
    ButtonClass* hostButton = nullptr;
};

// The game window's panels: the left column, the chat panel and the right area's pages.
struct GamePanelWidgets
{
    static constexpr int kNumRightPages = 3;  // "Zones", "Tokens", "SoundShare"

    // The three columns of the game view and the two bars between them.
    ViewportClass* leftColumn = nullptr;
    ViewportClass* centreArea = nullptr;
    ViewportClass* rightArea = nullptr;
    ObjectClass* columnBars[2] = {};
    // The left column: the card preview over the stats area.
    ViewportClass* cardPreviewPane = nullptr;
    ViewportClass* statsArea = nullptr;
    // The centre column, from the top: table area, zone tabs panel, chat panel.
    ViewportClass* tableAreaPane = nullptr;
    ViewportClass* zoneTabsPane = nullptr;
    ViewportClass* chatPanel = nullptr;
    BoxClass* chatHeader = nullptr;
    LabelClass* logLabel = nullptr;
    ButtonClass* cannedSwitch = nullptr;
    ScrollBarClass* gameLogScrollBar = nullptr;
    // The right area's tabs and pages.
    TabClass* rightTabs[kNumRightPages] = {};
    ViewportClass* rightPages[kNumRightPages] = {};
    // The stats area.
    BoxClass* statsHeader = nullptr;
    ButtonClass* soundToggle = nullptr;
    ButtonClass* sideTextToggle = nullptr;
    ButtonClass* seatSitButtons[10] = {};
    BoxClass* spectatorBox = nullptr;
    int seatPanelHeight = 0;                // of every seat panel, by the plug-in's stats and zone tab rows
    int previewLentToStats = 0;             // rows the card preview lends the stats area's controls
    int rightAreaWidened = 0;               // pixels the right area is laid out wider than its own width
    ButtonClass* turnButtons[2] = {};       // "<" ">"
    ButtonClass* phaseStepButtons[2] = {};  // "<" ">"
};

// The text fields of the preferences pages and the lobby's connection window that are linked in
// Tab rings, beyond those kept elsewhere (plug-in name, update URL, skin name and image).
struct DialogFieldWidgets
{
    static constexpr int kNumCannedMessageFields = 20;

    TextInputClass* profileName = nullptr;
    TextInputClass* profileEmail = nullptr;
    TextInputClass* profileNote = nullptr;
    TextInputClass* profileAvatarFile = nullptr;  // hidden
    TextInputClass* profileAvatarUrl = nullptr;
    TextInputClass* quickZoom = nullptr;
    TextInputClass* counterImageSize = nullptr;
    TextInputClass* imageLimit = nullptr;
    TextInputClass* cannedMessages[kNumCannedMessageFields] = {};
    TextInputClass* skinIntegerColor[3] = {};     // red, green, blue 0 to 255
    TextInputClass* skinNormalizedColor[3] = {};  // red, green, blue 0 to 1
    TextInputClass* skinHexColor = nullptr;
    TextInputClass* serverPort = nullptr;
    TextInputClass* serverAddress = nullptr;
};

// The toolkit's windows (the root, the message box, the file browser, the floating windows) are
// the widget layer's part of the pointers; the rest are the screens' own.
struct StateWidgets : ToolkitWindows
{
    static constexpr int kNumRevealWindows = 10;
    static constexpr int kNumCannedMessageButtons = 20;
    static constexpr int kNumSeats = 10;
    static constexpr int kMaxZoneButtons = 30;

    MainMenuWidgets mainMenuBar;
    TableAreaWidgets tableArea;
    HostJoinWidgets hostJoin;
    GamePanelWidgets panels;
    DialogFieldWidgets dialogFields;
    // The main menu bar's right-area toggle, kept at the bar's right end.
    ButtonClass* rightAreaToggle = nullptr;
    // The main menu bar's Preferences tab and the download stop button ("x") after it.
    ObjectClass* preferencesTab = nullptr;
    ButtonClass* downloadStopButton = nullptr;

    // The three logs and the input fields.
    TextFieldClass* gameLogField = nullptr;
    TextFieldClass* pluginLogField = nullptr;
    TextFieldClass* serverLogField = nullptr;
    TextInputClass* logInputField = nullptr;
    TextInputClass* serverChatInput = nullptr;
    ButtonCannedMessageClass* cannedMessageButtons[kNumCannedMessageButtons] = {};

    // Floating windows.
    TextInputClass* editNotesInput = nullptr;
    TextInputClass* joinIpField = nullptr;
    RevealWindowWidgets revealWindows[kNumRevealWindows];

    // The game table view.
    ViewportClass* gameWindow = nullptr;
    TableViewportClass* tableView = nullptr;
    ObjectClass* tableViewWidget = nullptr;  // the widget that shows tableView
    ZoneViewportClass* zoneViewer = nullptr;       // under the table
    ObjectClass* zoneViewerWidget = nullptr;       // the widget that shows zoneViewer
    ZoneViewportClass* rightZoneViewer = nullptr;  // in the right area
    ObjectClass* rightZoneViewerWidget = nullptr;  // the widget that shows rightZoneViewer
    ViewportClass* zoneListPanel = nullptr;
    CardImageClass* cardPreview = nullptr;

    // Seats, turn and phases.
    ViewportClass* seatPanels[kNumSeats] = {};
    LabelClass* seatLabels[kNumSeats] = {};
    ObjectClass* turnMarkers[kNumSeats] = {};
    TabClass* seatZoneButtons[kNumSeats][kMaxZoneButtons] = {};  // split seat tabs, one group per seat
    ButtonClass* phaseButtons[kMaxZoneButtons] = {};
    LabelClass* turnLabel = nullptr;
    LabelClass* phaseLabel = nullptr;
    StatsAreaWidgets stats;
    // The phase image and the two widgets it is placed against: its right edge at the first's
    // width, its top just under the second, the lowest row of the turn and phase controls (the
    // layout of those controls sets it), so that it covers none of the area's labels.
    ImageRefClass* phaseImage = nullptr;
    ObjectClass* phaseImageWidthPanel = nullptr;
    ObjectClass* phaseImageBasePanel = nullptr;

    // The right area: tokens and SoundShare.
    TokenSpreadSheetClass* tokenList = nullptr;
    TextInputClass* tokenSearchField = nullptr;
    PullDownSelectorClass* tokenQuantitySelector = nullptr;
    ButtonClass* spawnButton = nullptr;
    PullDownSelectorClass* tokenSelector = nullptr;

    // The lobby.
    ViewportClass* lobbyPanel = nullptr;
    ViewportClass* connectPanel = nullptr;
    PullDownSelectorClass* recentServerIPSelector = nullptr;
    PullDownSelectorClass* recentIPSelector = nullptr;
    ServerViewWidgets serverView;
    LobbyListWidgets lobbyLists;

    // Preferences pages.
    ViewportClass* preferencesWindow = nullptr;
    PreferencesWidgets preferences;
    PullDownSelectorClass* recentPluginNamesSelector = nullptr;
    TextInputClass* pluginNameField = nullptr;
    TextInputClass* updateURLField = nullptr;
    PullDownSelectorClass* tableBackgroundsSelector = nullptr;
    PullDownSelectorClass* zoneBackgroundsSelector = nullptr;
    PullDownSelectorClass* recentSkinsSelector = nullptr;
    TextInputClass* skinNameField = nullptr;

    // The deck editor.
    DeckEditorWidgets deckEditor;
    ObjectClass* tiledCardView = nullptr;  // the tiled-card view, while built
};

// The one set of the screens' widget pointers; its toolkit part is the one the widget layer reads
// (GetToolkitWindows).
StateWidgets& GetWidgets();
// Sets every widget pointer to null; frees nothing. A new state object starts with none.
void ResetWindowPointers();
