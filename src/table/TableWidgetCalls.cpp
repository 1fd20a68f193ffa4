// What the widgets and the input dispatch ask of table play (least forms).
#include "table/TableWidgetCalls.h"

#include "core/State.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "table/CardInfoText.h"
#include "table/TableView.h"
#include "ui/Draw.h"
#include "ui/Label.h"

#include <algorithm>
#include <string>

void SelectSeatZoneButton(int identifier, int row)
{
    if (identifier < 11 || identifier > 20)
        return;
    const int seat = identifier - 11;
    if (seat >= gState->GetGame().GetNumSeats())
        return;
    StatsAreaWidgets& stats = gState->GetWidgets().stats;
    const int numStats = gState->GetPlugin()->GetNumPlayerStats();
    for (int j = 0; j < numStats && j < StatsAreaWidgets::kNumStats; ++j)
        if (LabelClass* label = stats.statLabels[seat][j])
            label->SetIsSelected(j == row);
}

void FitCardPreviewImage(int /*y*/)
{
    std::string text;
    for (const std::string& line : gState->GetZonePaneState().cardInfoLines[0])
        text += line + "\n";
    const int width = std::max(kMinCardTextWidth, CardPreviewPaneWidth());
    const InputState& input = gState->GetInputState();
    DrawTooltip(text.c_str(), input.mouseX, input.mouseY, width, 800);
}

// Least form: the text box arrives with the card views.
void FitZoomCardPreviewImage(int y) {}

bool IsMouseOverTableView()
{
    const TableViewportClass* table = gState->GetWidgets().tableView;
    return table != nullptr && table->GetIsMouseOver();
}
