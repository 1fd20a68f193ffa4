// SDL_sound, loaded when the first sound is decoded rather than with the program: the sound code
// calls SDL_sound's own API (SDL_sound.h), which this library defines by forwarding to Debian's
// libSDL_sound-1.0.so.1. Only the functions the sound code uses are there, called from the main
// thread.
#pragma once

// Loads SDL_sound if that was not tried yet (without setting its decoders up). True when it is
// loaded; false when it could not be (a line on stderr says why, and no sample can then be made).
bool PlatformSoundLibraryLoaded();
