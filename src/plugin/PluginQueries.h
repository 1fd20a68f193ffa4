// The loaded plug-in asked without a plug-in object at hand: its counts, its cards and their
// images, its recent sounds and its function settings.
#pragma once

class ImageClass;
class PluginClass;

// The loaded plug-in; null while none is loaded or before the program's state exists.
PluginClass* LoadedPlugin();
// The loaded plug-in's name; "" while none is loaded.
const char* LoadedPluginName();

// The number of player statistics and of game zones the plug-in defines.
int GetPluginNumPlayerStats();
int GetPluginNumGameZones();
// True when card is an index of the plug-in's card database.
bool IsPluginCardIndex(int card);
// The text of column of card in the card database (column 0 is the name); null out of range.
const char* GetPluginCardField(int card, int column);
// Queues the loading of card's images.
void RequestPluginCardImage(int card);
// The card-back image's slot in the plug-in's card image table; -1 when there is none.
int GetPluginCardBackImageSlot();
// The slot of image number image of card in the card image table; -1 when the card is invalid or
// that image is not loaded.
int GetPluginCardImageSlot(int image, int card);
// The image at slot of the loaded plug-in's card image table when it is loaded; null otherwise
// (no plug-in, a slot below 0, an image not loaded yet).
ImageClass* GetPluginLoadedImage(int slot);
// The number of image names of card (0 for an invalid card), whether its images are loaded and
// whether image number image is loaded and wider than high.
int GetPluginNumCardImages(int card);
bool ArePluginCardImagesLoaded(int card);
bool IsPluginCardImageLandscape(int image, int card);
// The slot of counter image number counter; -1 when there is none.
int GetPluginCounterImageSlot(int counter);
// The card image table's textures released and made again around a video-mode change, while a
// plug-in is loaded.
void ReleasePluginCardTextures();
void RegeneratePluginCardTextures();
// Registers those two with the widget layer's textures (ui/draw/Textures.h).
void RegisterPluginCardTextures();
// Recent SoundShare sound i sent (incoming false) or received; "" when there is none (i of -1
// included).
const char* GetPluginRecentSound(bool incoming, int i);
// Shows the recent sounds sent and received on the SoundShare panel's rows (ui/sound/ChatSounds.h);
// every row empty without a plug-in.
void RefreshRecentSoundLists();

// The plug-in's back visibility setting (4: Shift switches the card drawing in the game view).
int GetPluginBackVisibility();
// The numbers of the plug-in's general and card functions; 0 without a plug-in.
int GetPluginNumGeneralFunctions();
int GetPluginNumCardFunctions();
