// The state object: the one StateClass that owns the program's long-lived objects and settings.
#include "core/State.h"

#include "game/Game.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "server/Server.h"

StateClass* gState = nullptr;

StateClass::StateClass()
    : mGame(std::make_unique<GameClass>()), mServer(std::make_unique<ServerClass>())
{
    SetDefaults();
}

StateClass::~StateClass()
{
    delete mDownloadQueue;
    delete mPlugin;
}

void StateClass::SetDefaults()
{
    CreatePluginObjects();
    mWanIpText.clear();
    mIsDeveloper = false;
    mIsPrintingNetMessages = false;
}

void StateClass::CreatePluginObjects()
{
    delete mPlugin;
    mPlugin = nullptr;
    delete mDownloadQueue;
    mDownloadQueue = nullptr;
    mPlugin = new PluginClass();
    mDownloadQueue = new DownloadFileRecordClass();
}
