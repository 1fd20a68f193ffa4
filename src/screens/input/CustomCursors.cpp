// The program's mouse cursors, drawn as text pictures.
#include "screens/input/CustomCursors.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kNumCursors = 3;
constexpr int kSize = 32;

using Picture = std::array<std::string, kSize + 1>;

Picture ArrowPicture()
{
    Picture rows;
    rows[0] = "X";
    rows[1] = "XX";
    for (int r = 2; r <= 9; ++r)
        rows[r] = "X" + std::string(r - 1, '.') + "X";
    rows[10] = "X.....XXXXX";
    rows[11] = "X..X..X";
    rows[12] = "X.X X..X";
    rows[13] = "XX  X..X";
    rows[14] = "X    X..X";
    rows[15] = "     X..X";
    rows[16] = "      XX";
    rows[kSize] = "0,0";
    return rows;
}

// An arrow pointing down and to the left, in the left part of a frame made of the top row, the
// bottom row and the rightmost column.
Picture ZoneArrowPicture()
{
    Picture rows;
    for (int r = 0; r < kSize; ++r)
        rows[r] = std::string(kSize - 1, ' ') + "X";
    rows[0] = rows[kSize - 1] = std::string(kSize, 'X');
    // The shaft runs from the upper right of the left part down to the tip near the lower left.
    for (int i = 0; i < 16; ++i)
        rows[8 + i].replace(static_cast<size_t>(19 - i), 3, ".X.");
    // The head: a vertical and a horizontal side meeting at the tip.
    for (int r = 16; r <= 24; ++r)
        rows[r].replace(3, 2, "X.");
    rows[24].replace(3, 9, "XXXXXXXXX");
    rows[kSize] = "0,0";
    return rows;
}

// A card outline, a white ring around a black ring, with a small upward arrow in its lower half.
Picture CarriedCardPicture()
{
    constexpr int kCardWidth = 24;
    Picture rows;
    for (int r = 0; r < kSize; ++r) {
        if (r == 0 || r == kSize - 1)
            rows[r] = std::string(kCardWidth, '.');
        else if (r == 1 || r == kSize - 2)
            rows[r] = "." + std::string(kCardWidth - 2, 'X') + ".";
        else
            rows[r] = ".X" + std::string(kCardWidth - 4, ' ') + "X.";
    }
    const size_t middle = kCardWidth / 2 - 1;
    rows[19].replace(middle, 2, "XX");
    rows[20].replace(middle - 1, 4, "XXXX");
    rows[21].replace(middle - 2, 6, "XXXXXX");
    for (int r = 22; r <= 27; ++r)
        rows[r].replace(middle, 2, "XX");
    rows[kSize] = "16,16";
    return rows;
}

struct CursorSet
{
    SDL_Cursor* cursors[kNumCursors] = {};
    int shown = -1;
};

CursorSet& Cursors()
{
    static CursorSet set;
    return set;
}

}  // namespace

CursorBitmap BuildCursorFromPicture(int index)
{
    CursorBitmap bitmap;
    if (index < 0 || index >= kNumCursors)
        return bitmap;
    const Picture rows = index == 0 ? ArrowPicture() : index == 1 ? ZoneArrowPicture() : CarriedCardPicture();
    for (int r = 0; r < kSize; ++r)
        for (int c = 0; c < kSize && c < static_cast<int>(rows[r].size()); ++c) {
            const size_t byte = static_cast<size_t>(r * 4 + c / 8);
            const auto bit = static_cast<uint8_t>(0x80 >> (c % 8));
            if (rows[r][c] == 'X') {
                bitmap.data[byte] |= bit;
                bitmap.mask[byte] |= bit;
            } else if (rows[r][c] == '.') {
                bitmap.mask[byte] |= bit;
            }
        }
    if (sscanf(rows[kSize].c_str(), "%d,%d", &bitmap.hotX, &bitmap.hotY) != 2)
        bitmap.hotX = bitmap.hotY = 0;
    // The card is picked up at its middle, whatever its picture says.
    if (index == 2)
        bitmap.hotX = bitmap.hotY = 16;
    return bitmap;
}

void CreateCustomCursors()
{
    CursorSet& set = Cursors();
    for (int i = 0; i < kNumCursors; ++i) {
        if (set.cursors[i] != nullptr)
            SDL_FreeCursor(set.cursors[i]);
        CursorBitmap bitmap = BuildCursorFromPicture(i);
        set.cursors[i] =
            SDL_CreateCursor(bitmap.data.data(), bitmap.mask.data(), kSize, kSize, bitmap.hotX, bitmap.hotY);
    }
    const int shown = set.shown;
    set.shown = -1;
    if (shown >= 0)
        SetCustomCursor(shown);
}

void FreeCustomCursors()
{
    CursorSet& set = Cursors();
    for (SDL_Cursor*& cursor : set.cursors) {
        if (cursor != nullptr)
            SDL_FreeCursor(cursor);
        cursor = nullptr;
    }
}

void SetCustomCursor(int cursor)
{
    CursorSet& set = Cursors();
    if (cursor < 0 || cursor >= kNumCursors || cursor == set.shown)
        return;
    set.shown = cursor;
    if (set.cursors[cursor] != nullptr)
        SDL_SetCursor(set.cursors[cursor]);
}
