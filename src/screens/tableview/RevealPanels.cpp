// The reveal windows' contents, built once per window; SetupRevealWindow fills them for a slot.
#include "screens/tableview/RevealPanels.h"

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/tableview/RevealWindowCallbacks.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/tableview/ViewWidgets.h"
#include "table/RevealedView.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/ScrollBar.h"

#include <initializer_list>
#include <memory>

namespace {

// Fills one reveal window with its controls and records their pointers in the slot's
// RevealWindowWidgets, which the code in RevealWindows.cpp later reads to show a reveal.
// BuildRevealedCardsPanel checks its arguments, then adds the title row, the card view, the viewer
// row, the bottom row and a resize grip. Heights are measured upward from the window's bottom
// edge, so the title sits at the window's height less the bar. Texts that depend on the reveal
// start blank or provisional here, and callbacks are taken from per-slot tables at index i, except
// for the seat toggles, which share one.
constexpr const char* kCloseTooltip =
    "Left-click this button to stop revealing the X cards displayed below. They go back where the pulldown menus at "
    "the bottom of this window say.";
constexpr const char* kDoneTooltip =
    "Left-click this button to stop revealing the X cards displayed above. They go back where the pulldown menus to "
    "the left say.";
constexpr const char* kSeatToggleTooltip = "Left-click to toggle if the cards above are visible to the named person.";
constexpr const char* kPlayTooltip = "Left-click to play to the table a random card from those displayed above.";
constexpr const char* kDiscardTooltip = "Left-click to discard a random card from those displayed above.";
constexpr const char* kSideTooltip =
    "This pulldown menu lets you choose where the cards displayed above are sent once you close this window, "
    "specifically whether they are sent to the top or bottom of the specified game zone.";
constexpr const char* kZoneTooltip =
    "This pulldown menu lets you choose where the cards displayed above are sent once you close this window, "
    "specifically which game zone they are sent to.";
constexpr const char* kShuffleTooltip =
    "This pulldown menu lets you choose whether the zone these cards are sent to is stuffled when they are sent "
    "there.";
// Adds the entries in the order given; an empty list is allowed, as for the zone choice, whose
// entries come later. The tooltip travels through SetName.
PullDownSelectorClass* AddSelector(ViewportClass* window, int x, int y, int width, std::initializer_list<const char*> entries,
                                   const char* tooltip)
{
    auto* selector = new PullDownSelectorClass();
    window->AddChild(selector);
    selector->Setup(window, x, y, width, PanelLineHeight() + 4, nullptr);
    // Mode 1 keeps a control with the window's bottom edge when the window is resized; the viewer
    // and bottom rows use it throughout.
    selector->SetResizeMode(1);
    selector->SetName(tooltip);
    for (const char* entry : entries)
        selector->FindOrAddEntry(entry);
    return selector;
}

// The title bar (the drag handle), the title, the revealer's avatar just left of the window and "x".
void BuildTitleRow(ViewportClass* window, RevealWindowWidgets& widgets, int i)
{
    const int line = PanelLineHeight();
    // Four pixels more than a line, so the line-sized "x" has 2 pixels free above and below: with
    // a line of 14 the bar is 18 high, and the button starts 16 below the top.
    const int bar = line + 4;
    const int width = window->GetWidth();
    const int height = window->GetHeight();
    widgets.titleBar = AddBox(window, 0, height - bar, width, bar);
    widgets.titleBar->SetPressFunction(kRevealWindowDragFunctions[i]);
    widgets.titleLabel = AddLabel(window, 3, height - line - 1, "Revealed");
    auto* avatar = new ImageRefClass();
    window->AddChild(avatar);
    // The negative x puts the picture outside the window, level with its top. Code that places the
    // window must therefore leave at least 50 pixels free on its left.
    avatar->Setup(window, -50, height - 50, 50, 50);
    avatar->SetWidth(50);
    avatar->SetHeight(50);
    avatar->SetHasOwnSize(true);
    // Only the table of pictures is set here; SetupRevealWindow picks the revealer's picture from
    // it for each reveal.
    avatar->SetImageTable(gState->GetAvatarImages());
    avatar->SetResizeMode(2);
    widgets.avatar = avatar;
    // The "x" lies on top of the title bar, so ToggleRevealWindowDrag ignores the mouse while it
    // is over this button. It shares its callback with "Done": both take the put-back choices
    // before closing.
    widgets.closeButton = AddButton(window, width - line - 2, height - line - 2, line, line, "x",
                                    kRevealWindowCloseFunctions[i], nullptr, kCloseTooltip);
}

// The slot's cards with their scroll bar under them.
void BuildRevealedView(ViewportClass* window, RevealWindowWidgets& widgets, int i)
{
    const int line = PanelLineHeight();
    const int bar = line + 4;
    auto* view = new RevealedViewportClass();
    // The widget takes ownership of the view through the unique_ptr. The raw pointer kept in
    // widgets.view is for access only and must not be deleted.
    auto* widget = new ZoneViewWidgetClass(std::unique_ptr<ZoneViewportClass>(view));
    window->AddChild(widget);
    // The view's top meets the title bar's lower edge: with a line of 14 and a height of 200 it
    // starts at 63 and is 119 high, ending at 182, which is 200 less the bar of 18. The space
    // beneath holds the scroll bar and the two rows of controls, so a change to either figure
    // needs the other adjusted.
    widget->Setup(window, 5, line + bar + 31, window->GetWidth() - 10, window->GetHeight() - 3 * line - 39);
    view->GetZone().SetRevealSlot(i);
    widgets.view = view;
    widgets.viewWidget = widget;
    auto* scroll = new ScrollBarClass();
    window->AddChild(scroll);
    scroll->Setup(window, ScrollBarClass::kHorizontal, widget);
    scroll->SetChangeFunction(kRevealSlotScrollFunctions[i]);
}

// "Visible to" with a name and a toggle per seat, and the two hidden owner and others check boxes.
void BuildViewerRow(ViewportClass* window, RevealWindowWidgets& widgets, int i)
{
    // An installed override builds this whole row and nothing below runs. Seats whose label or
    // toggle it leaves null are skipped by LayOutSeatRows.
    if (const auto build = GetScreensLegacyOverrides().buildRevealViewerRow)
        return build(window, widgets, i);
    const int line = PanelLineHeight();
    const int toggleY = line + 14;
    ObjectClass* previous = AddLabel(window, 5, line + 17, "Visible to");
    previous->SetResizeMode(1);
    // These positions are provisional: the names are still empty, and LayOutSeatRows moves each
    // label and toggle once the names and their widths are known.
    for (int k = 0; k < RevealWindowWidgets::kNumSeats; ++k) {
        LabelClass* label = AddLabel(window, previous->GetRight() + 25, line + 17, "");
        label->SetResizeMode(1);
        widgets.seatLabels[k] = label;
        // All seat toggles share one callback, which finds the clicked one by its hover, so each
        // must be stored under its own seat index.
        widgets.seatToggles[k] =
            AddRevealCheckBox(window, label->GetX() + 46, toggleY, RevealSeatToggleFunction, kSeatToggleTooltip);
        previous = widgets.seatToggles[k];
    }
    widgets.visibleToOwnerToggle =
        AddRevealCheckBox(window, previous->GetRight() + 25, toggleY, kRevealSlotOwnerBoxFunctions[i], nullptr);
    widgets.visibleToOthersToggle = AddRevealCheckBox(window, widgets.visibleToOwnerToggle->GetRight() + 25, toggleY,
                                                      kRevealSlotOthersBoxFunctions[i], nullptr);
    // Hidden but still built, so RefreshRevealWindowToggles can keep their state in step with the
    // slot.
    widgets.visibleToOwnerToggle->SetIsVisible(false);
    widgets.visibleToOthersToggle->SetIsVisible(false);
}

// "Randomly Play", "Randomly Discard", the send-to label with the side, zone and shuffle choices
// over its blanks, and "Done".
void BuildBottomRow(ViewportClass* window, RevealWindowWidgets& widgets, int i)
{
    ButtonClass* play = AddButton(window, 5, 5, -1, "Randomly Play", kRevealSlotPlayFunctions[i], nullptr, kPlayTooltip);
    ButtonClass* discard = AddButton(window, play->GetRight() + 5, 5, -1, "Randomly Discard",
                                     kRevealSlotDiscardFunctions[i], nullptr, kDiscardTooltip);
    // The text comes later from SendToText, whose runs of blanks leave room for the three
    // selectors. The offsets 98, 200 and 290 below are counted from this label's left edge and
    // must change together with that text.
    widgets.sendToLabel = AddLabel(window, discard->GetRight() + 20, 8, "");
    const int left = widgets.sendToLabel->GetX();
    // TakePutBackChoices compares the chosen entry with the literal "top", and SetupRevealWindow
    // selects by these names, so the wording is part of the logic.
    widgets.sideSelector = AddSelector(window, left + 98, 5, 40, {"top", "bottom"}, kSideTooltip);
    widgets.zoneSelector = AddSelector(window, left + 200, 5, 60, {}, kZoneTooltip);
    // Without a plug-in the list stays empty. Either way FillZoneSelector replaces it when the
    // window is set up for a reveal.
    if (const PluginClass* plugin = gState->GetPlugin())
        for (int zone = 0; zone < plugin->GetNumGameZones(); ++zone)
            widgets.zoneSelector->FindOrAddEntry(plugin->GetGameZoneName(zone));
    // "shuffle" is matched word for word when the choices are taken; any other entry means no
    // shuffling.
    widgets.shuffleSelector = AddSelector(window, left + 290, 5, 65, {"don't shuffle", "shuffle"}, kShuffleTooltip);
    widgets.doneButton = AddButton(window, widgets.shuffleSelector->GetRight() + 20, 5, -1, "Done",
                                   kRevealWindowCloseFunctions[i], nullptr, kDoneTooltip);
    // The casts give the list one element type. The selectors are absent because AddSelector has
    // already set their mode.
    for (ObjectClass* widget : {static_cast<ObjectClass*>(play), static_cast<ObjectClass*>(discard),
                                static_cast<ObjectClass*>(widgets.sendToLabel),
                                static_cast<ObjectClass*>(widgets.doneButton)})
        widget->SetResizeMode(1);
}

}  // namespace

