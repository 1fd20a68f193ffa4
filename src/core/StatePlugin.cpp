// The state object's operations on the plug-in, the deck being edited and the phase image.
#include "core/State.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "plugin/Plugin.h"
#include "ui/ImageGenericRecord.h"
#include "ui/ImageRef.h"

#include <string>

// Connects the loaded plug-in's phases and deck files to the state object's image store, widgets
// and deck. Phase images are first given slots, which the display step later looks up, so a phase
// without a loaded image hides the widget. Deck loading picks a reader by file ending and passes
// its result back as 1 or 0.
void StateClass::LoadPhaseImages()
{
    const int numPhases = mPlugin->GetNumPhases();
    if (!mDisplay.isPhaseImages || numPhases <= 0)
        return;
    for (int number = 1; number <= numPhases; ++number)
    {
        const int phase = number - 1;
        // A slot other than -1 is kept, so a repeated call fills only the gaps.
        if (mPlugin->GetPhaseImageSlot(phase) != -1)
            continue;
        // File names count from 1 but phases from 0: phase 0 looks for "Phase1", with ".jpg" added
        // if needed.
        std::string path = std::string("plugins/") + mPlugin->GetName() + "/images/Phase" + std::to_string(number);
        if (!IsImageFileName(path))
            path += ".jpg";
        mPlugin->SetPhaseImageSlot(phase, mGeneralImages->FindOrAddImage(path.c_str()));
    }
}

void StateClass::ShowPhaseImage(int phase)
{
    ImageRefClass* widget = mWidgets.phaseImage;
    // An invalid phase leaves the widget showing what it did before.
    if (widget == nullptr || !mPlugin->IsValidPhaseIndex(phase))
        return;
    const int slot = mPlugin->GetPhaseImageSlot(phase);
    const ImageClass* image = mGeneralImages->IsImageLoaded(slot) ? mGeneralImages->GetImage(slot) : nullptr;
    if (!mDisplay.isPhaseImages || image == nullptr)
    {
        widget->SetImageSlot(-1);
        widget->SetIsVisible(false);
        return;
    }
    widget->SetImageSlot(slot);
    widget->SetIsVisible(true);
    // Lines up the right edges: a panel 200 wide and an image 60 wide give x = 140. Without a
    // panel, x stays unchanged.
    if (const ObjectClass* panel = mWidgets.phaseImageWidthPanel)
        widget->SetX(panel->GetWidth() - image->GetWidth());
    // Puts y plus the image's height 6 past the panel's: panel y 100, height 40 and image height
    // 30 give y = 116.
    if (const ObjectClass* panel = mWidgets.phaseImageBasePanel)
        widget->SetY(panel->GetY() + panel->GetHeight() + 6 - image->GetHeight());
}

// Returns 1 for a missing file, which is logged, and also for an unsupported ending, which is not.
// A null name counts as empty and so returns 1 too.
int StateClass::LoadPluginDeck(const char* fileName)
{
    const std::string name = fileName != nullptr ? fileName : "";
    const int kind = EndsWithNoCase(name, ".txt") ? 1 : EndsWithNoCase(name, ".dek") ? 2 : 0;
    const std::string path = std::string("plugins/") + mPlugin->GetName() + "/decks/" + name;
    if (!FileExistsAtPath(path))
    {
        WriteGameLogString("Deck file not found: " + path);
        return 1;
    }
    if (kind == 1)
        return LoadPluginDeckList(path.c_str());
    if (kind == 2)
        return LoadPluginDeckFile(path.c_str());
    return 1;
}

int StateClass::LoadPluginDeckFile(const char* path)
{
    return mDeck->ReadDeckFile(path) ? 1 : 0;
}

int StateClass::LoadPluginDeckList(const char* path)
{
    return mDeck->ReadDeckList(path) ? 1 : 0;
}

void StateClass::MatchDeckSuperZonesToPlugin()
{
    mDeck->MatchSuperZonesToPlugin();
}
