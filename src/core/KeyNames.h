// Names of the SDL keys, the text form of key bindings and the keyword tables of the plug-in's
// general and card functions.
#pragma once

#include <SDL/SDL_events.h>

#include <string>
#include <string_view>

// ---- Key names ----
// A key name is SDL's symbol name without "SDLK_": upper case, except the letters a-z, which are
// themselves. Names compare exactly, case included.

// Name of a key code; "" for 0 and every code without a name.
const char* KeyName(int key);
// Name of an international key WORLD_0-WORLD_95 (codes 160-255); "" for any other code.
const char* WorldKeyName(int key);
// Name of a keypad, cursor, function or modifier key (codes 256-322); "" for any other code.
const char* ExtendedKeyName(int key);

// Key code of a name; 0 when no key has it.
int KeyCodeOfName(std::string_view name);
// Key code of an international key name; 0 for any other name.
int KeyCodeOfWorldKeyName(std::string_view name);
// Key code of a keypad, cursor, function or modifier key name; 0 for any other name.
int KeyCodeOfExtendedKeyName(std::string_view name);

// ---- Key-binding text ----
// "CTRL+", "SHIFT+", "ALT+", "META+" in that order for the modifiers held, then the key name,
// such as CTRL+SHIFT+d or F5; "" means no binding.

// Sets text to the binding text of event; "" when its key has no name.
void KeyEventToBindingText(std::string& text, const SDL_KeyboardEvent& event);

// Reads a binding text into record: the prefixes (and "CMD+" for meta) are found anywhere without
// regard to case, the key name is what follows the last "+" and must match exactly. Returns true
// on failure (no key of that name), leaving record cleared; false when record holds the binding.
bool ParseKeyBindingText(SDL_KeyboardEvent& record, const std::string& text);

// ---- Kinds of the plug-in's functions ----

// Kind 1-22 of a general function keyword (DRAWCARD ... TRANSFERCARD) without regard to case; 0
// for any other keyword.
int GetGeneralFunctionKind(const std::string& keyword);

// Kind 1-38 of a card function keyword (EDITNOTE ... HOVER) without regard to case; 0 for any
// other keyword.
int GetCardFunctionKind(const std::string& keyword);