ButtonClass* AddRevealCheckBox(ViewportClass* window, int x, int y, ObjectCallback left, const char* tooltip)
{
    ButtonClass* box = AddButton(window, x, y, -1, "", left, nullptr, tooltip);
    box->SetToggleState(false);
    box->FitWidthToText();
    box->SetResizeMode(1);
    return box;
}

void BuildRevealedCardsPanel(ViewportClass* window, int i)
{
    // The index goes straight into the array of window records and the callback tables, so it must
    // be checked before the first use.
    if (window == nullptr || i < 0 || i >= StateWidgets::kNumRevealWindows)
        return;
    RevealWindowWidgets& widgets = GetWidgets().revealWindows[i];
    // From here on RevealWindow(i) finds the window, and IsRevealWindowShown answers from the
    // window's own flag instead of the slot's.
    widgets.window = window;
    BuildTitleRow(window, widgets, i);
    BuildRevealedView(window, widgets, i);
    BuildViewerRow(window, widgets, i);
    BuildBottomRow(window, widgets, i);
    auto* grip = new ButtonResizeClass();
    window->AddChild(grip);
    // A 15-pixel square in the bottom right corner.
    grip->Setup(window, window->GetWidth() - 15, 0, 15, 15);
    grip->SetResizeMode(1);
}
