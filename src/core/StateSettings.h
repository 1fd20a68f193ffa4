// The settings and run-time values of the state object, grouped by concern into plain structures.
// Every default is the member's initialiser; the state object resets a group by assigning a
// fresh one.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

// ---- Settings (each a key of the preferences; "plug-in" ones of the plug-in preferences) ----

// Window, panels, fonts and what the interface shows.
struct DisplaySettings
{
    bool isVirgin = true;                 // ISVIRGIN: the start-up tips box is shown
    bool isTableControlsVisible = false;  // ISTABLECONTROLSVISIBLE
    bool isLogCommandsVisible = false;    // ISLOGCOMMANDSVISIBLE
    bool isRightAreaCollapsed = true;     // ISRIGHTAREACOLLAPSED
    bool isToolTipsVisible = true;        // ISTOOLTIPSVISIBLE
    int zoneListWidth = 100;              // ZONELISTWIDTH, pixels
    int mainWindowPosX = 25;              // MAINWINDOWPOSX
    int mainWindowPosY = 48;              // MAINWINDOWPOSY
    int mainWindowWidth = 800;            // MAINWINDOWWIDTH
    int mainWindowHeight = 600;           // MAINWINDOWHEIGHT
    bool isFullScreen = false;            // ISFULLSCREEN
    int screenWidth = 800;                // the window's current size
    int screenHeight = 600;
    int cardWidth = 200;                   // CARDWIDTH, pixels of the card preview
    int cardHeight = 280;                  // CARDHEIGHT
    int logHeight = 106;                   // LOGHEIGHT
    int zoneHeight = 0;                    // ZONEHEIGHT; the preferences reader clamps it
    int deckListHeight = 0;                // DECKLISTHEIGHT; likewise
    bool isTransparent = true;             // TRANSPARENCIES (also read as ISTRANSPARENT)
    bool isPhaseImages = true;             // PHASEIMAGES
    bool isShowingTimeStamps = false;      // ISSHOWINGTIMESTAMPS
    bool isWindowsLocked = false;          // ISWINDOWSLOCKED
    bool isUsingInterfaceImages = true;    // ISUSINGINTERFACEIMAGES
    bool isUsingCursorImage = true;        // ISUSINGCURSORIMAGE
    bool isUsingNoImagesOnMotion = true;   // ISUSINGNOIMAGESONMOTION
    bool isLoadImageOnMouseOver = true;    // ISLOADIMAGEONMOUSEOVER
    bool isSuperiorTexture = false;        // ISSUPERIORTEXTURE
    bool isCardViewStretch = false;        // ISCARDVIEWSTRETCH
    bool isPhasesVertical = false;         // ISPHASESVERTICAL
    bool isUsingOneMouseButton = false;    // USINGONEMOUSEBUTTON
    int textFieldFont = 1;                 // TEXTFIELDFONT, font kind
    int spreadSheetFont = 2;               // SPREADSHEETFONT, font kind
    float zoneListZoomFactor = 1.0f;       // ZONELISTZOOMFACTOR (legacy program)
    bool isAutoSettingPluginChat = false;  // ISAUTOSETTINGPLUGINCHAT (legacy program)
};

