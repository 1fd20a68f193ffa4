// The legacy program's game window.
#pragma once

class ButtonClass;
class ViewportClass;
struct RevealWindowWidgets;

// The table tool row's "General>" and "Card>" menus of the plug-in's functions, then its Mark
// button at (x, y) of centre, captioned "Mark ON" while marking and "Mark OFF" otherwise; returns
// the button.
ButtonClass* AddLegacyMarkButton(ViewportClass* centre, int x, int y);
// Reveal window i's row of who sees its cards: one label "Visible to owner: others:" with the
// owner and others check boxes over its blanks, and no seat rows.
void BuildLegacyRevealViewerRow(ViewportClass* window, RevealWindowWidgets& widgets, int i);
