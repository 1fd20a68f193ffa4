// The notice of a spawn, as the spawning seat and the receiving seats make it.
#include "game/Spawns.h"

#include "game/Game.h"
#include "game/GameChange.h"
#include "game/GameMessages.h"
#include "game/NoticeCodec.h"

void AnnounceSpawn(GameClass& game, const Spawn& spawn)
{
    Announce(CardsSpawned{.spawnerId = spawn.seat,
                          .card = spawn.card,
                          .line = spawn.card ? nullptr : &spawn.line,
                          .linkedCard = spawn.linkedCard,
                          .linkedAt = spawn.linkedAt,
                          .actingSeat = spawn.actingSeat});
    // A blank card's notice carries the line as it stands; a named card's, the card alone.
    if (spawn.actingSeat)
        game.SendGameMessageText(GENERICGAMESPAWNCARD,
                                 EncodeSpawnNotice({spawn.card, spawn.card ? std::string() : spawn.line}));
}
