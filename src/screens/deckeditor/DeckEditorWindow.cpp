/*
 * Splits the deck editor's view into two columns and each column into two stacked panels, sized
 * from the saved display settings with a gap of kSash for the bar between neighbours.
 * BuildDeckEditorWindow clears the handles, then builds the left and the right column, and the
 * right column builds the lower stack. The builders share the handles in EditorWidgets(), so the
 * clearing must come before the first panel. Heights count upward from the bottom, so the upper
 * panel of a column has the larger y.
 */
#include "screens/deckeditor/DeckEditorWindow.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"

#include <algorithm>

namespace {

constexpr int kSash = ResizeBarClass::kThickness;
constexpr int kPreviewPaletteBlack = 1;

// A height the window's rows can hold: the preferences reader keeps the saved one in 300 to 800,
// but a state that never read them has none.
int DeckListPanelHeight()
{
    const int height = gState->GetDisplaySettings().deckListHeight;
    return height >= 300 && height <= 800 ? height : 300;
}

// The deck list panel's height is saved with the preferences, so a drag of its bar keeps it.
void StoreDeckListPanelHeight()
{
    // Clamped to the range DeckListPanelHeight accepts, so a panel dragged to 900 is stored as 800
    // and not replaced by 300 at the next build.
    if (const ViewportClass* panel = EditorWidgets().frame.deckListPanel)
        gState->GetDisplaySettings().deckListHeight = std::clamp(panel->GetHeight(), 300, 800);
}

}  // namespace

void BuildDeckEditorWindow(ViewportClass* window)
{
    if (window == nullptr)
        return;
    DeckEditorWidgets& editor = EditorWidgets();
    // Slots beyond the plug-in's deck zones must be null, so every handle starts cleared.
    editor = DeckEditorWidgets{};
    editor.window = window;
    DeckEditorFrameWidgets& frame = editor.frame;
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    // The inner max keeps the upper bound from falling below 0 in a very narrow window, as
    // std::clamp needs its bounds in order.
    const int leftWidth = std::clamp(gState->GetDisplaySettings().cardWidth, 0, std::max(0, width - kSash));
    frame.leftColumn = AddPanel(window, 0, 0, leftWidth, height, 5);
    BuildDeckEditorLeftColumn(frame.leftColumn);
    frame.rightColumn = AddPanel(window, leftWidth + kSash, 0, std::max(0, width - leftWidth - kSash), height, 7);
    BuildDeckEditorRightColumn(frame.rightColumn);
    // The tiled cards cover the right column.
    GetWidgets().tiledCardView = frame.rightColumn;
    frame.columnBar = AddResizeBar(window, frame.leftColumn, frame.rightColumn, 1);
    // These two work on the controls and lists of the panels, so they run once both columns are
    // built.
    UpdateDeckEditorButtons();
    ShowDeckZoneList();
}

void BuildDeckEditorLeftColumn(ViewportClass* column)
{
    if (column == nullptr)
        return;
    DeckEditorFrameWidgets& frame = EditorWidgets().frame;
    const int width = column->GetWidth();
    const int height = column->GetHeight();
    // In a column 600 high with a card height of 400, the preview starts at y 200 and the filter
    // panel gets the lower 200 less kSash.
    const int previewHeight = std::clamp(gState->GetDisplaySettings().cardHeight, 0, std::max(0, height - kSash));
    frame.cardPreviewPanel = AddPanel(column, 0, height - previewHeight, width, previewHeight, 6, true);
    PaintPanel(frame.cardPreviewPanel, kPreviewPaletteBlack);
    BuildCardPreviewPanel(frame.cardPreviewPanel);
    frame.filterPanel = AddPanel(column, 0, 0, width, std::max(0, height - previewHeight - kSash), 7);
    BuildFilterPanel(frame.filterPanel);
    frame.leftBar = AddResizeBar(column, frame.cardPreviewPanel, frame.filterPanel, 0);
}

void BuildDeckEditorRightColumn(ViewportClass* column)
{
    if (column == nullptr)
        return;
    DeckEditorFrameWidgets& frame = EditorWidgets().frame;
    const int width = column->GetWidth();
    const int height = column->GetHeight();
    // A column too short for the saved height gives the list all but the bar's thickness, and the
    // lower stack then gets height 0.
    const int listHeight = std::min(DeckListPanelHeight(), std::max(0, height - kSash));
    frame.deckListPanel = AddPanel(column, 0, height - listHeight, width, listHeight, 6, true);
    BuildDeckListPanel(frame.deckListPanel);
    frame.lowerStack = AddPanel(column, 0, 0, width, std::max(0, height - listHeight - kSash), 7);
    BuildDeckEditorLowerStack(frame.lowerStack);
    ResizeBarClass* bar = AddResizeBar(column, frame.deckListPanel, frame.lowerStack, 0);
    bar->SetChangeFunction(StoreDeckListPanelHeight);
    frame.rightBar = bar;
}

void BuildDeckEditorLowerStack(ViewportClass* stack)
{
    if (stack == nullptr)
        return;
    DeckEditorFrameWidgets& frame = EditorWidgets().frame;
    const int width = stack->GetWidth();
    const int height = stack->GetHeight();
    frame.libraryPanel = AddPanel(stack, 0, 0, width, height, 7);
    BuildLibraryPanel(frame.libraryPanel);
    frame.cardPoolPanel = AddPanel(stack, 0, 0, width, height, 7);
    BuildCardPoolPanel(frame.cardPoolPanel);
    // All three panels are built at the full size of the stack and share one place, so the pool
    // and the details are hidden again to leave the library on view.
    frame.cardPoolPanel->SetIsVisible(false);
    frame.detailsPanel = AddPanel(stack, 0, 0, width, height, 7);
    BuildDeckDetailsPanel(frame.detailsPanel);
    frame.detailsPanel->SetIsVisible(false);
}
