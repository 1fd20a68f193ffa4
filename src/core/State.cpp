// The state object: construction, defaults, the heap objects and the accessors with a rule.
#include "core/State.h"

#include "commands/ChatRecord.h"
#include "core/Edition.h"
#include "core/FontKinds.h"
#include "core/LoopClock.h"
#include "core/NumberText.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "screens/CardViewer.h"
#include "server/Client.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"
#include "ui/Color.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"

#include <algorithm>
#include <climits>
#include <iterator>

StateClass* gState = nullptr;

namespace {

const char* const kFilterOperatorNames[] = {
    "contains", "doesn't contain", "begins with", "is", "is not", "is >", "is <",
};

const char* const kDefaultCannedMessages[StateClass::kNumCannedMessages] = {
    "(PoP?) Pass or Play?", "Pass.", "Proceed.", "Thinking...", "Hold on...",
    "(EoT) At end of turn...", "Attack!", "In response...", "Mulligan.", "Your turn...",
    "Done.", "Yay!", "shucks", "/roll", "/clear",
    "/draw7", "/rolld20", "/draw6", "/draw8", "Good game.",
};

const char* const kEarlierDefaultCannedMessages[StateClass::kNumCannedMessages] = {
    "Pass.", "Proceed.", "Thinking...", "Hold on...", "At the end of your turn...",
    "(PoP?) Pass or Play?", "Attack!", "In response...", "Mulligan.", "Your turn...",
    "I am done.", "SMB", "Present them.", "/ping", "/clear",
    "/draw7", "/rolld20", "/draw6", "/draw8", "Good game.",
};

// The built-in default canned messages of this edition.
const char* const* BuiltInCannedMessages()
{
    return kEarlierBuild ? kEarlierDefaultCannedMessages : kDefaultCannedMessages;
}

}  // namespace

StateClass::StateClass()
    : mLocalPlayer(std::make_unique<PlayerClass>()),
      mLocalClient(std::make_unique<ClientClass>()),
      mGame(std::make_unique<GameClass>()),
      mServer(std::make_unique<ServerClass>()),
      mGridColor(std::make_unique<ColorClass>()),
      mPluginFinder(std::make_unique<PluginFinderRecordClass>()),
      mDeck(std::make_unique<DeckClass>()),
      mSelectedItems(std::make_unique<ItemRecordClass>()),
      mServerList(std::make_unique<ServerListRecordClass>())
{
    SetDefaults();
}

StateClass::~StateClass()
{
    delete mPopupMenus;
    delete mChatSounds;
    delete mFonts;
    delete mDownloadQueue;
    delete mGeneralImages;
    delete mAvatarImages;
    delete mPlugin;
    delete mSound;
}

void StateClass::SetDefaults()
{
    mNetwork.isRunningBots = true;
    mZones.lastDrawnCardOwnerId = -1;
    mZones.lastDrawnCardId = -1;
    ClearKeyBindings();
    mTime.toolTipTime = 0;
    mTime.toolTipShownTime = 0;
    mToolTipText.clear();
    mGridColor->SetFromHexString("666666");
    mTable.gridSize = 1;
    ResetWindowPointers();
    CreatePluginObjects();
    ResetValues();
}

