// The avatar table's standing pictures and the phase image table.
#include "screens/StartUpImages.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/images/ImageGenericRecord.h"

// Both functions work on tables reached through gState, so the state object must exist first.
void LoadDefaultAvatarImages()
{
    ImageGenericRecordClass& avatars = *gState->GetAvatarImages();
    const char* const pictures[2] = {"images/avatars/empty.jpg", "images/avatars/unknown.jpg"};
    // Array order sets the fixed index: 0 is the empty picture, 1 the unknown one.
    for (int which = 0; which < 2; ++which)
        avatars.SetFixedIndex(which, avatars.FindOrAddImage(pictures[which]));
}

void ResetPhaseImageTable()
{
    gState->GetGeneralImages()->Clear();
    PluginClass& plugin = *gState->GetPlugin();
    // Slots left unreset would still refer to images just cleared.
    for (int phase = 0; phase < plugin.GetNumPhases(); ++phase)
        plugin.SetPhaseImageSlot(phase, -1);
}
