// What the widgets and the input dispatch ask of table play.
#include "table/TableWidgetCalls.h"

#include "core/FontKinds.h"
#include "core/State.h"
#include "core/StateWidgets.h"
#include "game/Game.h"
#include "plugin/Plugin.h"
#include "table/CardInfoText.h"
#include "table/TableView.h"
#include "ui/Color.h"
#include "ui/Draw.h"
#include "ui/Label.h"
#include "ui/Skin.h"
#include "ui/Viewport.h"

#include <algorithm>
#include <string>
#include <vector>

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

namespace {

// The font the viewer's lines are wrapped in (ComposeCardInfoText).
constexpr int kCardTextFont = 1;

}  // namespace

void DrawCardInfoBox(const ObjectClass* viewer, const std::vector<std::string>& lines)
{
    if (lines.empty() || viewer == nullptr || !viewer->IsVisible())
        return;
    const int lineHeight = GetFontHeight(kCardTextFont) + 1;
    const int width = std::max(kMinCardTextWidth, viewer->GetWidth());
    const int height = lineHeight * static_cast<int>(lines.size()) + 4;
    int left = viewer->GetScreenX();
    if (left + width > gState->GetScreenWidth())
        left = std::max(0, gState->GetInputState().mouseX - width);
    const int bottom = viewer->GetScreenY();
    DrawBoxColor(left, bottom, width, height, SkinColor(kSkinList, kSkinDefault, kSkinBody),
                 SkinColor(kSkinList, kSkinDefault, kSkinBorder));
    const ColorClass ink = SkinColor(kSkinList, kSkinDefault, kSkinText);
    // From the bottom of the box upwards, so that the first line stands on top.
    int y = bottom + 3;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line, y += lineHeight)
        DrawTextColor(line->c_str(), left + 2, y, ink, kCardTextFont);
}

void FitCardPreviewImage(int /*y*/)
{
    DrawCardInfoBox(gState->GetWidgets().panels.cardPreviewPane, gState->GetZonePaneState().cardInfoLines[0]);
}

void FitZoomCardPreviewImage(int /*y*/)
{
    // The deck editor's viewer is the second one and holds its text.
    DrawCardInfoBox(gState->GetWidgets().deckEditor.frame.cardPreviewPanel, gState->GetZonePaneState().cardInfoLines[1]);
}

bool IsMouseOverTableView()
{
    const TableViewportClass* table = gState->GetWidgets().tableView;
    return table != nullptr && table->GetIsMouseOver();
}
