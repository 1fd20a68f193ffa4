// Saving and exporting the deck being edited, opening a deck from a web address, and the cards of
// a game zone copied into the deck editor.
#pragma once

#include <string>

// The file name text is saved under: "unnamed" for an empty text, then extension (".dek" or
// ".txt") appended unless the text already ends in it (in any case).
std::string DeckFileNameWithExtension(const std::string& text, const char* extension);

// Rebuilds the deck from the deck-zone lists and the details fields and writes it as a tagged
// deck to plugins/<plug-in>/decks/ under the deck name field's name (see
// DeckFileNameWithExtension), which becomes the deck name. The cards of the opened deck file that
// the plug-in does not have are written back too, with "Kept N cards this plug-in does not have in
// <name>." in the game log. On success the name goes to the top of the recent decks; a file that
// cannot be written gives "Error: Can't open deck to save to it."
// in the game log and leaves the recent decks and any old file as they were. True when saved.
bool SaveDeck();

// Writes the deck, rebuilt from the deck-zone lists, as a plain list to plugins/<plug-in>/decks/
// under the deck name field's text plus ".txt". An empty field, or a file that cannot be written,
// gives "Error: Can't open deck to save to it."; a deck without cards writes nothing. On success
// the name goes to the top of the recent decks. True when written.
bool ExportDeckAsText();

// The deck, rebuilt from the deck-zone lists, as a plain list on the clipboard.
void CopyDeckToClipboard();

// A deck or card pool downloads into its folder under its name with this ending, and takes its
// own name only once the download is complete.
inline constexpr const char* kDownloadingSuffix = ".part";

// Reads a deck or card pool address from text (trailing CR, LF and tab dropped): a web address
// (IsWebAddress) that ends in ".dek" or ".txt" (any case). fileName is its part after the last
// "/", which must name a file of its own in the folder (IsBareFileName, not just the extension).
// False, with both outputs empty, for anything else.
bool TakeDeckUrl(const std::string& text, std::string& url, std::string& fileName);

// Queues the download of the deck at the clipboard's address into the plug-in's decks folder,
// through a temporary file there; nothing for a clipboard that holds no deck address.
void LoadDeckFromClipboardUrl();
// The download's success: the temporary file becomes the deck file, which is opened.
void DeckFromUrlDownloadedFunction(int downloadId);
// The failure of a deck download: the temporary file is removed, the game table is shown and
// "Error: Can't find valid deck at " and the address go to the game log.
void DeckDownloadFailedFunction(int downloadId);

// The cards (indices into the plug-in's database) into the deck editor: in place of the selected
// deck zone's list, then the deck rebuilt from the lists; or added to the card pool. The editor's
// state is refreshed. Nothing when that list does not exist.
void CopyCardsToDeckEditor(const int* cards, int count, bool toCardPool);
