// Folding UTF-8 marks and accented letters, and pasted code-page bytes, to the plain ASCII of card names.
#pragma once

#include <cstddef>
#include <string>

// Replaces text by its folded form: typographic quotes, dashes and the ellipsis become their
// ASCII forms, letters with diacritics their base letter in the same case, other known marks a
// space; every other byte from 0x80 up becomes one space per byte. ASCII stays as it is.
void ReplaceUtf8Punctuation(std::string& text);

// Appends to out the fold of the byte or UTF-8 sequence that starts at position in text and
// returns how many bytes it covered (at least 1; 0 when position is at or past the end).
size_t ReplaceUtf8Character(size_t position, const std::string& text, std::string& out);

// Folds clipboard text in place: the grave accent becomes an apostrophe, and the Mac OS Roman
// bytes 0x87, 0x9A, 0x9E and 0xAE become a, o, u and AE. size is the whole buffer's size; the
// text grows by one byte per 0xAE and is cut to fit when the buffer has no room left for it.
void FoldPastedText(char* buffer, size_t size);

// Reads at most size - 1 bytes of clipboard text into buffer; when the clipboard held none, the
// buffer keeps its text. Either way the buffer is then folded by FoldPastedText.
void PasteClipboardText(char* buffer, size_t size);
