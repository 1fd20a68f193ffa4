// The program's three mouse cursors: the arrow (0), the arrow into a zone (1, carried cards over a
// zone button) and the carried card (2, carried cards anywhere else).
#pragma once

#include <array>
#include <cstdint>

// A cursor's bitmaps as SDL takes them: 32 rows of 4 bytes, the leftmost pixel in the high bit.
struct CursorBitmap
{
    std::array<uint8_t, 128> data = {};
    std::array<uint8_t, 128> mask = {};
    int hotX = 0;
    int hotY = 0;
};

// Builds cursor index (0 to 2) from its text picture: 32 rows of up to 32 characters, "X" a black
// pixel (data and mask set), "." a white pixel (mask only), anything else transparent, then the
// hot spot row "x,y". Cursor 2's hot spot is always 16,16. An index out of range gives an empty
// cursor.
CursorBitmap BuildCursorFromPicture(int index);

// (Re)creates the three SDL cursors; the one shown before stays chosen.
void CreateCustomCursors();
// Frees the three SDL cursors while SDL's video that made them is still up: cursors kept past
// SDL_Quit name X resources of a closed connection, which a later CreateCustomCursors would free
// on the next one.
void FreeCustomCursors();
// Switches the mouse cursor: 0 normal, 1 over a zone button with cards, 2 carrying cards.
void SetCustomCursor(int cursor);
