// Chat texts: finding a sound file named in a chat line.
#pragma once

#include "game/GameServices.h"

// ExtractSoundFileName, which the game's receiver of chat lines asks too, is declared with the
// game's services.
