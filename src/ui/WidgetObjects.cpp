// The widget layer's heap objects of the state: making them anew and freeing them.
#include "ui/WidgetObjects.h"

#include "core/State.h"
#include "ui/sound/ChatRecord.h"
#include "ui/draw/FontMetrics.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/menus/MenuPopRecord.h"
#include "ui/sound/Sound.h"

// Replaces the state's widget objects as one set, freeing the old ones before allocating. Pointers
// taken from the state earlier are stale afterwards and must be fetched again.
void CreateWidgetObjects(StateClass& state)
{
    FreeWidgetObjects(state);
    StateObjects& objects = state.GetOwnedObjects();
    objects.sound = new Sound();
    objects.avatarImages = new ImageGenericRecordClass();
    objects.generalImages = new ImageGenericRecordClass();
    objects.fonts = new FontClass();
    objects.chatSounds = new ChatRecordClass();
    objects.popupMenus = new MenuPopRecordClass();
}

void FreeWidgetObjects(StateClass& state)
{
    StateObjects& objects = state.GetOwnedObjects();
    // The reverse of the creation order in CreateWidgetObjects; an object added there needs its
    // release here, or each renewal leaks it.
    FreeStateObject(objects.popupMenus);
    FreeStateObject(objects.chatSounds);
    FreeStateObject(objects.fonts);
    FreeStateObject(objects.generalImages);
    FreeStateObject(objects.avatarImages);
    FreeStateObject(objects.sound);
}
