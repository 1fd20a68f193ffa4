// Plain-text clipboard: the X11 CLIPBOARD selection on SDL's display, or an in-process buffer.
#pragma once

#include <SDL.h>

#include <cstddef>
#include <string>

// While SDL's video runs on an X11 display the clipboard is that display's CLIPBOARD selection;
// without one (no video, another video driver) it is a buffer inside this process. Texts are
// bytes, handed over as UTF8_STRING or STRING unchanged. Main thread only.

// Puts a copy of text on the clipboard and takes ownership of the selection.
// Returns true when the text was placed; false for a null text or when the X server
// did not give us the selection.
bool CopyTextToClipboard(const char* text);

// Empties buffer, then copies at most size - 1 bytes of clipboard text and a terminating zero
// into it (the text ends at its first zero byte). Returns 0 when the clipboard holds no text or
// cannot be read, otherwise the number of bytes copied plus 1. Reading another program's text
// waits at most about a second for it to answer.
int PasteTextFromClipboard(char* buffer, int size);

// The clipboard's text, at most maxBytes of it, into text. False (text empty) when there is none.
bool PlatformGetClipboardText(std::string& text, size_t maxBytes);

// The event pump hands every SDL_SYSWMEVENT here: it answers other programs' requests for our
// text (TARGETS, UTF8_STRING, STRING, TEXT) while we own the selection. Returns true when the
// event was one of ours and has been handled.
bool PlatformHandleClipboardEvent(const SDL_Event& event);

// Makes the clipboard use the named X selection in place of "CLIPBOARD" (null restores it), so
// that tests running side by side on one display keep apart.
void PlatformSetClipboardSelectionName(const char* name);