void StateClass::ResetValues()
{
    mWanIpText.clear();
    mCardPoolName.clear();
    mLastBanExpiryDate.clear();
    mTableHoverText.clear();
    mJoinPassword.clear();
    mSkinName.clear();
    mLoadedSkinImageName.clear();
    mLastPluginFinderUpdate.clear();
    mUpdateURL.clear();

    // The groups keep their defaults as member initialisers; the grid colour and size set above
    // stay as they are.
    const unsigned gridSize = mTable.gridSize;
    mDisplay = DisplaySettings{};
    mTable = TableSettings{};
    mTable.gridSize = gridSize;
    mCounters = CounterSettings{};
    mDeckList = DeckListSettings{};
    mSoundSettings = SoundSettings{};
    mNetworkSettings = NetworkSettings{};
    mProgram = ProgramState{};
    mTime = TimeState{};
    mInput = InputState{};
    mDrag = DragState{};
    mZones = ZonePaneState{};
    mNetwork = NetworkState{};
    mPopups = PopupState{};
    mReveal = RevealState{};
    mItemDrawOption = 0;
    mTableDrawFlag = 0;
    std::fill(std::begin(mCardIdTable), std::end(mCardIdTable), 0);

    mCannedMessages.Clear();
    mDefaultCannedMessages.Clear();
    for (RecentList* list : {&mRecentSkins, &mRecentTableBackgrounds, &mRecentZoneBackgrounds,
                             &mRecentUpdateLists, &mRecentPluginLists, &mRecentPluginNames,
                             &mRecentDecks, &mRecentCardPools, &mRecentIPs, &mRecentServerIPs})
        list->Clear();
    mFilterOperatorNames.Clear();
    const int numOperators = static_cast<int>(std::size(kFilterOperatorNames));
    for (int i = 0; i < numOperators; ++i)
        mFilterOperatorNames.Set(i, kFilterOperatorNames[i]);
    mFilterOperatorNames.SetCount(numOperators);
    if (kEarlierBuild)
        SetDefaultCannedMessages(true);

    mDeckFileName = "unnamed";
    mTable.zoomFactor = 1.0f;
    mTable.quickZoom = 400.0f;
    mTable.panX = 0.0f;
    mTable.panY = 0.0f;
    mTable.angle = 40.0f;
}

void StateClass::CreatePluginObjects()
{
    delete mSound;
    mSound = nullptr;
    delete mPlugin;
    mPlugin = nullptr;
    delete mAvatarImages;
    mAvatarImages = nullptr;
    delete mGeneralImages;
    mGeneralImages = nullptr;
    delete mFonts;
    mFonts = nullptr;
    delete mChatSounds;
    mChatSounds = nullptr;
    delete mPopupMenus;
    mPopupMenus = nullptr;

    mSound = new Sound();
    mPlugin = new PluginClass();
    mAvatarImages = new ImageGenericRecordClass();
    mGeneralImages = new ImageGenericRecordClass();
    // Made once: a download worker may still be ending when the plug-in objects are made again.
    if (mDownloadQueue == nullptr)
        mDownloadQueue = new DownloadFileRecordClass();
    else
        mDownloadQueue->Clear();
    mFonts = new FontClass();
    mChatSounds = new ChatRecordClass();
    mPopupMenus = new MenuPopRecordClass();
}

void StateClass::ResetWindowPointers()
{
    mWidgets = StateWidgets{};
}

void StateClass::ReplacePlugin(PluginClass* plugin)
{
    if (plugin == mPlugin)
        return;
    delete mPlugin;
    mPlugin = plugin;
}

void StateClass::ReplacePopupMenus(MenuPopRecordClass* menus)
{
    if (menus == mPopupMenus)
        return;
    delete mPopupMenus;
    mPopupMenus = menus;
}

void StateClass::CopyLocalPlayerEntry(PlayerClass& entry) const
{
    entry.CopyFrom(*mLocalPlayer);
    const ClientClass& client = *mLocalClient;
    entry.SetName(client.GetName());
    entry.SetAvatarName(client.GetAvatar());
    entry.SetPluginName(client.GetPluginName());
    entry.SetVersion(client.GetVersion());
    entry.SetWanIp(client.GetWanIp());
    entry.SetLanIp(client.GetLanIp());
    entry.SetId(client.GetId());
    entry.SetAccountType(client.GetAccountType());
    entry.SetColor(client.GetColor());
    const int numStats = std::min(mPlugin->GetNumPlayerStats(), PlayerClass::kMaxStats);
    for (int stat = 0; stat < numStats; ++stat)
        entry.SetStat(stat, mPlugin->GetPlayerStatInitialValue(stat));
}

