// The state object: the one StateClass that owns the program's long-lived objects and settings.
// Holds so far the members that the network layer reads and writes; the rest join it as their
// subsystems arrive.
#pragma once

#include <memory>
#include <string>

class DownloadFileRecordClass;
class GameClass;
class PluginClass;
class ServerClass;

class StateClass
{
public:
    // Builds the embedded objects, then sets every default (SetDefaults).
    StateClass();
    ~StateClass();
    StateClass(const StateClass&) = delete;
    StateClass& operator=(const StateClass&) = delete;

    // Sets every member to its default and creates the heap objects anew (CreatePluginObjects).
    void SetDefaults();
    // Replaces the heap-owned objects by new ones: the plug-in and the download queue.
    void CreatePluginObjects();

    // The running game.
    GameClass& GetGame() { return *mGame; }
    // The lobby state with its connections and lists.
    ServerClass& GetServer() { return *mServer; }
    // The plug-in object; never null after construction.
    PluginClass* GetPlugin() { return mPlugin; }
    // The queue of HTTP downloads; never null after construction.
    DownloadFileRecordClass* GetDownloadQueue() { return mDownloadQueue; }

    // The local user's WAN address text, "" until known.
    const char* GetWanIpText() const { return mWanIpText.c_str(); }
    void SetWanIpText(const char* text) { mWanIpText = text != nullptr ? text : ""; }

    // The developer switch ("/vorrel"); off by default.
    bool GetIsDeveloper() const { return mIsDeveloper; }
    void SetIsDeveloper(bool on) { mIsDeveloper = on; }
    // Printing of network messages to the debug file ("/netlog"); off by default.
    bool GetIsPrintingNetMessages() const { return mIsPrintingNetMessages; }
    void SetIsPrintingNetMessages(bool on) { mIsPrintingNetMessages = on; }

private:
    std::string mWanIpText;
    std::unique_ptr<GameClass> mGame;
    std::unique_ptr<ServerClass> mServer;
    PluginClass* mPlugin = nullptr;
    DownloadFileRecordClass* mDownloadQueue = nullptr;
    bool mIsDeveloper = false;
    bool mIsPrintingNetMessages = false;
};

// The program's one state object; main creates it before anything else and never destroys it.
extern StateClass* gState;
