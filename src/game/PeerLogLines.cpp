// Log lines to the other players.
#include "game/PeerLogLines.h"

#include "core/State.h"
#include "game/Game.h"
#include "game/GameClient.h"
#include "game/GameMessages.h"
#include "game/NoticeCodec.h"

namespace {

// A log line travels as game kind 61 (the legacy program has none); it has no name in the kind table.
constexpr int kGameLogLineKind = GENERICGAMEVIEWNOTICE;

}  // namespace

void SendLogLineToPeers(const std::string& text)
{
    int ownId = gState->GetGame().GetYourIdOnNetwork();
    SendGameMessageString(EncodeText({text}), kGameLogLineKind, ownId, ownId, true);
}

void SendLogTextToPeers(const char* text)
{
    SendLogLineToPeers(text != nullptr ? text : "");
}
