// Start-up and shutdown: the program's run from the state object to the main loop, server mode
// through bootserver.txt, and the sound output.
#pragma once

// The file whose presence makes the program a lobby server.
inline constexpr const char* kBootServerFile = "bootserver.txt";

// Set by the legacy program's main before the run: installs what only that program has, once
// the state object exists and before anything is loaded. Null in the later program.
extern void (*gInstallLegacyParts)();

// The whole run: StartProgram, the first frame, then the main loop. Returns what main returns: 46
// when the window cannot be opened at its size, 0 should the loop ever end.
int RunProgram();

// Every start-up step before the main loop: the hook tables, the state object and the skin, stale
// temporary files, interrupted autosave rotations, preferences and plug-in, video, caption, random seed, sound (not in server
// mode), the window, the screens, the tips box, server mode, the version check, the start-up
// commands and the WAN address. Returns 0, or 46 (with a line on standard error) when the window cannot be opened at
// its size; ends the process on the other failures (1 from InitVideo).
int StartProgram();

// Removes the temporary files that writes cut short by a crash left behind (platform's
// PlatformRemoveStaleTemporaryFiles) in every folder the program writes into: the working folder,
// secure/, skins/, images/avatars/, images/backgrounds/, sounds/ and, for every plug-in, its own
// folder, saved/, decks/, cardpools/, logs/, screenshots/, sets/, sounds/ and each folder of
// sets/setimages/. No other folder is looked at.
void RemoveStaleTemporaryFiles();

// Finishes the autosave rotations that a crash cut short, in every plug-in's folder
// (RotateAutoSaves of table/SavedGame.h), so that saved/AutoSave1.txt holds the newest autosave.
void FinishInterruptedAutoSaves();

// The lobby port named by bootserver.txt in the working folder: its first whitespace-separated
// integer when that is a port (1 to 65535), else the default lobby port. unusable, when given, is
// set when the file holds something that is no such port (an empty file is not).
int ReadBootServerPort(bool* unusable = nullptr);

// Opens the sound output once: the mixer at 22050 Hz stereo (SDL's audio started apart from the
// video, so no audio device only means silence), then starts playback. Nothing while the state
// holds no mixer or sound is already open.
void OpenSoundOutput();

// The window caption: "Tavvikard Windows -> Build Date: " and the build date.
void SetWindowCaption();