// The table view, cards on the table and the zone views.
struct TableSettings
{
    std::string playmatName = "default";      // the table background
    std::string zoneMatName = "default";      // the zone background
    float scaleFactor = 1.0f;                 // SCALEFACTOR
    float zoomFactor = 1.0f;                  // ZOOMFACTOR
    float quickZoom = 400.0f;                 // QUICKZOOM
    float panX = 0.0f;                        // PANX
    float panY = 0.0f;                        // PANY
    float angle = 40.0f;                      // ANGLE
    bool isUsingTableImage = true;            // ISUSINGTABLEIMAGE
    bool isCardNamesAlwaysDisplayed = false;  // ISCARDNAMESALWAYSDISPLAYED
    bool tableCardCovering = false;           // TABLECARDCOVERING
    int tableCardLayerPref = 0;               // TABLECARDLAYERPREF
    int cardLabelColor = 3;                   // CARDLABELCOLOR, palette index
    int opponentsCardsFaceYou = 1;            // OPPONENTSCARDSFACEYOU
    bool autoClearCard = false;               // AUTOCLEARCARD
    float zoneSpacingBottom = 1.0f;           // SPACINGZONEBOTTOM
    float zoneSpacingRight = 1.0f;            // SPACINGZONERIGHT
    int cardTextFont = 1;                     // CARDTEXTSIZE, font kind
    bool isGridVisible = false;               // ISGRIDVISIBLE
    unsigned gridSize = 1;                    // grid size, a multiplier of the plug-in's grid
    bool isMarksMeasured = false;             // ISMARKSMEASURED
    bool isSideTextEnabled = false;           // ISSIDETEXTENABLED
    bool isDrawCardsStanding = true;          // DRAWCARDSSTANDING
    bool isFlippedPlaymat = false;            // ISFLIPPEDPLAYMAT
    // The legacy program's own: the playmat's size and whether it follows the zoom, and its
    // half turn.
    float playmatZoom = 1.0f;       // PLAYMATZOOM
    bool isMatZooming = true;       // ISMATZOOMING
    bool isRotatedPlaymat = false;  // ISROTATEDPLAYMAT
};

// The card counters (plug-in preferences).
struct CounterSettings
{
    int style = 2;                    // counterstyle: 0 text, 1 images only, 2 text over image
    int imageSizeImagesOnly = 18;     // counterstyleimagesizeimagesonly, percent
    int imageSizeTextOverImage = 20;  // counterstyleimagesizetextoverimage, percent
    int fontTextOnly = 3;             // counterstylefonttextonly, font kind
    int fontTextOverImage = 3;        // counterstylefonttextoverimage, font kind
    int cardCounterNumber = 1;  // CARDCOUNTERNUMBER (legacy program): counters on table cards as numbers, else circles
};

// The deck editor's lists.
struct DeckListSettings
{
    bool libraryIgnoreDoubles = false;               // LIBRARYIGNOREDOUBLES
    int combineReprints = 1;                         // DECKLISTCOMBINEREPRINTS
    int saveAsTxt = 0;                               // DECKLISTSAVEASTXT
    int autoTitle = 0;                               // DECKLISTAUTOTITLE
    int autoAuthor = 0;                              // DECKLISTAUTOAUTHOR
    int autoEmail = 0;                               // DECKLISTAUTOEMAIL
    int autoDate = 0;                                // DECKLISTAUTODATE
    int deckListSortByColumn[4] = {1, 0, 3, 4};      // DECKLISTSORTBYCOLUMN
    int libraryListSortByColumn[4] = {1, 2, 3, 4};   // LIBARYLISTSORTBYCOLUMN
    int cardPoolListSortByColumn[4] = {1, 0, 3, 4};  // CARDPOOLLISTSORTBYCOLUMN
    int displayMode = 0;                             // the deck lists' display mode
    int isAutoSort = 0;                              // DECKLISTISAUTOSORT (legacy program)
};

// Sounds and speech.
struct SoundSettings
{
    static constexpr int kNumEventSounds = 23;

    bool isSoundEnabled = true;           // SOUNDENABLED
    bool isChatSoundEnabled = true;       // SOUNDCHATENABLED
    bool isOutgoingSoundEnabled = true;   // SOUNDOUTGOINGENABLED
    bool isReceiveAndPlayEnabled = true;  // SOUNDRECEIVEANDPLAYENABLED
    bool isSpeechDisabled = false;        // ISSPEECHENABLED, held inverted
    bool isCardSound = true;              // CARDSOUND
    bool isCardTextToSpeech = true;       // CARDTEXTTOSPEECH
    bool eventSounds[kNumEventSounds] = {
        true, true, true, true, true, true, true, true, true, true, true, true,
        true, true, true, true, true, true, true, true, true, true, true};  // SOUNDPREF<n>
};

