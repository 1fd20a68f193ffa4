// The game commands of the log that hand their work to table play: drawing, statistics,
// shuffles, packs into zones and saving or loading the game under a name. Each handler takes the
// whole command text.
#pragma once

// "/draw [N]": N cards (1 without a number, at most what the deck holds) from the local deck
// into the hand with the drawing line. "/d" is its short form.
void DrawCardsCommand(const char* command);
void LogCommandD(const char* command);

// "/global[A] <op> [B]" and "/player[A][stat B] <op> [C]": the operator "=", "+", "-", "*", "/"
// or "0" (set to zero) applied to global statistic A, or statistic B of the player in seat A.
// "/g" and "/p" are their short forms.
void LogCommandGlobalStat(const char* command);
void LogCommandG(const char* command);
void LogCommandPlayerStat(const char* command);
void LogCommandP(const char* command);
// "/=N", "/+N", "/-N" and "/*N" on the local player's first statistic.
void LogCommandStatSet(const char* command);
void LogCommandStatAdd(const char* command);
void LogCommandStatSubtract(const char* command);
void LogCommandStatMultiply(const char* command);

// "/shuffle [N|zone name]": a zone of the local player's (the second without one) or a shared
// zone. "/shuffleseat S [N]": zone N of the player in seat S. "/shufflealldecks": every zone
// that holds cards.
void LogCommandShuffle(const char* command);
void LogCommandShuffleSeat(const char* command);
void ShuffleAllDecks();

// "/addpack <kind>..</kind><player>..</player><zone>..</zone><quantity>..</quantity>
// <checksum>..</checksum><shuffle>..</shuffle><erase>..</erase>" (or the one-letter tags).
void LogCommandAddPack(const char* command);

// "/save [NAME]" and "/load [NAME]": saved/NAME.txt, or the save or load dialog without a name.
void LogCommandSave(const char* command);
void LogCommandLoad(const char* command);
