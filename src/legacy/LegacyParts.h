// What only the legacy program has, installed at its start-up once the state object exists.
#pragma once

// The legacy program's ways in the libraries above core/ (core/'s own go in first, before the state
// object is made): its commands, decks, game, widgets, plug-ins, settings, screens, table and lobby
// server.
void InstallLegacyOverrides();
void InstallLegacyParts();
