// The callbacks of the preferences' Sound page that other windows share.
#pragma once

// Sound on or off (SOUNDENABLED): the game window's "Sound:" switch shows it; saves.
void ToggleSoundEnabledFunction();
