// The lobby's open games and their text forms.
#include "server/GameInfo.h"

#include "core/EditionTraits.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "core/Random.h"
#include "server/LobbyListText.h"

#include <algorithm>
#include <cstdlib>

// Keeps the lobby's open games with the ids of their players, and converts them to and from
// line-based text. A game's valid ids fill the front of a fixed array and mNumPlayers marks where
// they end; adding, removing, searching and writing rely on that. The list's Serialise embeds each
// game's text after a count, and its Parse clears the list and stores the games again by id
// through AddOrReplace. The edition traits decide whether two spectator lines are present, so
// writer, reader and line count have to agree on them.
static_assert(kLaterEditionTraits.lobbyGameTextLines == GameInfoClass::kNumTextLines);
// The two lines are the spectator flag and the non-spectator count, which Serialise and Parse
// handle only when hasSpectators is set: 15 lines with them, 13 without.
static_assert(kLegacyEditionTraits.lobbyGameTextLines == GameInfoClass::kNumTextLines - 2);

int GameInfoClass::NumTextLines()
{
    return GetEditionTraits().lobbyGameTextLines;
}

void GameInfoClass::SetNumPlayers(int count)
{
    // The limits keep loops up to mNumPlayers inside the id array: 12 becomes 10 and -3 becomes 0.
    // The ids themselves are untouched, so raising the count exposes whatever the slots hold.
    mNumPlayers = std::clamp(count, 0, kMaxPlayers);
}

int GameInfoClass::GetPlayerId(int index) const
{
    // The test is against the array size, not the player count. In a new game index 0 gives -1,
    // the unused mark, while index 10 gives 0.
    return index >= 0 && index < kMaxPlayers ? mPlayerIds[index] : 0;
}

void GameInfoClass::SetPlayerId(int index, int id)
{
    // Storing an id does not raise mNumPlayers; FindPlayerIndex won't see it until the count
    // covers its slot.
    if (index >= 0 && index < kMaxPlayers)
        mPlayerIds[index] = id;
}

int GameInfoClass::FindPlayerIndex(int clientId) const
{
    for (int i = 0; i < mNumPlayers; ++i)
        if (mPlayerIds[i] == clientId)
            return i;
    return -1;
}

int GameInfoClass::AddPlayer(int clientId)
{
    // Looking for the id before testing for space lets a full game still return the index of a
    // player it already holds.
    const int index = FindPlayerIndex(clientId);
    if (index >= 0)
        return index;
    // The limit here is the array size; mMaxPlayers is not consulted.
    if (mNumPlayers >= kMaxPlayers)
        return -1;
    mPlayerIds[mNumPlayers] = clientId;
    // The old count is the new id's index: with 3 players the id goes to slot 3, 3 is returned and
    // the count becomes 4.
    return mNumPlayers++;
}

void GameInfoClass::RemovePlayer(int clientId)
{
    const int index = FindPlayerIndex(clientId);
    if (index < 0)
        return;
    // Closes the gap so the valid ids stay contiguous and in order. Removing 7 from 5, 7, 9 moves
    // 9 to slot 1; the count drops to 2 first, so that it then names the vacated slot 2, which is
    // set to -1.
    for (int i = index; i + 1 < mNumPlayers; ++i)
        mPlayerIds[i] = mPlayerIds[i + 1];
    --mNumPlayers;
    mPlayerIds[mNumPlayers] = -1;
}

int GameInfoClass::Serialise(std::string& out) const
{
    out.clear();
    AppendStringLine(out, mName);
    AppendStringLine(out, mPassword);
    AppendStringLine(out, mPluginName);
    AppendStringLine(out, mWanIp);
    AppendStringLine(out, mLanIp);
    AppendIntLine(out, mId);
    AppendIntLine(out, mType);
    AppendIntLine(out, mCreatorPluginCheckSum);
    AppendIntLine(out, mPort);
    AppendIntLine(out, mCreatorServerId);
    AppendIntLine(out, mMaxPlayers);
    if (GetEditionTraits().hasSpectators) {
        AppendIntLine(out, mSpectatorsAllowed ? 1 : 0);
        AppendIntLine(out, mNumNonSpectators);
    }
    AppendIntLine(out, mNumPlayers);
    // Each id is followed by a bar, the last one too, as in "3|8|"; Parse takes an id only when it
    // finds its bar. A game without players still gets its line end, which keeps the number of
    // lines fixed.
    for (int i = 0; i < mNumPlayers; ++i) {
        AppendInt(out, mPlayerIds[i]);
        out += '|';
    }
    out += '\n';
    return static_cast<int>(out.size());
}

