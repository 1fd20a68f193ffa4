// The earlier program's game window.
#pragma once

class ButtonClass;
class ViewportClass;

// The table tool row's "General>" and "Card>" menus of the plug-in's functions, then its Mark
// button at (x, y) of centre, captioned "Mark ON" while marking and "Mark OFF" otherwise; returns
// the button.
ButtonClass* AddEarlierMarkButton(ViewportClass* centre, int x, int y);
