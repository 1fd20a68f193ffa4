// The player entry kinds' encoders and decoders, over the entry's text form with the loaded
// plug-in's number of statistics.
#include "net/PlayerEntryCodec.h"

#include "core/PayloadLines.h"

std::string EncodePlayerUpdate(const PlayerClass& entry)
{
    std::string text;
    entry.Serialise(text);
    // The entry travels without the line end after its last line.
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

const char* DecodePlayerUpdate(const std::string& text, PlayerClass& entry)
{
    return entry.Parse(text) != 0 ? kPlayerEntryLineMissing : nullptr;
}

std::string EncodePlayerList(const PlayerListPayload& payload)
{
    std::string text;
    AppendPlayerListText(text, payload.players, PluginStatCount());
    return text;
}

const char* DecodePlayerList(const std::string& text, PlayerListPayload& payload, int most)
{
    payload.players.clear();
    std::string rest = text;
    int count = 0;
    if (ReadIntLine(count, rest))
        return kPlayerEntryLineMissing;
    if (count < 0 || count > most)
        return "the player count is out of range";
    ParsePlayerListText(text, PluginStatCount(), [&](const PlayerClass& entry) { payload.players.push_back(entry); });
    return nullptr;
}