bool GameInfoClass::Parse(const std::string& text)
{
    std::string rest = text;
    std::string line;
    int value = 0;
    if (ReadTextLine(line, rest))
        return true;
    mName = line;
    if (ReadTextLine(line, rest))
        return true;
    mPassword = line;
    if (ReadTextLine(line, rest))
        return true;
    mPluginName = line;
    if (ReadTextLine(line, rest))
        return true;
    mWanIp = line;
    if (ReadTextLine(line, rest))
        return true;
    mLanIp = line;
    // These must stay in the order Serialise writes them. Each field is assigned only after its
    // line was read, so a missing line leaves it and the later ones unchanged.
    int* const numbers[] = {&mId, &mType, &mCreatorPluginCheckSum, &mPort, &mCreatorServerId, &mMaxPlayers};
    for (int* number : numbers) {
        if (ReadIntLine(value, rest))
            return true;
        *number = value;
    }
    // Needs the same condition as Serialise; otherwise the spectator flag would be taken for the
    // player count.
    if (GetEditionTraits().hasSpectators) {
        if (ReadIntLine(value, rest))
            return true;
        mSpectatorsAllowed = value != 0;
        if (ReadIntLine(value, rest))
            return true;
        mNumNonSpectators = value;
    }
    int claimed = 0;
    if (ReadIntLine(claimed, rest))
        return true;
    if (ReadTextLine(line, rest))
        return true;
    // A line never carries more ids than a game holds; more are dropped.
    mNumPlayers = 0;
    const int wanted = std::clamp(claimed, 0, kMaxPlayers);
    size_t start = 0;
    // Stops at the claimed count or at the last bar, whichever comes first: a claim of 3 with
    // "4|9|" gives two players, and "4|9" gives one. Slots past the new count keep their old
    // contents.
    while (mNumPlayers < wanted) {
        const size_t bar = line.find('|', start);
        if (bar == std::string::npos)
            break;
        mPlayerIds[mNumPlayers++] = StringToInt(line.substr(start, bar - start));
        start = bar + 1;
    }
    return false;
}

bool GameInfoClass::Parse(const char* text)
{
    return Parse(std::string(text != nullptr ? text : ""));
}

void GameInfoClass::Print() const
{
    PrintString("\t\tName:" + mName);
    if (!mPassword.empty())
        PrintString("Password:" + mPassword);
    PrintString("Plugin:" + mPluginName);
    PrintString("Id:" + std::to_string(mId));
    if (!mWanIp.empty())
        PrintString("WANIP:" + mWanIp);
    if (!mLanIp.empty())
        PrintString("LANIP:" + mLanIp);
    if (mPort != 25710)
        PrintString("Port:" + std::to_string(mPort));
    // SetType and Parse accept any number, hence the third text.
    PrintString(mType == kStandardGame ? "Type: STANDARDGAME" : mType == kProxyGame ? "Type: PROXYGAME" : "Type: UNKNOWN!!!!!");
    PrintString("CreatorServerId:" + std::to_string(mCreatorServerId));
    PrintString("GetCreatorPluginCheckSum:" + std::to_string(mCreatorPluginCheckSum));
    PrintString("#MaxPlayers:" + std::to_string(mMaxPlayers));
    PrintString("#NonSpectators:" + std::to_string(mNumNonSpectators));
    PrintString(std::string("Spectators allowed:") + (mSpectatorsAllowed ? "1" : "0"));
    if (mNumPlayers > 0)
        PrintString("#CurrentPlayers:" + std::to_string(mNumPlayers));
    for (int i = 0; i < mNumPlayers; ++i)
        PrintString(std::to_string(i) + " player:" + std::to_string(mPlayerIds[i]));
}

void GameInfoRecordClass::Print()
{
    PrintString("GameInfoRecordClass::Print:" + std::to_string(GetNumEntries()));
    for (const GameInfoClass& game : mEntries)
        game.Print();
}

int GameInfoRecordClass::AddOrReplace(const GameInfoClass& entry)
{
    // The id alone decides. New games start with id -1, so two added without an id of their own
    // would replace one another.
    const int index =
        ReplaceOrAppendEntry(entry, [&](const GameInfoClass& other) { return other.GetId() == entry.GetId(); });
    return index >= 0 ? 0 : -1;
}

void GameInfoRecordClass::RemoveAt(int index)
{
    RemoveEntryAt(index);
}

void GameInfoRecordClass::RemoveById(int id)
{
    RemoveAt(FindIndexById(id));
}

int GameInfoRecordClass::FindIndexById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

int GameInfoRecordClass::FindIndexByCreator(int creatorServerId) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetCreatorServerId() == creatorServerId)
            return static_cast<int>(i);
    return -1;
}

int GameInfoRecordClass::FindGameWithPlayer(int clientId) const
{
    // The result is a position in this list, not a game id, and it shifts when an earlier game is
    // removed.
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].HasPlayer(clientId))
            return static_cast<int>(i);
    return -1;
}

int GameInfoRecordClass::Serialise(std::string& out) const
{
    out.clear();
    AppendLobbyListCount(out, GetNumEntries());
    std::string entry;
    for (const GameInfoClass& game : mEntries) {
        game.Serialise(entry);
        AppendLobbyListEntry(out, entry);
    }
    return static_cast<int>(out.size());
}

bool GameInfoRecordClass::Parse(const std::string& text)
{
    Clear();
    // The line count is asked for at run time because it depends on the edition. Each game starts
    // from a fresh object, so no player ids carry over from the one before.
    return ReadLobbyListText(text, GameInfoClass::NumTextLines(), [&](const std::string& entry) {
        GameInfoClass game;
        game.Parse(entry);
        AddOrReplace(game);
    });
}

bool GameInfoRecordClass::Parse(const char* text)
{
    return Parse(std::string(text != nullptr ? text : ""));
}
