// The row colours of the lobby's member and game lists: their rules, which the lobby screen
// installs on its lists (SpreadSheetClass::SetRowColorFunction).
#pragma once

class ColorClass;
class SpreadSheetClass;

// Members (columns name, plug-in): an ignored name in red (0.9, 0, 0), a member of another
// plug-in than the loaded one in grey (0.5); others keep the text colour (false).
bool LobbyMemberRowColor(const SpreadSheetClass& sheet, int row, ColorClass& color);

// Games (columns host, plug-in, players, maximum, name, spectators; the row id is the game's
// plug-in checksum): another plug-in in grey; a full game in black, or, when spectators are let in
// and at most 9 play, in blue (0, 0, 0.8) with the loaded plug-in's checksum and red without it;
// an open game in green (0, 0.5, 0) with the same checksum and red without it, unless the screens
// legacy overrides colour the loaded plug-in's games.
bool LobbyGameRowColor(const SpreadSheetClass& sheet, int row, ColorClass& color);
