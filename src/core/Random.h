// The program's one random generator, array and flag helpers, key-event helpers and developer
// print helpers.
#pragma once

#include <SDL/SDL_events.h>

#include <cstdint>
#include <string>

// ---- Random numbers ----

// Seeds the one generator behind every die, coin, shuffle and random pick. Start-up calls it once
// with the calendar time in seconds; tests call it for repeatable sequences.
void SeedRandomGenerator(uint64_t seed);

// A random integer between a and b inclusive, the bounds in either order, every value equally
// likely. Equal bounds give that bound without drawing from the generator.
int RandomInRange(int a, int b);

// Puts the n values into a random order: position after position takes a value drawn at random
// from the values not yet placed. Nothing for n of 0 or less.
void ShuffleIntArray(int n, int* values);

// ---- Arrays and flags ----

// Index of the first of the n values equal to value; -1 if none.
int FindIntInArray(int value, int n, const int* values);

// Sets every one of the n values equal to value to -1; returns how many there were.
int RemoveIntFromArray(int value, int n, int* values);

// Inverts flag in place.
void ToggleFlag(bool& flag);

// ---- Keyboard ----
// A key binding is stored as an SDL key event of which only the key symbol and the modifier mask
// count. Modifier bits: 0x0001/0x0002 shift, 0x0040/0x0080 control, 0x0100/0x0200 alt,
// 0x0400/0x0800 meta (left/right).

// True while either shift key is down in SDL's key-state array.
bool IsShiftKeyDown();

// True while caps lock is set in SDL's key-state array.
bool IsCapsLockKeyDown();

// Sets every field of event to 0.
void ClearKeyEvent(SDL_KeyboardEvent& event);

// Sets mask to the left-hand modifier bits of the flags that are set.
void MakeKeyModifiers(int& mask, bool shift, bool control, bool alt, bool meta);

// Reads the four modifier flags from mask, left and right keys alike; returns how many are set.
int GetKeyModifierFlags(int mask, bool& shift, bool& control, bool& alt, bool& meta);

// Sets the key symbol and the modifier mask (MakeKeyModifiers) of event; other fields stay.
void SetKeyEvent(SDL_KeyboardEvent& event, bool shift, bool control, bool alt, bool meta, int key);

// True when a and b have the same key symbol and the same four modifier flags; left and right
// modifier keys count as the same and other mask bits are ignored.
bool IsSameKeyStroke(const SDL_KeyboardEvent& a, const SDL_KeyboardEvent& b);

// The beep (PlayBeep) is the platform's: platform/Display.h.

// ---- Developer output (standard output, flushed after every line) ----

// Writes text and a line end.
void PrintLine(const char* text);
// Writes text and a line end.
void PrintLog(const char* text);
// Writes text and a line end.
void PrintString(const std::string& text);
// Writes label, ": " and value.
void PrintLabelAndInt(const char* label, int value);
// Writes label, ": " and x as "%f".
void PrintLabelAndFloat(const char* label, double x);
// Writes label, ": " and text.
void PrintLabelAndText(const char* label, const std::string& text);

// Writes one debug-file line about a generic message being sent, when printing network messages
// is switched on ("/netlog"); origin names the sending operation, from and to the two sides.
// Only the later program has it.
void LogNetMessage(const char* origin, int kind, const char* from, const char* to, int number, int length,
                   bool broadcast, int sender, int receiver);
