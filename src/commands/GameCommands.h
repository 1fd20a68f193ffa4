// The game commands of the log: the table view's zoom, scale and tilt and making everybody's
// view match, plug-in functions, spawning cards, passing hands around the table, the secret
// message, the last card drawn, and pinging and beeping the other players. Each handler takes
// the whole command text.
#pragma once

// "/zoom [N][%]" (50 to 700, default 100), "/z" its short form, "/scale [N][%]" (20 to 300,
// default 100) and "/tilt [N]" (0 to 80, default 0); out of range writes the command's syntax.
void LogCommandZoom(const char* command);
void LogCommandZ(const char* command);
void LogCommandScale(const char* command);
void LogCommandTilt(const char* command);
// "/zoomsync" and "/scalesync": the local zoom or card scale, as a line that ends in the percent
// and "%.", to the log and to every seat.
void LogCommandZoomSync(const char* command);
void LogCommandScaleSync(const char* command);
// "/playmatsync": the loaded table playmat, by its file name, to every seat.
void SyncPlaymat();

// "/function N" and "/cardfunction N" (N 1 to 20) run the plug-in's general or card function N;
// "Function is not defined." when it has none. "/f" and "/c" are their short forms.
void LogCommandFunction(const char* command);
void LogCommandF(const char* command);
void LogCommandCardFunction(const char* command);
void LogCommandC(const char* command);

// "/spawnx[N] [NAME]": N (1 to 100, else 1) copies of the card NAME, or of the current card; none
// when the table has no room for all N.
// "/spawn NAME" spawns NAME once, "/spawn" the current card once.
void LogCommandSpawnX(const char* command);
void LogCommandSpawnNamed(const char* command);
void LogCommandSpawn(const char* command);

// "/secret TEXT" keeps TEXT; "/reveal" shows it to everybody.
void SetSecretMessage(const char* command);
void RevealSecretMessage();

// "/lastcarddrawn": names the last card drawn and who drew it, to everybody.
void LogCommandLastCardDrawn();

// "/ping": asks every other seat for an answer, whose round trip each answer logs. "/beep": the
// other seats play the chat sound.
void LogCommandPing(const char* command);
void LogCommandBeep(const char* command);

// "/copyzonetodeckeditor": the cards of the zone the zone viewer shows replace the deck editor's
// selected deck zone; "/copyzonetocardpool" adds them to its card pool. Each tells everybody.
// A zone hidden from the local player (or a deck zone without a list) gives a message box.
void CopyZoneToDeckEditor();
void CopyZoneToCardPool();
