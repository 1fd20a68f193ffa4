// The screens' frame overlays (the back-quote card data, the table tool hint, the tooltips) and the
// phase buttons' orientation.
#include "screens/Overlays.h"

#include "core/EditionTraits.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/TableCallbacks.h"
#include "table/CardInfoText.h"
#include "table/TableView.h"
#include "ui/Draw.h"

#include <string>

namespace {

// A hovered widget's help text shows once it has rested this long.
constexpr int64_t kToolTipDelayMs = 2500;
constexpr int kToolTipWidth = 400;
constexpr int kToolTipHeight = 800;
constexpr int kCardDataWidth = 200;
// The hint's font kind: the widgets' text font.
constexpr int kModeHintFont = 2;

bool IsMouseInsideWindow(StateClass& state)
{
    const InputState& input = state.GetInputState();
    return input.mouseX > 0 && input.mouseY > 0 && input.mouseX < state.GetScreenWidth() &&
           input.mouseY < state.GetScreenHeight();
}

}  // namespace

void DrawCardDataAtMouse()
{
    const InputState& input = gState->GetInputState();
    if (!input.isBackQuoteView)
        return;
    std::string text;
    for (const std::string& line : CardFieldLines(input.backQuoteCard))
        text += (text.empty() ? "" : "\n") + line;
    if (!text.empty())
        DrawTooltip(text.c_str(), input.mouseX, input.mouseY, kCardDataWidth, kToolTipHeight);
}

static const char* TableModeHintText()
{
    switch (gState->GetTableToolMode()) {
    case TableViewportClass::kToolZoom:
        return "Zooming";
    case TableViewportClass::kToolScale:
        // The earlier program has no card scale tool.
        return GetEditionTraits().hasScaleTool ? "Scaling" : "";
    case TableViewportClass::kToolPan:
        return "Panning";
    case TableViewportClass::kToolTilt:
        return "Tilting Table";
    case TableViewportClass::kToolMarking:
        return "Marking Table";
    default:
        break;
    }
    // An armed card function names itself by its label in the plug-in.
    const int kind = gState->GetDragState().armedCardFunctionKind;
    if ((kind < 1 || kind > 26) && kind != 37 && kind != 38)
        return "";
    const PluginClass* plugin = gState->GetPlugin();
    const int slot = plugin != nullptr ? plugin->GetCardFunctionKindSlot(kind) : -1;
    const char* label = slot >= 0 ? plugin->GetCardFunctionLabel(slot) : nullptr;
    return label != nullptr ? label : "";
}

void ShowTableModeHint()
{
    if (!IsMouseInsideWindow(*gState))
        return;
    const char* text = TableModeHintText();
    if (text[0] == '\0')
        return;
    const InputState& input = gState->GetInputState();
    DrawTextAt(text, input.mouseX + 12, input.mouseY - 4, 1.0f, 1.0f, 1.0f, kModeHintFont, true);
}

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
