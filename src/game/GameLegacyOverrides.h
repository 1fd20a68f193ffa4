// How the game's views of zones and the table, and the network game, differ where the legacy program
// has its own ways: switches and hooks that default to the program's own behaviour, replaced by the
// legacy program's parts (legacy/LegacyGame.cpp).
#pragma once

#include "core/Hooks.h"
#include "core/LegacyOverrideSlot.h"

#include <string>

class GameClass;
class ItemClass;

struct GameLegacyOverrides
{
    // ---- Zones seen through switches ----
    // Lists into ids (room for ten) who sees zone, kept as its owner and others switches; their
    // number. Null: zones keep lists of who sees them, as the program's own do.
    int (*switchViewers)(const ItemClass& zone, int* ids) = nullptr;
    // Sets zone z of a player's deck to the plug-in's default switches. Only a program whose zones
    // keep switches has them.
    void (*applyZoneDefaultSwitches)(ItemClass& zone, int z) = MissingHook<"applyZoneDefaultSwitches">;
    // Whether what you now see of item (visible) ends its shuffle. Null: the program's own rule,
    // where seeing it, or having seen it, does.
    bool (*seeingEndsShuffle)(const ItemClass& item, bool visible) = nullptr;
    // Writes the log lines of a change to who sees a zone that actor made, given the listed viewers
    // before it. Null: the program's line for the new viewer list.
    void (*announceZoneVisibility)(int actorId, int owner, int zone, const ItemClass& found, int previousCount,
                                   const int* previousIds) = nullptr;
    // Writes the log line of one switch of a player's zone that actor has just set (shown) or
    // cleared: the owner's switch, or the others'. Only a program whose zones keep switches has them.
    void (*announceZoneSwitch)(int actorId, int owner, int zone, bool ownerSwitch,
                               bool shown) = MissingHook<"announceZoneSwitch">;
    // The zone viewer's show-to-owner (true) or show-to-others button. Null: the program's own,
    // which sends the new viewer list.
    void (*toggleZoneShown)(bool toOwner) = nullptr;

    // ---- The table ----
    // Moves a spot (x, y) on the table that a card already takes. Null: the program's search for
    // a free grid spot, ring by ring.
    void (*nudgeToFreeTableSpot)(GameClass& game, float& x, float& y) = nullptr;

    // ---- The network game ----
    // The proxy-need test: whether a host can be reached without the proxy server.
    bool testsProxies = true;
    // A failed join tries the host's LAN address and then loopback after its WAN one.
    bool triesLocalAddresses = true;
    // A game refuses joins past its player limit and, without spectators, past its seats.
    bool limitsGamePlayers = true;
    // A joining player is told the host's face-down visibility when it is not the plug-in's.
    bool sendsFaceDownVisibility = true;
    // File requests are answered only while file transfer is allowed (a log command allows it).
    bool gatesFileTransfer = true;
    // Card images are asked for by name and sent from the plug-in's folder.
    bool sendsCardImages = false;
    // Playmats and screenshots travel between players.
    bool sharesPlaymatsAndScreenshots = true;

    // ---- Cards and zones ----
    // Turns the copy of a carried card that previews it as an Alt drop will place it; every card is
    // then drawn as it lies. Null: the program's own, which draws a carried card turned while Alt
    // is down.
    void (*turnCarriedPreview)(ItemClass& copy) = nullptr;
};

// The legacy overrides the game follows from now on.
inline void SetGameLegacyOverrides(const GameLegacyOverrides& overrides)
{
    LegacyOverrideSlot<GameLegacyOverrides>() = overrides;
}

inline const GameLegacyOverrides& GetGameLegacyOverrides()
{
    return LegacyOverrideSlot<GameLegacyOverrides>();
}
