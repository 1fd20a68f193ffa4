// The seven bitmap font kinds: their names, line heights and the pixel width of every character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Font kinds (FontKind) are numbers 1-7: Helvetica 10, 12 and 18, 8 by 13, 9 by 15, Times Roman 10
// and 24; 0 or any other number is no font. Kind 1 is the program's default text font.

// Name of a font kind as stored in settings files ("HELVETICA_10" ...); "" for any other number.
const char* GetFontName(int kind);

// The kind whose name equals name exactly (case counts); 0 for any other text.
int GetFontKindFromName(const std::string& name);
int GetFontKindFromName(const char* name);

// True for the kinds 1-7.
bool IsValidFontKind(int kind);

// Line height in pixels of a font kind; 10 for a number that is no font kind.
int GetFontHeight(int kind);

// Pixel width of one character in a font kind; 0 for bytes from 0x80 up, for characters the font
// has no width for and for a number that is no font kind.
int GetCharacterWidthInFont(int kind, char c);

// Sum of the widths of the characters of text in a font kind.
int GetTextWidthInFont(int kind, std::string_view text);

// Width of text in the default font (kind 1).
int GetTextWidth(std::string_view text);

// How many leading characters of text fit into width pixels in a font kind: 0 for a width of 0
// or less; counting stops once the running width reaches width, so zero-width characters after a
// prefix of exactly width pixels are not counted.
int CountCharactersThatFit(int kind, int width, std::string_view text);

// Cuts text after CountCharactersThatFit characters into out and returns that count. The buffer
// form writes at most outSize bytes including the terminator (nothing when outSize is 0) and
// returns how many characters it wrote, fewer than fit when out is too small.
int CutTextToWidth(int kind, int width, std::string_view text, char* out, size_t outSize);
int CutTextToWidth(int kind, int width, std::string_view text, std::string& out);
