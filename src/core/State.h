// The state object: the one StateClass that owns the program's long-lived objects, every setting
// with its default and the run-time input and drag state.
#pragma once

#include "core/KeyBindingTable.h"
#include "core/RecentList.h"
#include "core/StateSettings.h"

#include <SDL/SDL_events.h>

#include <string>

class ChatRecordClass;
class ClientClass;
class ColorClass;
class DeckClass;
class DownloadFileRecordClass;
class FontClass;
class GameClass;
class ImageGenericRecordClass;
class ItemRecordClass;
class MenuPopRecordClass;
class PlayerClass;
class PluginClass;
class PluginFinderRecordClass;
class ServerClass;
class ServerListRecordClass;
class Sound;

// The objects of the subsystems above the core that the state owns. The program's wiring makes
// and frees them through the core's hooks (core/CoreHooks.h): made with the state, in the order
// of the first group, and the heap group made anew by CreatePluginObjects.
struct StateObjects
{
    PlayerClass* localPlayer = nullptr;
    ClientClass* localClient = nullptr;
    GameClass* game = nullptr;
    ServerClass* server = nullptr;
    ColorClass* gridColor = nullptr;
    PluginFinderRecordClass* pluginFinder = nullptr;
    DeckClass* deck = nullptr;
    ItemRecordClass* selectedItems = nullptr;
    ServerListRecordClass* serverList = nullptr;

    Sound* sound = nullptr;
    PluginClass* plugin = nullptr;
    ImageGenericRecordClass* avatarImages = nullptr;
    ImageGenericRecordClass* generalImages = nullptr;
    DownloadFileRecordClass* downloadQueue = nullptr;
    FontClass* fonts = nullptr;
    ChatRecordClass* chatSounds = nullptr;
    MenuPopRecordClass* popupMenus = nullptr;
};

