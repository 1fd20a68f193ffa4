// The loaded plug-in's counts, cards, card images and function settings.
#include "plugin/PluginQueries.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/sound/ChatSounds.h"
#include "ui/images/Image.h"
#include "ui/images/ImageRecord.h"
#include "ui/draw/Textures.h"

// Answers questions about the loaded plug-in for callers that hold no plug-in object, by way of
// the global state. Queries that go through LoadedPlugin accept a missing state or plug-in and
// give null, false, 0 or an empty text. The others follow gState directly and need it to exist.
// The texture functions are handed over as callbacks, and the recent sounds are copied row by row
// to the panel.
PluginClass* LoadedPlugin()
{
    return gState != nullptr ? gState->GetPlugin() : nullptr;
}

const char* LoadedPluginName()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetName() : "";
}

int GetPluginNumPlayerStats()
{
    // Needs both the state and its plug-in to exist; there is no fallback here, unlike in the
    // queries that use LoadedPlugin.
    return gState->GetPlugin()->GetNumPlayerStats();
}

int GetPluginNumGameZones()
{
    return gState->GetPlugin()->GetNumGameZones();
}

bool IsPluginCardIndex(int card)
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr && plugin->IsValidIndex(card);
}

const char* GetPluginCardField(int card, int column)
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetCardField(card, column) : nullptr;
}

void RequestPluginCardImage(int card)
{
    if (PluginClass* plugin = LoadedPlugin())
        plugin->RequestCardImage(card);
}

int GetPluginCardBackImageSlot()
{
    return gState->GetPlugin()->GetCardBackImageSlot();
}

int GetPluginCardImageSlot(int image, int card)
{
    return gState->GetPlugin()->GetCardImageSlot(image, card);
}

ImageClass* GetPluginLoadedImage(int slot)
{
    PluginClass* plugin = LoadedPlugin();
    // The slot queries give -1 for no image, so their result can be passed in unchecked and comes
    // back as null.
    if (plugin == nullptr || slot < 0)
        return nullptr;
    ImageClass* image = plugin->GetCardImages().GetImage(slot);
    // A table entry can exist before its image has been loaded; such an entry counts as none.
    return image != nullptr && image->GetIsLoaded() ? image : nullptr;
}

int GetPluginNumCardImages(int card)
{
    return gState->GetPlugin()->GetNumCardImages(card);
}

bool ArePluginCardImagesLoaded(int card)
{
    return gState->GetPlugin()->AreCardImagesLoaded(card);
}

bool IsPluginCardImageLandscape(int image, int card)
{
    return gState->GetPlugin()->IsCardImageLandscape(image, card);
}

int GetPluginCounterImageSlot(int counter)
{
    return gState->GetPlugin()->GetCounterImageSlot(counter);
}

void ReleasePluginCardTextures()
{
    // Needs the state itself, but does nothing unless a plug-in is both present and marked as
    // loaded. RegeneratePluginCardTextures tests the same.
    if (gState->GetIsPluginLoaded() && gState->GetPlugin() != nullptr)
        gState->GetPlugin()->GetCardImages().ReleaseTextures();
}

void RegeneratePluginCardTextures()
{
    if (gState->GetIsPluginLoaded() && gState->GetPlugin() != nullptr)
        gState->GetPlugin()->GetCardImages().RegenerateTextures();
}

void RegisterPluginCardTextures()
{
    // Both functions look up the plug-in when they are called, so the registration does not depend
    // on which plug-in is loaded now.
    RegisterTextureOwner(ReleasePluginCardTextures, RegeneratePluginCardTextures);
}

int GetPluginBackVisibility()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetBackVisibility() : 0;
}

int GetPluginNumGeneralFunctions()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumGeneralFunctions() : 0;
}

int GetPluginNumCardFunctions()
{
    const PluginClass* plugin = LoadedPlugin();
    return plugin != nullptr ? plugin->GetNumCardFunctions() : 0;
}

const char* GetPluginRecentSound(bool incoming, int i)
{
    const PluginClass* plugin = LoadedPlugin();
    if (plugin == nullptr)
        return "";
    // Sent and received sounds are kept in separate lists, so the same i can name different
    // sounds.
    const char* name = incoming ? plugin->GetRecentIncomingSound(i) : plugin->GetRecentOutgoingSound(i);
    return name != nullptr ? name : "";
}

void RefreshRecentSoundLists()
{
    // Writes every row, empty ones too, so names shown earlier do not stay behind.
    for (int i = 0; i < PluginClass::kMaxRecentSounds; ++i) {
        ShowRecentSound(false, i, GetPluginRecentSound(false, i));
        ShowRecentSound(true, i, GetPluginRecentSound(true, i));
    }
}
