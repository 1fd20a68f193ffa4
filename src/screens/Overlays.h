// The screens' frame overlays (card data at the mouse, the table tool hint, the
// tooltips), which the windows' builder installs in the frame.
#pragma once

// The back-quote view's card data lines at the mouse.
void DrawCardDataAtMouse();
// The table tool mode's hint next to the mouse.
void ShowTableModeHint();
// The focused field's tooltip at the mouse.
void ShowFocusedFieldTooltip();
// The hovered widget's tooltip once it has stayed unchanged for 2500 ms.
void ShowDelayedTooltip();
// Lays the phase buttons out in a column, or in a row when the column would leave the window; the
// frame reaches it through the widget layer's hooks after a resize.
void ChoosePhaseOrientation();
