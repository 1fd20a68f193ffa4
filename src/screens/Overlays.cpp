// The screens' frame overlays and the phase buttons' orientation. The card data view and the table
// tool hint are not built yet, so only the tooltips draw here.
#include "screens/Overlays.h"

#include "core/LoopClock.h"
#include "core/State.h"
#include "screens/TableCallbacks.h"
#include "ui/Draw.h"

namespace {

// A hovered widget's help text shows once it has rested this long.
constexpr int64_t kToolTipDelayMs = 2500;
constexpr int kToolTipWidth = 400;
constexpr int kToolTipHeight = 800;

bool IsMouseInsideWindow(StateClass& state)
{
    const InputState& input = state.GetInputState();
    return input.mouseX > 0 && input.mouseY > 0 && input.mouseX < state.GetScreenWidth() &&
           input.mouseY < state.GetScreenHeight();
}

}  // namespace

void DrawCardDataAtMouse() {}  // Least form: arrives with the card views.

void ShowTableModeHint() {}  // Least form: arrives with the table tools.

void ShowFocusedFieldTooltip()
{
    if (!IsMouseInsideWindow(*gState))
        return;
    const char* text = gState->GetTableHoverText();
    if (text[0] == '\0' || gState->GetIsCardHovering())
        return;
    const InputState& input = gState->GetInputState();
    DrawTooltip(text, input.mouseX, input.mouseY, kToolTipWidth, kToolTipHeight);
}

void ShowDelayedTooltip()
{
    if (!gState->GetIsToolTipsVisible() || !IsMouseInsideWindow(*gState))
        return;
    const char* text = gState->GetToolTipText();
    const int changeTime = gState->GetToolTipTime();
    if (text[0] == '\0' || changeTime == 0)
        return;
    // The change time holds the clock's ticks cut to 32 bits; compare in the same width.
    const int now = static_cast<int>(GetLoopClock().GetTicks());
    if (static_cast<int64_t>(now) - changeTime <= kToolTipDelayMs)
        return;
    const InputState& input = gState->GetInputState();
    DrawTooltip(text, input.mouseX, input.mouseY, kToolTipWidth, kToolTipHeight);
}

void ChoosePhaseOrientation()
{
    FitPhaseButtons();
}
