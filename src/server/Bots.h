// The load test's bot accounts: the list read from secure/BotRecord.txt, which the operator writes.
#pragma once

#include "core/RecordList.h"
#include "server/Client.h"

#include <deque>
#include <string>

// The bots in file order. Each is a client entry with a name, a plug-in, perhaps an avatar, and as
// id the list's running count of added entries at the time it was added.
class ServerBotRecordClass : public RecordList<ClientClass>
{
public:
    // Developer output: "ServerBotRecordClass::Print()" and one line per bot.
    void Print() override;

    // Appends a copy of entry; returns its index.
    int Append(const ClientClass& entry);

    // Clears the list and reads secure/BotRecord.txt: every "bot" element inside "<botlist>" ...
    // "</botlist>" until one fails to parse. A missing file leaves the list empty; a file without
    // the two tags writes "Invalid test account record format found at " and what followed
    // "<botlist>" to the game log.
    void Load();
    // Fills entry from the text of one "bot" element: "name" and "plugin" are required, "avatar"
    // is taken when present. Returns true on failure.
    static bool ParseBot(ClientClass& entry, const std::string& text);
};