// Network, lobby and updates.
struct NetworkSettings
{
    bool isAdvancedServer = false;       // ISADVANCEDSERVER
    bool isAllowingSpectators = true;    // ISALLOWINGSPECTATORS
    bool isAllowingFileTransfer = true;  // ALLOWFILETRANSFER
    int proxyTestResultType = 0;         // PROXYNEEDY: 0, 1 or 2
    bool isProxyTestOverride = false;    // PROXYOVERRIDE
    bool isUpdatePluginVersion = false;  // UPDATEPLUGINVERSION
    bool isUpdatePluginFinder = false;   // UPDATEPLUGINFINDER
};

// ---- Run-time values (not saved) ----

// Program flow.
struct ProgramState
{
    bool isPluginLoaded = false;              // set by LoadPreferencesAndPlugin
    std::string pendingPluginName;            // loaded and emptied by the main loop
    std::string pluginName;                   // the loaded plug-in's name, copied at start-up
    int currentScreen = 0;                    // a MainView: game table, deck editor, lobby, preferences
    int rightAreaTab = 0;                     // 0 zones, 1 tokens, 2 SoundShare
    int selectedSuperZone = 0;                // the deck editor's deck zone
    int preferencesPage = 0;                  // the page the preferences view shows, 0 to 7
    int profilePlayerId = -1;                 // the player the profile page shows; -1 the local user
    int playerListTab = 0;                    // the player-list tab
    bool isDeveloper = false;                 // developer keys ("/vorrel")
    bool isRunningCommandChain = false;       // a ";/" chain of log commands runs
    bool isSoundOpened = false;               // the sound output was opened
    std::string lastPlayedSound;              // the file PlaySoundFile started last; "" none
    int downloadSwitch = 1;                   // the main loop works the download queue while 1
    bool isOnlinePlayAllowed = true;          // cleared by a lobby chat of kind 'E'
    bool isVersionOlderThanServer = false;    // the lobby's version is newer than ours
    bool isPlayerNameApplyPending = false;    // apply the player name on the next pass
    bool isNoModifierWarningShown = false;    // the key-binding warning was shown once
    bool isOpenPrivateFolderNamed = false;    // a secure/ open to others was named once
    bool isScreenshotRequested = false;       // DrawFrame saves a screenshot
    bool isImagesThisFrame = true;            // card and background images are drawn in this frame
    bool isTiledView = false;                 // the deck editor shows its cards tiled
    std::vector<int> tiledCards;              // the tiled view's cards, one entry per copy
    bool isSpeakerHighlighted = true;         // the game log highlights the speaker
    int numCardFunctionButtons = 0;           // card-function buttons of the table tool bar
    bool isPlayingReceivedCardSounds = true;  // play other players' card sounds
    bool isDeckEditorWheelLocked = false;     // spreadsheets ignore the wheel in the deck editor
    bool isPluginFinderShown = false;         // the finder list was shown in this run
    bool canFetchMissingImages = false;       // the loaded plug-in's missing images may be fetched
    bool isUrlUpdateHeld = false;             // a missing-image pass holds updates from an address
    bool hasMissingImagePassEnded = false;    // a missing-image pass ended in this run
    int autoUpdateFileCount = 0;              // AutoUpdateFileCount
    int autoUpdateSuccessCount = 0;           // AutoUpdateSuccessCount
    int unseenGameChatCount = 0;
    int unseenServerChatCount = 0;
    int64_t cardIdCounter = 0;         // raised by MakeNewCardId, never reset in a run
    std::string secretMessage;         // the secret message text
    bool isServerChatLogging = false;  // "/serverlog"; ISSERVERLOGGED (legacy program)
    bool isDrawingCardImages = true;   // the Insert key's card-image switch
    bool isPanelLayoutChanged = false; // a resize bar of the game view moved in this run
};