// ---- Accessors with a rule ----

void StateClass::SetToolTipText(const char* text)
{
    if (!mDisplay.isToolTipsVisible)
        return;
    if (mInput.mouseX > 0 && mInput.mouseY > 0)
    {
        const std::string newText = Text(text);
        if (!newText.empty() && newText != mToolTipText)
            mTime.toolTipTime = static_cast<int>(GetLoopClock().GetTicks());
        mToolTipText = newText;
    }
    else
    {
        mToolTipText.clear();
    }
}

int StateClass::GetSmallFontLineHeight() const
{
    return GetFontHeight(1) + 1;
}

int StateClass::GetSpreadSheetLineHeight() const
{
    const int kind = IsValidFontKind(mDisplay.spreadSheetFont) ? mDisplay.spreadSheetFont : 1;
    return GetFontHeight(kind) + 1;
}

int StateClass::GetTextFieldLineHeight() const
{
    const int kind = IsValidFontKind(mDisplay.textFieldFont) ? mDisplay.textFieldFont : 1;
    return GetFontHeight(kind) + 1;
}

void StateClass::SetGridSize(float size)
{
    // Truncated toward zero; a negative or unreadable size is 0 and a huge one the largest.
    if (!(size > 0.0f))
        mTable.gridSize = 0;
    else if (size >= static_cast<float>(UINT_MAX))
        mTable.gridSize = UINT_MAX;
    else
        mTable.gridSize = static_cast<unsigned>(size);
}

void StateClass::SetCounterFontForStyle(int style, int kind)
{
    if (style == 0)
        mCounters.fontTextOnly = kind;
    else if (style == 2)
        mCounters.fontTextOverImage = kind;
}

int StateClass::GetCounterFontForStyle(int style) const
{
    return style == 0 ? mCounters.fontTextOnly : mCounters.fontTextOverImage;
}

float StateClass::GetCounterImageScale() const
{
    const int percent = mCounters.style == 1 ? mCounters.imageSizeImagesOnly : mCounters.imageSizeTextOverImage;
    return static_cast<float>(percent) / 100.0f;
}

bool StateClass::GetIsMouseButtonDown(int index) const
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(kNumRevealWindows) && mReveal.isMoving[index];
}

void StateClass::SetIsMouseButtonDown(int index, bool on)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(kNumRevealWindows))
        mReveal.isMoving[index] = on;
}

int StateClass::GetNumSelectedItems() const
{
    return mSelectedItems->GetNumEntries();
}

int StateClass::GetCardIdTableEntry(int index) const
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(kNumCardIds) ? mCardIdTable[index] : -1;
}

void StateClass::SetCardIdTableEntry(int index, int value)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(kNumCardIds))
        mCardIdTable[index] = value;
}

// ---- Recent lists and canned messages ----

int StateClass::AddRecentPluginName(const char* text)
{
    return mRecentPluginNames.AddToFront(text);
}

int StateClass::AddRecentIP(const char* text)
{
    if (text == nullptr || !IsServerAddressText(text))
        return 0;
    return mRecentIPs.AddToFront(text);
}

int StateClass::AddRecentServerIP(const char* text)
{
    if (text == nullptr || !IsServerAddressText(text))
        return 0;
    return mRecentServerIPs.AddToFront(text);
}

void StateClass::SetDefaultCannedMessages(bool overwrite)
{
    const char* const* texts = BuiltInCannedMessages();
    for (int i = 0; i < kNumCannedMessages; ++i)
    {
        if (overwrite || mDefaultCannedMessages.GetLength(i) == 0)
            mDefaultCannedMessages.Set(i, texts[i]);
    }
}

void ShowCardPreviewFrom(int card, int source)
{
    ShowCardInViewer(card, source);
}

void ShowCardPreview(int card)
{
    ShowCardPreviewFrom(card, 0);
}
