// The screens' frame overlays and the phase buttons' orientation. The card views, the table tools,
// the phase area and the tooltips are not built yet, so there is nothing to draw or lay out.
#include "screens/Overlays.h"

void DrawCardTextAtMouse() {}

void DrawCardDataAtMouse() {}

void ShowTableModeHint() {}

void ShowFocusedFieldTooltip() {}

void ShowDelayedTooltip() {}

void ChoosePhaseOrientation() {}
