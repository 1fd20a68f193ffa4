// The event sounds (welcome, chat, alert, turn, phase, shuffle, draw and the others) and playing a
// sound file by path so that a new sound cuts off the one before.
#pragma once

#include <string>

// The event sounds by number, as the sound settings switch them and the sounds folder names them.
enum EventSound {
    kWelcomeSound = 0,
    kGameChatSound = 1,
    kServerChatSound = 2,
    kAlertSound = 3,
    kErrorSound = 4,
    kTurnSound = 5,
    kPhaseSound = 6,
    kRevealingZoneSound = 7,
    kConcealingZoneSound = 8,
    kShuffleSound = 9,
    kDrawSound = 10,
    kSpawnCardSound = 11,
    kDieSound = 12,
    kCoinSound = 13,
    kPlayerStatPlusSound = 14,
    kPlayerStatMinusSound = 15,
    kGlobalStatPlusSound = 16,
    kGlobalStatMinusSound = 17,
    kCardRotateSound = 18,
    kCardFlipSound = 19,
    kCardPeekSound = 20,
    kCardEditSound = 21,
    kCardClearSound = 22,
};

// True when event sound number (0 to 22) is switched on in the sound settings.
bool IsEventSoundOn(int number);
// Plays event sound number when it is switched on.
void PlayEventSoundIfOn(int number);
// The same after an action that changed `changed` things: nothing when it changed none.
void PlayEventSoundIfChanged(int number, int changed);

// PlaySoundIndexed with index -1. Callers pass kind 1 and an event number 0 to 22.
void PlaySound(int kind, int number);
// Plays event sound number (kind 1; index a phase 0.. for the phase sound 6, else -1) or chat
// sound entry index (kind 2, number ignored). Nothing while sound is switched off; opens the mixer
// on first use.
void PlaySoundIndexed(int kind, int number, int index);
// Writes the file name of event sound number into buffer (room for 20 characters). Returns true
// when number is not an event (outside 0 to 22; the name is then "error.mp3").
bool EventSoundFileName(int number, char* buffer);
// Plays name from the plug-in's sounds folder, else from the program's sounds/ (kinds 1 and 2);
// a chat sound (kind 2) found in neither plays the game chat sound when its switch is on.
void FindSoundFilePath(int kind, const char* name);
// Plays the sound file at path once, stopping and freeing the file played before. Only files below
// sounds/ or plugins/<plug-in>/sounds/ are played; anything else, a missing file or sound switched
// off plays nothing.
void PlaySoundFile(const char* path);
void PlaySoundFileString(const std::string& path);
// True when path is a relative path below sounds/ or plugins/<plug-in>/sounds/ that stays there.
bool IsPlayableSoundPath(const char* path);
