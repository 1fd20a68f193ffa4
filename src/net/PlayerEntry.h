// The player entry: one person in a game (identity, addresses, ids, colour, statistics, flags)
// and its text form, which travels in join requests, player lists and player updates.
#pragma once

#include "core/PayloadLines.h"
#include "net/PeerAddress.h"

#include <functional>
#include <string>

// One player entry, copied by value. The seat is not a field: the game's seat table holds it, and
// the game answers for the entry's seat and zones (game/PlayerGame.h). What reads the plug-in's
// number of statistics is in PlayerPluginStats.cpp.
class PlayerClass
{
public:
    static constexpr int kMaxStats = 10;
    // Lines of the text form: name, avatar, plug-in, version, WAN and LAN address, id, port,
    // account type, colour, hidden and spectator flags (not in tavvikard-2011), statistics.
    static constexpr int kNumTextLines = 13;
    // Lines of the text form this build reads and writes.
    static int NumTextLines();

    PlayerClass() = default;

    bool operator==(const PlayerClass&) const = default;

    // ---- Identity and addresses ----
    const char* GetName() const { return mName.c_str(); }
    void SetName(const std::string& name) { mName = name; }
    const char* GetAvatar() const { return mAvatarName.c_str(); }
    void SetAvatarName(const std::string& name) { mAvatarName = name; }
    // Copies the avatar name into buffer, which holds at least size bytes; always terminated.
    void GetAvatarName(char* buffer, size_t size) const;
    const char* GetPluginName() const { return mPluginName.c_str(); }
    void SetPluginName(const std::string& name) { mPluginName = name; }
    const char* GetVersion() const { return mVersion.c_str(); }
    void SetVersion(const std::string& version) { mVersion = version; }
    // The name of the player's deck as a saved game of the keyword form gave it; this seat's own,
    // not part of the text form.
    const char* GetDeckName() const { return mDeckName.c_str(); }
    void SetDeckName(const std::string& name) { mDeckName = name; }
    const char* GetWanIp() const { return mWanIp.c_str(); }
    void SetWanIp(const char* ip) { mWanIp = ip != nullptr ? ip : ""; }
    void SetWanIp(const std::string& ip) { mWanIp = ip; }
    const char* GetLanIp() const { return mLanIp.c_str(); }
    void SetLanIp(const char* ip) { mLanIp = ip != nullptr ? ip : ""; }
    void SetLanIp(const std::string& ip) { mLanIp = ip; }
    NetGuid GetGuid() const { return mGuid; }
    void SetGuid(NetGuid guid) { mGuid = guid; }
    // The GUID as decimal text.
    std::string GetGuidText() const { return mGuid.ToString(); }
    const SystemAddress& GetSystemAddress() const { return mSystemAddress; }
    void SetSystemAddress(const SystemAddress& address) { mSystemAddress = address; }
    // The system address as "ip|port" ("UNASSIGNED_SYSTEM_ADDRESS" when unassigned).
    std::string GetSystemAddressText() const { return mSystemAddress.ToString(); }

    // ---- Numbers and flags ----
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    unsigned short GetPort() const { return mPort; }
    void SetPort(unsigned short port) { mPort = port; }
    // 1 administrator, 2 moderator, 5 guest.
    int GetAccountType() const { return mAccountType; }
    void SetAccountType(int type) { mAccountType = type; }
    int GetColor() const { return mColor; }
    void SetColor(int color) { mColor = color; }
    // The player's id among the lobby's users; -1 when not in the lobby.
    int GetServerId() const { return mServerId; }
    void SetServerId(int id) { mServerId = id; }
    int GetPluginWidth() const { return mPluginWidth; }
    void SetPluginWidth(int width) { mPluginWidth = width; }
    int GetPluginHeight() const { return mPluginHeight; }
    void SetPluginHeight(int height) { mPluginHeight = height; }
    int GetAvatarImageId() const { return mAvatarImageId; }
    void SetAvatarImageId(int id) { mAvatarImageId = id; }
    bool GetIsHidden() const { return mIsHidden; }
    void SetIsHidden(bool hidden) { mIsHidden = hidden; }
    bool GetIsSpectator() const { return mIsSpectator; }
    void SetIsSpectator(bool spectator) { mIsSpectator = spectator; }

    // ---- Statistics: only the plug-in's number of player statistics count ----
    // Stores value when 0 <= index < the plug-in's number of statistics.
    void SetStat(int index, int value);
    // The value; 0 for an index outside that range.
    int GetStat(int index) const;

    // Copies every field of other except the WAN and LAN addresses, the port, the system address and
    // the deck name.
    void CopyFrom(const PlayerClass& other);

    // ---- Text form ----
    // Writes the text form with the plug-in's number of statistics into out; returns its length.
    size_t Serialise(std::string& out) const;
    // The same with numStats statistics (0 to 10).
    size_t Serialise(std::string& out, int numStats) const;
    // Appends the text form with numStats statistics to out.
    void AppendText(std::string& out, int numStats) const;

    // Reads the text form with the plug-in's number of statistics. Each field is stored as its
    // line is read; the name as CleanPlayerName gives it. Returns 0, or non-zero when a line is missing (the fields
    // read so far stay).
    int Parse(const std::string& text);
    // The same with numStats statistics (0 to 10); statistics missing from the last line keep
    // their values.
    int Parse(const std::string& text, int numStats);

private:
    std::string mName = "SetYourName";
    std::string mAvatarName = "empty";
    std::string mPluginName;
    std::string mVersion;
    std::string mDeckName;
    std::string mWanIp;
    std::string mLanIp;
    NetGuid mGuid;
    SystemAddress mSystemAddress;
    int mId = -1;
    unsigned short mPort = 0;
    int mAccountType = 0;
    int mColor = 1;
    int mServerId = -1;
    int mPluginWidth = 0;
    int mPluginHeight = 0;
    int mAvatarImageId = -1;
    bool mIsHidden = false;
    bool mIsSpectator = false;
    int mStats[kMaxStats] = {};
};

// Longest player name kept from a peer.
inline constexpr size_t kMaxPlayerNameLength = 64;
// A name as a peer may give it: control characters dropped, cut to kMaxPlayerNameLength bytes.
std::string CleanPlayerName(const std::string& name);

// The loaded plug-in's number of player statistics: the ones an entry keeps and its text form
// carries.
int PluginStatCount();

// Appends the text form of a player list: the count line, then each entry's lines and an empty
// line, with numStats statistics.
template <typename Entries>
void AppendPlayerListText(std::string& out, const Entries& entries, int numStats)
{
    AppendIntLine(out, static_cast<int>(entries.size()));
    for (const PlayerClass& entry : entries) {
        entry.AppendText(out, numStats);
        out += '\n';
    }
}

// Reads the text form of a player list: the count line, then that many entries, each its lines and
// an empty line, read with numStats statistics and handed to add in order. Returns 0, or non-zero
// when the count line is missing or an entry is incomplete (the entries before it were handed on).
int ParsePlayerListText(const std::string& text, int numStats, const std::function<void(const PlayerClass&)>& add);
