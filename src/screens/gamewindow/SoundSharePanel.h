// The right area's SoundShare page: the sounds folders' buttons, the recent sounds sent and
// received, each with a listen and a send button, and "Configure..." and "Tutorial...".
#pragma once

class ViewportClass;

// Fills page from the top down and keeps its widgets in the state object. The rows follow the
// recent lists through RefreshRecentSoundLists (plugin/PluginQueries.h) and the page's size
// through LayoutSoundSharePanel (ui/sound/ChatSounds.h). Nothing in the legacy program.
void BuildSoundSharePanel(ViewportClass* page);

// The page's buttons. A row button acts on the row of its table the mouse is over.
void ListenOutgoingSoundFunction();
void SendOutgoingSoundFunction();
void ListenIncomingSoundFunction();
void SendIncomingSoundFunction();
void ConfigureSoundShareFunction();
void OpenSoundShareTutorialFunction();
