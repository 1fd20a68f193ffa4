// The state object's life cycle: making, resetting, replacing and freeing the objects it owns.
// It needs every owned class complete, which only the program's wiring may name.
#include "core/State.h"

#include "deck/Deck.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "net/PlayerEntry.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "plugin/PluginFinderRecord.h"
#include "server/Client.h"
#include "server/Server.h"
#include "server/ServerListRecord.h"
#include "ui/ChatRecord.h"
#include "ui/Color.h"
#include "ui/FontMetrics.h"
#include "ui/ImageGenericRecord.h"
#include "ui/MenuPopRecord.h"
#include "ui/Sound.h"

StateClass::StateClass()
    : mLocalPlayer(std::make_unique<PlayerClass>()), mLocalClient(std::make_unique<ClientClass>()),
      mGame(std::make_unique<GameClass>()), mServer(std::make_unique<ServerClass>()),
      mGridColor(std::make_unique<ColorClass>()), mPluginFinder(std::make_unique<PluginFinderRecordClass>()),
      mDeck(std::make_unique<DeckClass>()), mSelectedItems(std::make_unique<ItemRecordClass>()),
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