// Time stamps, in SDL ticks.
struct TimeState
{
    int lastDrawTime = 0;
    int toolTipTime = 0;  // when the tool-tip text last changed; 0 none
    int toolTipShownTime = 0;
    bool isCardHovering = false;
};

// Keyboard and mouse.
struct InputState
{
    bool isKeyDown = false;
    SDL_KeyboardEvent keyEvent = {};  // the last key press
    int keyPressTime = -1;            // calendar seconds of that press, low 32 bits
    bool isShiftDown = false;
    bool isControlDown = false;
    bool isAltDown = false;
    bool isMetaDown = false;
    bool isTabDown = false;
    bool shiftModifier = false;  // the modifiers handed to the table for a drop
    bool controlModifier = false;
    bool altModifier = false;
    bool isBackQuoteView = false;  // the card-data view of the back-quote key
    int mouseX = 0;                // window pixels, y counted upward
    int mouseY = 0;
    bool isMouseDown = false;       // a menu or list of the window tree is open
    bool isDragInProgress = false;  // the mouse moved with a button held since the last release
    int pressCount = 0;             // widgets that took the current press
    bool isLeftPressWhileListOpen = false;
    int tabCount = 0;                 // Tab presses taken since the last key release
    int carriedCountAtLeftPress = 0;  // cards carried at the last Left-arrow press
    int lastMotionX = 0;              // the previous hover position, for the 2-pixel redraw rule
    int lastMotionY = 0;
    bool isTabPreview = false;                        // Tab held over a previewed card
    int backQuoteCard = -1;                           // the card of the back-quote view; -1 none
    int tiledCardUnderMouse = -1;                     // the deck editor's tiled card under the mouse; -1 none
    int fKeyFunctions[8] = {0, 1, 2, 3, 4, 5, 6, 7};  // FFUNCTIONS: general function of F1 to F8
    // The card click actions the windows' builder binds, by modifier: Shift, Alt, Meta, Control.
    void (*modifierClickActions[4])() = {nullptr, nullptr, nullptr, nullptr};
};

// Drag and drop, table tools.
struct DragState
{
    int dragKind = 0;  // owner code the carried cards came from
    int dragItem = 0;  // zone they came from
    int dropTargetKind = 0;
    int dropTargetOwnerId = 0;
    int dropTargetZone = 0;
    int dropPosition = 0;   // insert position in the target zone
    int tableToolMode = 0;  // 0 none, 1 zoom, 2 scale, 3 pan, 4 tilt, 5 marking, 6 arrow
    int tableTargetIndex = -1;
    int armedCardFunctionKind = 0;  // a CardChange; kChangeNone (0) none
    int toolStartX = 0;             // mouse position when a table tool drag began
    int toolStartY = 0;
    float toolStartZoom = 1.0f;  // the table's zoom, scale and angle at that moment
    float toolStartScale = 1.0f;
    float toolStartAngle = 0.0f;
    float panStartX = 0.0f;  // the table's pan at that moment
    float panStartY = 0.0f;
    float tiledZoom = 1.0f;       // the deck editor's tiled-card zoom
    float tiledZoomStart = 1.0f;  // its value when a tiled zoom drag began
    int tiledZoomStartY = -1;     // mouse y of that press; -1 no tiled zoom drag
    bool isTiledZoomDrag = false;
    bool isEditNotesMoving = false;  // the Edit Notes window is moved by its title box
    int editNotesGrabX = 0;          // mouse minus window position when its move began
    int editNotesGrabY = 0;
    bool isFileBrowserMoving = false;  // the same for the file browser window
    int fileBrowserGrabX = 0;
    int fileBrowserGrabY = 0;
};

