// The event sounds (welcome, chat, alert, turn, phase, shuffle, draw and the others) and playing a
// sound file by path. So far nothing is played; files are played once the mixer decodes them.
#pragma once

#include <string>

// PlaySoundIndexed with index -1. Callers pass kind 1 and an event number 0 to 22.
void PlaySound(int kind, int number);
// Plays event sound number (kind 1; index a phase for the phase sound) or chat sound entry index
// (kind 2).
void PlaySoundIndexed(int kind, int number, int index);
// Plays the sound file at path.
void PlaySoundFile(const char* path);
void PlaySoundFileString(const std::string& path);