// Deletes an owned object (its class complete where this is called) and clears its pointer.
template <typename Object>
void FreeStateObject(Object*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

// Deletes an owned object and takes object (not null) in its place; nothing when it is the same.
template <typename Object>
void ReplaceStateObject(Object*& pointer, Object* object)
{
    if (object == pointer)
        return;
    delete pointer;
    pointer = object;
}

// Owns the WAN and tool-tip texts, the text tables, the settings and run-time values and the
// objects of the subsystems above (StateObjects): the local player and lobby entries, the game,
// the lobby, the grid colour, the plug-in finder list, the deck being edited, the cards carried by
// the mouse and the server list; on the heap (CreatePluginObjects): the sound mixer, the plug-in,
// the avatar and general image tables, the download queue, the font measurements, the chat sound
// aliases and the pop-up menus. Not copied.
//
// The core makes the state and sets every setting's default; the objects of the subsystems above
// are made and freed by the program's wiring through the core's hooks, so in the program none of
// them is null after construction, while a state of the core's own tests (whose hooks make
// nothing) holds none. What needs an owned class complete is a free function of that class's
// subsystem, which takes the state.
class StateClass
{
public:
    static constexpr int kNumCannedMessages = 20;
    static constexpr int kNumRecentSkins = 15;
    static constexpr int kNumRecentBackgrounds = 100;
    static constexpr int kNumRecentUpdateLists = 15;
    static constexpr int kNumRecentPluginLists = 15;
    static constexpr int kNumRecentPluginNames = 15;
    static constexpr int kNumRecentDecks = 50;
    static constexpr int kNumRecentCardPools = 15;
    static constexpr int kNumRecentIPs = 10;
    static constexpr int kNumRecentServerIPs = 10;
    static constexpr int kNumFilterOperators = 10;
    static constexpr int kNumMainMenuBindings = 23;
    static constexpr int kNumGeneralFunctionBindings = 20;
    static constexpr int kNumCardFunctionBindings = 20;
    static constexpr int kNumCannedMessageBindings = 20;
    static constexpr int kNumCardIds = 1000;
    static constexpr int kNumRevealWindows = 10;

    // Makes the owned objects through the hooks (MakeStateObjects), then SetDefaults.
    StateClass();
    // Frees the owned objects through the hooks (FreeStateObjects); the program itself never
    // destroys its state object.
    ~StateClass();
    StateClass(const StateClass&) = delete;
    StateClass& operator=(const StateClass&) = delete;

    // ---- Life cycle ----

    // Sets every setting and run-time value to its default and empties the tables; creates the
    // heap objects anew (CreatePluginObjects). The owned objects of the first group keep what
    // they hold; they get their defaults when they are made (the grid colour 666666).
    void SetDefaults();
    // Shuts down and deletes each heap object (sound mixer, plug-in, avatar table, general image
    // table, download queue, font measurements, chat sound aliases, pop-up menus), then creates
    // new ones in the same order, through the hooks; the download queue is kept and emptied.
    void CreatePluginObjects();

    // ---- Owned objects ----

    PlayerClass& GetLocalPlayer() { return *mObjects.localPlayer; }
    ClientClass& GetLocalClient() { return *mObjects.localClient; }
    // The running game.
    GameClass& GetGame() { return *mObjects.game; }
    // The lobby state with its connections and lists.
    ServerClass& GetServer() { return *mObjects.server; }
    ColorClass& GetGridColor() { return *mObjects.gridColor; }
    PluginFinderRecordClass& GetPluginFinder() { return *mObjects.pluginFinder; }
    // The deck being edited.
    DeckClass& GetDeck() { return *mObjects.deck; }
    // The cards carried by the mouse.
    ItemRecordClass& GetSelectedItems() { return *mObjects.selectedItems; }
    ServerListRecordClass& GetServerList() { return *mObjects.serverList; }

    // Heap objects.
    Sound* GetSound() { return mObjects.sound; }
    PluginClass* GetPlugin() { return mObjects.plugin; }
    ImageGenericRecordClass* GetAvatarImages() { return mObjects.avatarImages; }
    ImageGenericRecordClass* GetGeneralImages() { return mObjects.generalImages; }
    DownloadFileRecordClass* GetDownloadQueue() { return mObjects.downloadQueue; }
    FontClass* GetFonts() { return mObjects.fonts; }
    ChatRecordClass* GetChatSounds() { return mObjects.chatSounds; }
    MenuPopRecordClass* GetPopupMenus() { return mObjects.popupMenus; }
    // Every owned object, for the program's wiring that makes and frees them.
    StateObjects& GetOwnedObjects() { return mObjects; }

    // ---- Groups of settings and run-time values ----

    DisplaySettings& GetDisplaySettings() { return mDisplay; }
    TableSettings& GetTableSettings() { return mTable; }
    CounterSettings& GetCounterSettings() { return mCounters; }
    DeckListSettings& GetDeckListSettings() { return mDeckList; }
    SoundSettings& GetSoundSettings() { return mSoundSettings; }
    NetworkSettings& GetNetworkSettings() { return mNetworkSettings; }
    ProgramState& GetProgramState() { return mProgram; }
    TimeState& GetTimeState() { return mTime; }
    InputState& GetInputState() { return mInput; }
    DragState& GetDragState() { return mDrag; }
    ZonePaneState& GetZonePaneState() { return mZones; }
    NetworkState& GetNetworkState() { return mNetwork; }
    PopupState& GetPopupState() { return mPopups; }
    RevealState& GetRevealState() { return mReveal; }

    // ---- Texts ----

    // The local user's WAN address text, "" until known.
    const char* GetWanIpText() const { return mWanIpText.c_str(); }
    void SetWanIpText(const char* text) { mWanIpText = Text(text); }
    const char* GetToolTipText() const { return mToolTipText.c_str(); }
    // Nothing while tool tips are hidden. With the mouse at x and y both above 0: a non-empty
    // text that differs from the current one stamps the change time (the loop clock's ticks),
    // then the text is stored (also when empty). Otherwise the tool-tip text becomes "".
    void SetToolTipText(const char* text);
    const char* GetPlaymatName() const { return mTable.playmatName.c_str(); }
    void SetPlaymatName(const char* name) { mTable.playmatName = Text(name); }
    const char* GetZoneMatName() const { return mTable.zoneMatName.c_str(); }
    void SetZoneMatName(const char* name) { mTable.zoneMatName = Text(name); }
    // The requested skin image name.
    const char* GetSkinName() const { return mSkinName.c_str(); }
    void SetSkinName(const char* name) { mSkinName = Text(name); }
    const char* GetLoadedSkinImageName() const { return mLoadedSkinImageName.c_str(); }
    void SetLoadedSkinImageName(const char* name) { mLoadedSkinImageName = Text(name); }
    const char* GetDeckFileName() const { return mDeckFileName.c_str(); }
    void SetDeckFileName(const char* name) { mDeckFileName = Text(name); }
    const char* GetCardPoolName() const { return mCardPoolName.c_str(); }
    void SetCardPoolName(const char* name) { mCardPoolName = Text(name); }
    const char* GetCardPoolFileName() const { return GetCardPoolName(); }
    void SetCardPoolFileName(const char* name) { SetCardPoolName(name); }
    const char* GetTableHoverText() const { return mTableHoverText.c_str(); }
    void SetTableHoverText(const char* text) { mTableHoverText = Text(text); }
    const char* GetUpdateURL() const { return mUpdateURL.c_str(); }
    void SetUpdateURL(const char* url) { mUpdateURL = Text(url); }
    const char* GetLastPluginFinderUpdate() const { return mLastPluginFinderUpdate.c_str(); }
    void SetLastPluginFinderUpdate(const char* date) { mLastPluginFinderUpdate = Text(date); }
    const char* GetJoinPassword() const { return mJoinPassword.c_str(); }
    void SetJoinPassword(const char* password) { mJoinPassword = Text(password); }
    // The date ("%04d-%02d-%02d") of the last daily ban expiry; "" before the first.
    const char* GetLastBanExpiryDate() const { return mLastBanExpiryDate.c_str(); }
    void SetLastBanExpiryDate(const char* date) { mLastBanExpiryDate = Text(date); }
    // The plug-in name waiting to be loaded by the main loop; "" none.
    const char* GetPendingPluginName() const { return mProgram.pendingPluginName.c_str(); }
    void SetPendingPluginName(const char* name) { mProgram.pendingPluginName = Text(name); }
    // The loaded plug-in's name as start-up copied it.
    const char* GetPluginNameText() const { return mProgram.pluginName.c_str(); }
    void SetPluginNameText(const char* name) { mProgram.pluginName = Text(name); }

    // ---- Display and layout ----

    int GetScreenWidth() const { return mDisplay.screenWidth; }
    void SetScreenWidth(int width) { mDisplay.screenWidth = width; }
    int GetScreenHeight() const { return mDisplay.screenHeight; }
    void SetScreenHeight(int height) { mDisplay.screenHeight = height; }
    int GetZoneListWidth() const { return mDisplay.zoneListWidth; }
    void SetZoneListWidth(int width) { mDisplay.zoneListWidth = width; }
    bool GetIsRightAreaCollapsed() const { return mDisplay.isRightAreaCollapsed; }
    void SetIsRightAreaCollapsed(bool on) { mDisplay.isRightAreaCollapsed = on; }
    bool GetIsTableControlsVisible() const { return mDisplay.isTableControlsVisible; }
    void SetIsTableControlsVisible(bool on) { mDisplay.isTableControlsVisible = on; }
    bool GetIsLogCommandsVisible() const { return mDisplay.isLogCommandsVisible; }
    void SetIsLogCommandsVisible(bool on) { mDisplay.isLogCommandsVisible = on; }
    bool GetIsToolTipsVisible() const { return mDisplay.isToolTipsVisible; }
    void SetIsToolTipsVisible(bool on) { mDisplay.isToolTipsVisible = on; }
    bool GetIsUsingInterfaceImages() const { return mDisplay.isUsingInterfaceImages; }
    void SetIsUsingInterfaceImages(bool on) { mDisplay.isUsingInterfaceImages = on; }
    bool GetIsVirgin() const { return mDisplay.isVirgin; }
    void SetIsVirgin(bool on) { mDisplay.isVirgin = on; }
    bool GetIsGridVisible() const { return mTable.isGridVisible; }
    void SetIsGridVisible(bool on) { mTable.isGridVisible = on; }
    bool GetIsFlippedPlaymat() const { return mTable.isFlippedPlaymat; }
    void SetIsFlippedPlaymat(bool on) { mTable.isFlippedPlaymat = on; }
    bool GetIsDrawCardsStanding() const { return mTable.isDrawCardsStanding; }
    int GetOpponentsCardsFaceYou() const { return mTable.opponentsCardsFaceYou; }
    void SetOpponentsCardsFaceYou(int on) { mTable.opponentsCardsFaceYou = on; }
    void SetIsDrawCardsStanding(bool on) { mTable.isDrawCardsStanding = on; }
    bool GetIsSideTextEnabled() const { return mTable.isSideTextEnabled; }
    void SetIsSideTextEnabled(bool on) { mTable.isSideTextEnabled = on; }
    bool GetIsMarksMeasured() const { return mTable.isMarksMeasured; }
    void SetIsMarksMeasured(bool on) { mTable.isMarksMeasured = on; }
    float GetScaleFactor() const { return mTable.scaleFactor; }
    void SetScaleFactor(float factor) { mTable.scaleFactor = factor; }
    float GetZoneSpacingBottom() const { return mTable.zoneSpacingBottom; }
    void SetZoneSpacingBottom(float spacing) { mTable.zoneSpacingBottom = spacing; }
    float GetZoneSpacingRight() const { return mTable.zoneSpacingRight; }
    void SetZoneSpacingRight(float spacing) { mTable.zoneSpacingRight = spacing; }
    int GetCardTextFont() const { return mTable.cardTextFont; }
    void SetCardTextFont(int kind) { mTable.cardTextFont = kind; }
    int GetTextFieldFont() const { return mDisplay.textFieldFont; }
    void SetTextFieldFont(int kind) { mDisplay.textFieldFont = kind; }
    int GetSpreadSheetFont() const { return mDisplay.spreadSheetFont; }
    void SetSpreadSheetFont(int kind) { mDisplay.spreadSheetFont = kind; }
    // Height of font kind 1 plus 1.
    int GetSmallFontLineHeight() const;
    // Height of the SPREADSHEETFONT (TEXTFIELDFONT) kind plus 1; kind 1 when the stored kind is
    // not a font kind.
    int GetSpreadSheetLineHeight() const;
    int GetTextFieldLineHeight() const;
    // The zone card size: set from an integer, read back truncated toward zero.
    int GetZoneCardWidth() const { return static_cast<int>(mZones.zoneCardWidth); }
    void SetZoneCardWidth(int width) { mZones.zoneCardWidth = static_cast<float>(width); }
    int GetZoneCardHeight() const { return static_cast<int>(mZones.zoneCardHeight); }
    void SetZoneCardHeight(int height) { mZones.zoneCardHeight = static_cast<float>(height); }
    // The grid size: stored truncated toward zero as an unsigned whole number.
    float GetGridSize() const { return static_cast<float>(mTable.gridSize); }
    void SetGridSize(float size);
    unsigned GetGridSizeMultiplier() const { return mTable.gridSize; }

    // ---- Card counters ----

    int GetCounterStyle() const { return mCounters.style; }
    void SetCounterStyle(int style) { mCounters.style = style; }
    int GetCounterImageSizeImagesOnly() const { return mCounters.imageSizeImagesOnly; }
    void SetCounterImageSizeImagesOnly(int percent) { mCounters.imageSizeImagesOnly = percent; }
    int GetCounterImageSizeTextOverImage() const { return mCounters.imageSizeTextOverImage; }
    void SetCounterImageSizeTextOverImage(int percent) { mCounters.imageSizeTextOverImage = percent; }
    // Style 0 sets the text-only font, style 2 the text-over-image font; other styles are ignored.
    void SetCounterFontForStyle(int style, int kind);
    // Style 0 gives the text-only font, every other style the text-over-image font.
    int GetCounterFontForStyle(int style) const;
    // The same for the current counter style.
    void SetCounterFont(int kind) { SetCounterFontForStyle(mCounters.style, kind); }
    int GetCounterFont() const { return GetCounterFontForStyle(mCounters.style); }
    // Style 1: images-only size / 100; any other style: text-over-image size / 100.
    float GetCounterImageScale() const;

    // ---- Drawing switches ----

    int GetItemDrawOption() const { return mItemDrawOption; }
    void SetItemDrawOption(int option) { mItemDrawOption = option; }
    int GetTableDrawFlag() const { return mTableDrawFlag; }
    void SetTableDrawFlag(int flag) { mTableDrawFlag = flag; }
    bool GetIsSpeakerHighlighted() const { return mProgram.isSpeakerHighlighted; }
    void SetIsSpeakerHighlighted(bool on) { mProgram.isSpeakerHighlighted = on; }
    int GetNumCardFunctionButtons() const { return mProgram.numCardFunctionButtons; }
    void SetNumCardFunctionButtons(int count) { mProgram.numCardFunctionButtons = count; }
    bool GetIsImagesThisFrame() const { return mProgram.isImagesThisFrame; }
    void SetIsImagesThisFrame(bool on) { mProgram.isImagesThisFrame = on; }
    bool GetIsTiledView() const { return mProgram.isTiledView; }
    void SetIsTiledView(bool on) { mProgram.isTiledView = on; }
    // Card indices of the tiled view, replaced as a whole each time the view is filled.
    std::vector<int>& GetTiledCards() { return mProgram.tiledCards; }
    bool GetIsScreenshotRequested() const { return mProgram.isScreenshotRequested; }
    void SetIsScreenshotRequested(bool on) { mProgram.isScreenshotRequested = on; }

    // ---- Program flow ----

    int GetCurrentScreen() const { return mProgram.currentScreen; }
    void SetCurrentScreen(int screen) { mProgram.currentScreen = screen; }
    int GetRightAreaTab() const { return mProgram.rightAreaTab; }
    void SetRightAreaTab(int tab) { mProgram.rightAreaTab = tab; }
    int GetSelectedSuperZone() const { return mProgram.selectedSuperZone; }
    void SetSelectedSuperZone(int zone) { mProgram.selectedSuperZone = zone; }
    bool GetIsPluginLoaded() const { return mProgram.isPluginLoaded; }
    void SetIsPluginLoaded(bool on) { mProgram.isPluginLoaded = on; }
    bool GetIsRunningCommandChain() const { return mProgram.isRunningCommandChain; }
    void SetIsRunningCommandChain(bool on) { mProgram.isRunningCommandChain = on; }
    bool GetIsPlayerNameApplyPending() const { return mProgram.isPlayerNameApplyPending; }
    void SetIsPlayerNameApplyPending(bool on) { mProgram.isPlayerNameApplyPending = on; }
    bool GetIsNoModifierWarningShown() const { return mProgram.isNoModifierWarningShown; }
    void SetIsNoModifierWarningShown(bool on) { mProgram.isNoModifierWarningShown = on; }
    // The developer switch ("/vorrel"); off by default.
    bool GetIsDeveloper() const { return mProgram.isDeveloper; }
    void SetIsDeveloper(bool on) { mProgram.isDeveloper = on; }
    // Printing of network messages to the debug file ("/netlog"); off by default.
    bool GetIsPrintingNetMessages() const { return mNetwork.isPrintingNetMessages; }
    void SetIsPrintingNetMessages(bool on) { mNetwork.isPrintingNetMessages = on; }

    // ---- Input ----

    bool GetIsShiftDown() const { return mInput.isShiftDown; }
    void SetIsShiftDown(bool on) { mInput.isShiftDown = on; }
    bool GetIsControlDown() const { return mInput.isControlDown; }
    void SetIsControlDown(bool on) { mInput.isControlDown = on; }
    bool GetIsAltDown() const { return mInput.isAltDown; }
    void SetIsAltDown(bool on) { mInput.isAltDown = on; }
    bool GetIsMetaDown() const { return mInput.isMetaDown; }
    void SetIsMetaDown(bool on) { mInput.isMetaDown = on; }
    bool GetIsTabDown() const { return mInput.isTabDown; }
    void SetIsTabDown(bool on) { mInput.isTabDown = on; }
    bool GetShiftModifier() const { return mInput.shiftModifier; }
    void SetShiftModifier(bool on) { mInput.shiftModifier = on; }
    bool GetControlModifier() const { return mInput.controlModifier; }
    void SetControlModifier(bool on) { mInput.controlModifier = on; }
    bool GetAltModifier() const { return mInput.altModifier; }
    void SetAltModifier(bool on) { mInput.altModifier = on; }
    // The open-list state: a menu or list of the window tree was open at the last button event.
    bool GetIsMouseDown() const { return mInput.isMouseDown; }
    void SetIsMouseDown(bool on) { mInput.isMouseDown = on; }
    // Reveal window index (0 to 9) is being moved by its title box; false out of range.
    bool GetIsMouseButtonDown(int index) const;
    void SetIsMouseButtonDown(int index, bool on);

    // ---- Drag, drop and table tools ----

    int GetDragKind() const { return mDrag.dragKind; }
    void SetDragKind(int kind) { mDrag.dragKind = kind; }
    int GetDragItem() const { return mDrag.dragItem; }
    void SetDragItem(int item) { mDrag.dragItem = item; }
    // The same two values named by what they hold: the owner code and the zone.
    int GetDragOwnerId() const { return mDrag.dragKind; }
    void SetDragOwnerId(int ownerId) { mDrag.dragKind = ownerId; }
    int GetDragZone() const { return mDrag.dragItem; }
    void SetDragZone(int zone) { mDrag.dragItem = zone; }
    int GetDropTargetKind() const { return mDrag.dropTargetKind; }
    void SetDropTargetKind(int kind) { mDrag.dropTargetKind = kind; }
    int GetDropTargetOwnerId() const { return mDrag.dropTargetOwnerId; }
    void SetDropTargetOwnerId(int ownerId) { mDrag.dropTargetOwnerId = ownerId; }
    int GetDropTargetZone() const { return mDrag.dropTargetZone; }
    void SetDropTargetZone(int zone) { mDrag.dropTargetZone = zone; }
    int GetDropOwnerId() const { return mDrag.dropTargetOwnerId; }
    void SetDropOwnerId(int ownerId) { mDrag.dropTargetOwnerId = ownerId; }
    int GetDropZone() const { return mDrag.dropTargetZone; }
    void SetDropZone(int zone) { mDrag.dropTargetZone = zone; }
    int GetDropPosition() const { return mDrag.dropPosition; }
    void SetDropPosition(int position) { mDrag.dropPosition = position; }
    int GetTableToolMode() const { return mDrag.tableToolMode; }
    void SetTableToolMode(int mode) { mDrag.tableToolMode = mode; }
    int GetTableTargetIndex() const { return mDrag.tableTargetIndex; }
    void SetTableTargetIndex(int index) { mDrag.tableTargetIndex = index; }
    // Source position of carried card index (0 to 999); -1 out of range, where setting does nothing.
    int GetCardIdTableEntry(int index) const;
    void SetCardIdTableEntry(int index, int value);
    int GetPickUpPosition(int index) const { return GetCardIdTableEntry(index); }
    void SetPickUpPosition(int index, int position) { SetCardIdTableEntry(index, position); }

    // ---- Zone panes, zone menus and card view ----

    int GetZoneListOwnerId() const { return mZones.listOwnerId; }
    void SetZoneListOwnerId(int id) { mZones.listOwnerId = id; }
    int GetZoneListZone() const { return mZones.listZone; }
    void SetZoneListZone(int zone) { mZones.listZone = zone; }
    int GetZoneListSharedZone() const { return mZones.listSharedZone; }
    void SetZoneListSharedZone(int zone) { mZones.listSharedZone = zone; }
    int GetZoneListSelectedOwnerId() const { return mZones.selectedOwnerId; }
    void SetZoneListSelectedOwnerId(int id) { mZones.selectedOwnerId = id; }
    int GetZoneListSelectedZone() const { return mZones.selectedZone; }
    void SetZoneListSelectedZone(int zone) { mZones.selectedZone = zone; }
    int GetZoneListSelectedSharedZone() const { return mZones.selectedSharedZone; }
    void SetZoneListSelectedSharedZone(int zone) { mZones.selectedSharedZone = zone; }
    // The zone menu's context: which viewer (or zone tab) opened it, the clicked owner and zone.
    int GetZoneMenuViewer() const { return mZones.menuViewer; }
    void SetZoneMenuViewer(int viewer) { mZones.menuViewer = viewer; }
    int GetZoneMenuOwnerId() const { return mZones.menuOwnerId; }
    void SetZoneMenuOwnerId(int id) { mZones.menuOwnerId = id; }
    int GetZoneMenuZone() const { return mZones.menuZone; }
    void SetZoneMenuZone(int zone) { mZones.menuZone = zone; }
    int GetMenuContextKind() const { return mZones.menuViewer; }
    void SetMenuContextKind(int kind) { mZones.menuViewer = kind; }
    void SetMenuContextView(int viewer) { mZones.menuViewer = viewer; }
    void SetMenuContextOwnerId(int id) { mZones.menuOwnerId = id; }
    void SetMenuContextZone(int zone) { mZones.menuZone = zone; }
    int GetClickedZoneOwner() const { return mZones.menuOwnerId; }
    void SetClickedZoneOwner(int id) { mZones.menuOwnerId = id; }
    int GetClickedZoneIndex() const { return mZones.menuZone; }
    void SetClickedZoneIndex(int zone) { mZones.menuZone = zone; }
    int GetPlayerZoneRevealToMenu() const { return mZones.playerZoneRevealToMenu; }
    void SetPlayerZoneRevealToMenu(int menu) { mZones.playerZoneRevealToMenu = menu; }
    int GetSharedZoneRevealToMenu() const { return mZones.sharedZoneRevealToMenu; }
    void SetSharedZoneRevealToMenu(int menu) { mZones.sharedZoneRevealToMenu = menu; }
    int GetPreviewCardIndex() const { return mZones.previewCardIndex; }
    void SetPreviewCardIndex(int index) { mZones.previewCardIndex = index; }
    int GetPreviewCardSource() const { return mZones.previewCardSource; }
    void SetPreviewCardSource(int source) { mZones.previewCardSource = source; }
    int GetLastDrawnCardOwnerId() const { return mZones.lastDrawnCardOwnerId; }
    void SetLastDrawnCardOwnerId(int id) { mZones.lastDrawnCardOwnerId = id; }
    int GetLastDrawnCardId() const { return mZones.lastDrawnCardId; }
    void SetLastDrawnCardId(int id) { mZones.lastDrawnCardId = id; }

    // ---- Network, lobby and sound ----

    int GetProxyTestResultType() const { return mNetworkSettings.proxyTestResultType; }
    void SetProxyTestResultType(int type) { mNetworkSettings.proxyTestResultType = type; }
    bool GetIsProxyTestOverride() const { return mNetworkSettings.isProxyTestOverride; }
    void SetIsProxyTestOverride(bool on) { mNetworkSettings.isProxyTestOverride = on; }
    int GetLastProxyTestTime() const { return mNetwork.lastProxyTestTime; }
    void SetLastProxyTestTime(int seconds) { mNetwork.lastProxyTestTime = seconds; }
    bool GetIsJoiningAsSpectator() const { return mNetwork.isJoiningAsSpectator; }
    void SetIsJoiningAsSpectator(bool on) { mNetwork.isJoiningAsSpectator = on; }
    bool GetIsAllowingSpectators() const { return mNetworkSettings.isAllowingSpectators; }
    void SetIsAllowingSpectators(bool on) { mNetworkSettings.isAllowingSpectators = on; }
    bool GetIsAllowingFileTransfer() const { return mNetworkSettings.isAllowingFileTransfer; }
    void SetIsAllowingFileTransfer(bool on) { mNetworkSettings.isAllowingFileTransfer = on; }
    bool GetIsUpdatePluginFinder() const { return mNetworkSettings.isUpdatePluginFinder; }
    void SetIsUpdatePluginFinder(bool on) { mNetworkSettings.isUpdatePluginFinder = on; }
    bool GetIsUpdatePluginVersion() const { return mNetworkSettings.isUpdatePluginVersion; }
    void SetIsUpdatePluginVersion(bool on) { mNetworkSettings.isUpdatePluginVersion = on; }
    bool GetIsAdvancedServer() const { return mNetworkSettings.isAdvancedServer; }
    void SetIsAdvancedServer(bool on) { mNetworkSettings.isAdvancedServer = on; }
    bool GetIsRunningBots() const { return mNetwork.isRunningBots; }
    void SetIsRunningBots(bool on) { mNetwork.isRunningBots = on; }
    bool GetIsCardSound() const { return mSoundSettings.isCardSound; }
    void SetIsCardSound(bool on) { mSoundSettings.isCardSound = on; }
    bool GetIsCardTextToSpeech() const { return mSoundSettings.isCardTextToSpeech; }
    void SetIsCardTextToSpeech(bool on) { mSoundSettings.isCardTextToSpeech = on; }
    bool GetIsPlayingReceivedCardSounds() const { return mProgram.isPlayingReceivedCardSounds; }
    void SetIsPlayingReceivedCardSounds(bool on) { mProgram.isPlayingReceivedCardSounds = on; }
    // ISSPEECHENABLED is held inverted.
    void SetIsSpeechDisabled(bool on) { mSoundSettings.isSpeechDisabled = on; }
    // The path of the sound file started last through PlaySoundFile; "" none.
    const char* GetLastPlayedSound() const { return mProgram.lastPlayedSound.c_str(); }
    void SetLastPlayedSound(const char* path) { mProgram.lastPlayedSound = Text(path); }

    // ---- Time stamps ----

    int GetToolTipTime() const { return mTime.toolTipTime; }
    void SetToolTipTime(int ticks) { mTime.toolTipTime = ticks; }
    int GetToolTipShownTime() const { return mTime.toolTipShownTime; }
    void SetToolTipShownTime(int ticks) { mTime.toolTipShownTime = ticks; }
    bool GetIsCardHovering() const { return mTime.isCardHovering; }
    void SetIsCardHovering(bool on) { mTime.isCardHovering = on; }
    int GetLastDrawTime() const { return mTime.lastDrawTime; }
    void SetLastDrawTime(int ticks) { mTime.lastDrawTime = ticks; }

    // ---- Text tables: out of range a setter does nothing, a getter gives "", a length 0 ----

    const char* GetCannedMessage(int i) const { return mCannedMessages.Get(i); }
    void SetCannedMessage(int i, const char* text) { mCannedMessages.Set(i, text); }
    int GetCannedMessageLength(int i) const { return mCannedMessages.GetLength(i); }
    const char* GetDefaultCannedMessage(int i) const { return mDefaultCannedMessages.Get(i); }
    void SetDefaultCannedMessage(int i, const char* text) { mDefaultCannedMessages.Set(i, text); }
    int GetDefaultCannedMessageLength(int i) const { return mDefaultCannedMessages.GetLength(i); }
    const char* GetRecentSkin(int i) const { return mRecentSkins.Get(i); }
    void SetRecentSkin(int i, const char* text) { mRecentSkins.Set(i, text); }
    const char* GetRecentTableBackground(int i) const { return mRecentTableBackgrounds.Get(i); }
    void SetRecentTableBackground(int i, const char* text) { mRecentTableBackgrounds.Set(i, text); }
    const char* GetRecentZoneBackground(int i) const { return mRecentZoneBackgrounds.Get(i); }
    void SetRecentZoneBackground(int i, const char* text) { mRecentZoneBackgrounds.Set(i, text); }
    const char* GetRecentUpdateList(int i) const { return mRecentUpdateLists.Get(i); }
    void SetRecentUpdateList(int i, const char* text) { mRecentUpdateLists.Set(i, text); }
    int GetRecentUpdateListLength(int i) const { return mRecentUpdateLists.GetLength(i); }
    const char* GetRecentPluginList(int i) const { return mRecentPluginLists.Get(i); }
    void SetRecentPluginList(int i, const char* text) { mRecentPluginLists.Set(i, text); }
    const char* GetRecentPluginListEntry(int i) const { return GetRecentPluginList(i); }
    const char* GetRecentPluginName(int i) const { return mRecentPluginNames.Get(i); }
    void SetRecentPluginName(int i, const char* text) { mRecentPluginNames.Set(i, text); }
    const char* GetRecentDeckName(int i) const { return mRecentDecks.Get(i); }
    void SetRecentDeckName(int i, const char* text) { mRecentDecks.Set(i, text); }
    const char* GetRecentCardPoolName(int i) const { return mRecentCardPools.Get(i); }
    void SetRecentCardPoolName(int i, const char* text) { mRecentCardPools.Set(i, text); }
    const char* GetRecentIP(int i) const { return mRecentIPs.Get(i); }
    void SetRecentIP(int i, const char* text) { mRecentIPs.Set(i, text); }
    const char* GetRecentServerIP(int i) const { return mRecentServerIPs.Get(i); }
    void SetRecentServerIP(int i, const char* text) { mRecentServerIPs.Set(i, text); }
    int GetRecentServerIPLength(int i) const { return mRecentServerIPs.GetLength(i); }
    const char* GetFilterOperatorName(int i) const { return mFilterOperatorNames.Get(i); }
    void SetFilterOperatorName(int i, const char* text) { mFilterOperatorNames.Set(i, text); }

    // Counts of the recent lists that have accessors of their own.
    int GetNumRecentSkins() const { return mRecentSkins.GetCount(); }
    void SetNumRecentSkins(int count) { mRecentSkins.SetCount(count); }
    int GetNumRecentTableBackgrounds() const { return mRecentTableBackgrounds.GetCount(); }
    void SetNumRecentTableBackgrounds(int count) { mRecentTableBackgrounds.SetCount(count); }
    int GetNumRecentZoneBackgrounds() const { return mRecentZoneBackgrounds.GetCount(); }
    void SetNumRecentZoneBackgrounds(int count) { mRecentZoneBackgrounds.SetCount(count); }

    // The lists themselves, with their counts, for the preferences reader and writer.
    RecentList& GetCannedMessages() { return mCannedMessages; }
    RecentList& GetDefaultCannedMessages() { return mDefaultCannedMessages; }
    RecentList& GetRecentSkins() { return mRecentSkins; }
    RecentList& GetRecentTableBackgrounds() { return mRecentTableBackgrounds; }
    RecentList& GetRecentZoneBackgrounds() { return mRecentZoneBackgrounds; }
    RecentList& GetRecentUpdateLists() { return mRecentUpdateLists; }
    RecentList& GetRecentPluginLists() { return mRecentPluginLists; }
    RecentList& GetRecentPluginNames() { return mRecentPluginNames; }
    RecentList& GetRecentDecks() { return mRecentDecks; }
    RecentList& GetRecentCardPools() { return mRecentCardPools; }
    RecentList& GetRecentIPs() { return mRecentIPs; }
    RecentList& GetRecentServerIPs() { return mRecentServerIPs; }
    RecentList& GetFilterOperatorNames() { return mFilterOperatorNames; }

    // Puts text at the front of the recent plug-in names (see RecentList::AddToFront); returns
    // the new count.
    int AddRecentPluginName(const char* text);
    // The same for the recent direct-game and lobby server addresses; 0 and no change when
    // IsServerAddressText refuses the text.
    int AddRecentIP(const char* text);
    int AddRecentServerIP(const char* text);

    // Default canned messages: writes the built-in text of every slot when overwrite is set,
    // else only of the empty slots.
    void SetDefaultCannedMessages(bool overwrite);
    void SetDefaultCannedMessages() { SetDefaultCannedMessages(false); }
    void SetBuiltInDefaultCannedMessages(bool overwrite) { SetDefaultCannedMessages(overwrite); }
    void FillEmptyDefaultCannedMessages() { SetDefaultCannedMessages(false); }

    // ---- Key bindings: 23 main-menu, 20 general, 20 card function and 20 canned message slots ----

    // Copy record into the slot; nothing out of range.
    void SetMainMenuKeyBinding(int index, const SDL_KeyboardEvent& record) { mMainMenuBindings.Set(index, record); }
    void SetGeneralFunctionKeyBinding(int index, const SDL_KeyboardEvent& record)
    {
        mGeneralBindings.Set(index, record);
    }
    void SetCardFunctionKeyBinding(int index, const SDL_KeyboardEvent& record) { mCardBindings.Set(index, record); }
    void SetCannedMessageKeyBinding(int index, const SDL_KeyboardEvent& record) { mCannedBindings.Set(index, record); }
    // Copy the slot into record; out of range record is left as it was.
    void GetMainMenuKeyBinding(int index, SDL_KeyboardEvent& record) const { mMainMenuBindings.Get(index, record); }
    void GetGeneralFunctionKeyBinding(int index, SDL_KeyboardEvent& record) const
    {
        mGeneralBindings.Get(index, record);
    }
    void GetCardFunctionKeyBinding(int index, SDL_KeyboardEvent& record) const { mCardBindings.Get(index, record); }
    void GetCannedMessageKeyBinding(int index, SDL_KeyboardEvent& record) const { mCannedBindings.Get(index, record); }
    // Every slot of the four tables cleared.
    void ClearKeyBindings();
    // The four tables, for the searches across them.
    const KeyBindingTable& GetMainMenuKeyBindings() const { return mMainMenuBindings; }
    const KeyBindingTable& GetGeneralFunctionKeyBindings() const { return mGeneralBindings; }
    const KeyBindingTable& GetCardFunctionKeyBindings() const { return mCardBindings; }
    const KeyBindingTable& GetCannedMessageKeyBindings() const { return mCannedBindings; }

private:
    static std::string Text(const char* text) { return text != nullptr ? text : ""; }
    // Sets the plain settings and run-time values and empties the tables.
    void ResetValues();

    std::string mWanIpText;
    std::string mToolTipText;
    RecentList mCannedMessages{kNumCannedMessages};
    RecentList mDefaultCannedMessages{kNumCannedMessages};
    RecentList mRecentSkins{kNumRecentSkins};
    RecentList mRecentTableBackgrounds{kNumRecentBackgrounds};
    RecentList mRecentZoneBackgrounds{kNumRecentBackgrounds};
    RecentList mRecentUpdateLists{kNumRecentUpdateLists};
    RecentList mRecentPluginLists{kNumRecentPluginLists};
    RecentList mRecentPluginNames{kNumRecentPluginNames};
    RecentList mRecentDecks{kNumRecentDecks};
    RecentList mRecentCardPools{kNumRecentCardPools};
    RecentList mRecentIPs{kNumRecentIPs};
    RecentList mRecentServerIPs{kNumRecentServerIPs};
    RecentList mFilterOperatorNames{kNumFilterOperators};
    std::string mCardPoolName;
    std::string mDeckFileName;
    std::string mLastBanExpiryDate;
    std::string mTableHoverText;
    std::string mJoinPassword;
    std::string mSkinName;
    std::string mLoadedSkinImageName;
    std::string mLastPluginFinderUpdate;
    std::string mUpdateURL;

    StateObjects mObjects;

    // Tables.
    KeyBindingTable mMainMenuBindings{kNumMainMenuBindings};
    KeyBindingTable mGeneralBindings{kNumGeneralFunctionBindings};
    KeyBindingTable mCardBindings{kNumCardFunctionBindings};
    KeyBindingTable mCannedBindings{kNumCannedMessageBindings};
    int mCardIdTable[kNumCardIds] = {};

    // Settings and run-time values.
    DisplaySettings mDisplay;
    TableSettings mTable;
    CounterSettings mCounters;
    DeckListSettings mDeckList;
    SoundSettings mSoundSettings;
    NetworkSettings mNetworkSettings;
    ProgramState mProgram;
    TimeState mTime;
    InputState mInput;
    DragState mDrag;
    ZonePaneState mZones;
    NetworkState mNetwork;
    PopupState mPopups;
    RevealState mReveal;
    int mItemDrawOption = 0;
    int mTableDrawFlag = 0;
};

// The program's one state object; main creates it before anything else and never destroys it.
extern StateClass* gState;

// Shows card in the card viewer, recording where the request came from (the ShowCardInViewer
// hook).
void ShowCardPreviewFrom(int card, int source);
// ShowCardPreviewFrom with source 0.
void ShowCardPreview(int card);
