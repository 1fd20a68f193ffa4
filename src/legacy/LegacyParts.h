// What only the legacy program has, installed at its start-up once the state object exists.
#pragma once

// The legacy program's ways in every library: its commands, game, widgets, plug-ins, settings,
// screens, table and lobby server.
void InstallLegacyOverrides();
void InstallLegacyParts();
