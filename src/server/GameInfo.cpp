// The lobby's open games.
#include "server/GameInfo.h"

#include "core/Record.h"

int GameInfoRecordClass::GetNumEntries() const
{
    return static_cast<int>(mEntries.size());
}

void GameInfoRecordClass::Clear()
{
    mEntries.clear();
}

GameInfoClass* GameInfoRecordClass::GetEntry(int index)
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}

int GameInfoRecordClass::AddOrReplace(const GameInfoClass& entry)
{
    return ReplaceOrAppendRecordEntry(*this, mEntries, entry,
                                      [&](const GameInfoClass& other) { return other.GetId() == entry.GetId(); });
}

void GameInfoRecordClass::RemoveAt(int index)
{
    RemoveRecordEntryAt(mEntries, index);
}

int GameInfoRecordClass::FindIndexByCreator(int creatorServerId) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetCreatorServerId() == creatorServerId)
            return static_cast<int>(i);
    return -1;
}

int GameInfoRecordClass::FindIndexById(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}

// Stand-ins until the text forms land.
int GameInfoClass::NumTextLines() { return kNumTextLines; }
void GameInfoClass::SetNumPlayers(int count) { mNumPlayers = count; }
int GameInfoClass::GetPlayerId(int) const { return 0; }
void GameInfoClass::SetPlayerId(int, int) {}
int GameInfoClass::AddPlayer(int) { return -1; }
void GameInfoClass::RemovePlayer(int) {}
int GameInfoClass::FindPlayerIndex(int) const { return -1; }
int GameInfoClass::Serialise(std::string& out) const { out.clear(); return 0; }
bool GameInfoClass::Parse(const char*) { return true; }
bool GameInfoClass::Parse(const std::string& text) { return Parse(text.c_str()); }
void GameInfoClass::Print() const {}
void GameInfoRecordClass::Print() {}
const GameInfoClass* GameInfoRecordClass::GetEntry(int index) const
{
    return IsValidIndex(index) ? &mEntries[static_cast<size_t>(index)] : nullptr;
}
void GameInfoRecordClass::RemoveById(int id) { RemoveAt(FindIndexById(id)); }
int GameInfoRecordClass::FindGameWithPlayer(int) const { return -1; }
int GameInfoRecordClass::Serialise(std::string& out) const { out.clear(); return 0; }
bool GameInfoRecordClass::Parse(const char*) { return true; }
bool GameInfoRecordClass::Parse(const std::string& text) { return Parse(text.c_str()); }