// The two zone panes, the zone menus and the card view.
struct ZonePaneState
{
    int listOwnerId = 0;  // first pane
    int listZone = 0;
    int listSharedZone = -1;
    int selectedOwnerId = 0;  // second pane
    int selectedZone = 0;
    int selectedSharedZone = -1;
    float zoneCardWidth = 52.0f;  // carried zone cards
    float zoneCardHeight = 74.0f;
    int menuViewer = 0;              // the zone viewer whose menu is open
    int menuOwnerId = -1;            // its clicked owner (kSharedOwner: a shared zone)
    int menuZone = -1;               // its clicked zone
    int playerZoneRevealToMenu = 0;  // the "Reveal to" submenus
    int sharedZoneRevealToMenu = 0;
    int previewCardIndex = -1;
    int previewCardSource = 0;
    int previewImageNumber = 0;     // which of the previewed card's images the preview shows
    bool isZoomedCardView = false;  // the zoomed card view shows the previewed card instead
    int lastDrawnCardOwnerId = -1;
    int lastDrawnCardId = -1;
    int cardViewLock = 0;  // 0 free, 1 only the second viewer follows, else locked
    bool isSecondCardViewerActive = false;
    int secondViewerCard = -1;                  // the second (deck editor's) viewer's card; -1 none
    bool isCardViewerShown = false;             // the floating card viewer shows
    std::vector<std::string> cardInfoLines[2];  // the viewers' text: 0 the game window's, 1 the second
};

// Network and lobby.
struct NetworkState
{
    bool isJoiningAsSpectator = false;
    int lastProxyTestTime = -1;              // seconds, -1 none
    bool isPrintingNetMessages = false;      // "/netlog"
    bool isRunningBots = true;               // the lobby's load-test bots
    bool isServerDisconnectAlarm = false;    // "/dcalarm"
    bool isServerDisconnectMonitor = false;  // "/dcmonitor"
    bool isProxyRelay = true;                // the lobby relays proxy games
};

// Pop-up menu numbers.
// One row of a table pop-up menu: a command row hands value to its menu's callback, a submenu row
// opens menu number value (kind: the widget layer's row kinds).
struct PopupMenuEntry
{
    std::string label;
    int value = -1;
    int kind = 0;
};

// One table pop-up menu as the table describes it; the screens show it as a menu of the same number.
struct PopupMenu
{
    int id = -1;
    void (*callback)(int value) = nullptr;
    std::vector<PopupMenuEntry> entries;
    // Rows past the limit are hidden; -1 shows every row.
    int rowLimit = -1;
};

struct PopupState
{
    static constexpr int kNumPopupKinds = 21;
    static constexpr int kNumSeats = 10;

    int popupMenuByKind[kNumPopupKinds] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                           -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int lastPopupKind = 0;  // the kind of the menu opened last; 0 after every reset of the input
    int recentDeckMenuBySeat[kNumSeats] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    // The table's menus in creation order; a menu's number is its place. A deque keeps the menus
    // where they are while builders append more.
    std::deque<PopupMenu> menus;
};

// The ten reveal windows.
struct RevealState
{
    static constexpr int kNumWindows = 10;

    int revealerId[kNumWindows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int zoneOwnerId[kNumWindows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int zoneIndex[kNumWindows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int fromTop[kNumWindows] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    int grabOffsetX[kNumWindows] = {};
    int grabOffsetY[kNumWindows] = {};
    bool isMoving[kNumWindows] = {};  // moved by its title box
    // Shown; a window that exists holds this in its own visible flag instead.
    bool isOpen[kNumWindows] = {};
    // Where "Done" puts the cards back: the top (1) or bottom, the zone and whether it shuffles. A
    // new slot starts at its own side and zone; the window's choices replace them as it closes.
    int putBackToTop[kNumWindows] = {};
    int putBackZone[kNumWindows] = {};
    bool putBackShuffle[kNumWindows] = {};
};
