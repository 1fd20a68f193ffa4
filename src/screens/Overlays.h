// The screens' frame overlays (card text and card data at the mouse, the table tool hint, the
// tooltips), which the windows' builder installs in the frame.
#pragma once

// The previewed card's text box next to the mouse when images are not drawn this frame.
void DrawCardTextAtMouse();
// The back-quote view's card data lines at the mouse.
void DrawCardDataAtMouse();
// The table tool mode's hint next to the mouse.
void ShowTableModeHint();
// The focused field's tooltip at the mouse.
void ShowFocusedFieldTooltip();
// The hovered widget's tooltip once it has stayed unchanged for 2500 ms.
void ShowDelayedTooltip();