// The legacy program's game window: the table tool row that begins with the plug-in's functions
// as two menus, a Mark button that says whether marking is on, and reveal windows that list no
// viewers.
#include "legacy/LegacyGameWindow.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/tableview/RevealPanels.h"
#include "screens/tableview/RevealWindowCallbacks.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableArea.h"
#include "screens/tableview/TableCallbacks.h"
#include "table/TableView.h"
#include "ui/widgets/Button.h"
#include "ui/draw/FontMetrics.h"
#include "ui/widgets/Label.h"
#include "ui/menus/Menu.h"
#include "ui/widgets/Viewport.h"

#include <string>

namespace {

// One label in place of the seat rows; the owner and others check boxes stand over its blanks.
constexpr const char* kVisibleToOwner = "Visible to owner:";
constexpr const char* kVisibleTo = "Visible to owner:         others:";

// The Mark button says whether marking is on.
class MarkButton : public ButtonClass
{
public:
    void Draw() override
    {
        const char* caption = gState->GetTableToolMode() == TableViewportClass::kToolMarking ? "Mark ON" : "Mark OFF";
        if (std::string(GetText()) != caption)
            SetText(caption);
        ButtonClass::Draw();
    }
};

}  // namespace

ButtonClass* AddLegacyMarkButton(ViewportClass* centre, int x, int y)
{
    TableAreaWidgets& area = AreaWidgets();
    if (const PluginClass* plugin = gState->GetPlugin()) {
        area.generalFunctionsMenu = AddFunctionMenu(centre, x + 27, y, "General>", *plugin, false);
        area.cardFunctionsMenu =
            AddFunctionMenu(centre, area.generalFunctionsMenu->GetRight() + 2, y, "Card>", *plugin, true);
        x = area.cardFunctionsMenu->GetRight() - 27 + 18;
    }
    // Fitted to the wider of its two captions.
    auto* mark = new MarkButton();
    centre->AddChild(mark);
    mark->Setup(centre, x + 27, y, -1, kTableToolBarHeight, "Mark OFF", MarkToolFunction, ToggleMarksMeasuredFunction);
    return mark;
}

void BuildLegacyRevealViewerRow(ViewportClass* window, RevealWindowWidgets& widgets, int i)
{
    const int line = PanelLineHeight();
    const int toggleY = line + 14;
    LabelClass* label = AddLabel(window, 5, line + 17, kVisibleTo);
    label->SetResizeMode(1);
    const FontClass font;
    widgets.visibleToOwnerToggle = AddRevealCheckBox(window, 5 + font.GetTextWidth(0, kVisibleToOwner) + 2, toggleY,
                                                     kRevealSlotOwnerBoxFunctions[i], nullptr);
    widgets.visibleToOthersToggle = AddRevealCheckBox(window, 5 + font.GetTextWidth(0, kVisibleTo) + 2, toggleY,
                                                      kRevealSlotOthersBoxFunctions[i], nullptr);
}
