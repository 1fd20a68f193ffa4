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

int GameInfoRecordClass::GetIndexFromId(int id) const
{
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetId() == id)
            return static_cast<int>(i);
    return -1;
}
