// Opening booster packs of the plug-in straight into a player's game zone or a shared zone.
#pragma once

#include <string>

// Most packs one opening takes; a larger quantity opens one.
inline constexpr int kMaxPacksAtOnce = 100;

// The "/addpack" command and the add-packs dialog: opens quantity packs of the pack named kind
// into zone of player. Empty texts take the defaults: player the local player ("shared" a shared
// zone, "PLAYERd" the player in seat d), zone game zone 1, quantity 1, checksum shown ("no"/"n"
// leaves it out), shuffled ("no"/"n" not), kept ("yes"/"y" empties the zone first). A shared
// target writes its line here only; a player target sends the line as chat and the player's
// zones to every seat. Returns 0 when cards were added (or none were asked for), -1 when refused;
// packs the zone has no room for are refused whole, before it is emptied.
int AddPackOrDeckToZone(const std::string& kind, const std::string& player, const std::string& zone,
                        const std::string& quantity, const std::string& checksum, const std::string& shuffle,
                        const std::string& erase);
