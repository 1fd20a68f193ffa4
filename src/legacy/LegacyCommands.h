// The legacy program's command language: its own table of command words, no chains, spectators
// running commands like players, no start-up files of commands, and its forms of "/checksum" and
// "/delete".
#pragma once

void InstallLegacyCommands();
