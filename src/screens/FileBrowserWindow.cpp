// The file browser window's layout and the actions bound at build.
#include "screens/FileBrowserWindow.h"

#include "commands/Gallery.h"
#include "core/EditionTraits.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "ui/lists/FileBrowser.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/Input.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/TextField.h"

#include <string>

namespace {

// Lays out the file browser window: the list and its scroll bar on the left, and the buttons, file
// details and preview in a right column. Vertical positions count up from the window's bottom
// edge, so rows are placed at the height minus an offset. Controls that must be reached after the
// build are kept in GetWidgets().fileBrowser. Those not wanted at first are built hidden, some on
// top of each other's place. Several positions are read from a neighbour's GetRight(), so the
// order of creation matters.
constexpr int kListX = 18;
constexpr int kListWidth = 340;
// The right column: the list's left edge, its width and a gap of 24.
constexpr int kRightColumn = kListX + kListWidth + 24;

// A control that keeps its distance to the window's top.
template <typename Widget>
Widget* Top(Widget* widget)
{
    widget->SetResizeMode(2);
    // Handing the widget back with its own type lets a creation call be wrapped and still assigned
    // to a typed field.
    return widget;
}

ButtonClass* AddHiddenButton(ViewportClass* window, int x, int y, const char* text, ObjectCallback left,
                             ObjectCallback right, const char* tooltip)
{
    // The width of -1 is left to the helper. The button has its final width even while hidden, so
    // callers may place a neighbour from its GetRight().
    ButtonClass* button = Top(AddButton(window, x, y, -1, text, left, right, HelpText(tooltip)));
    button->SetIsVisible(false);
    return button;
}

}  // namespace

void BuildFileBrowserWindow(ViewportClass* window)
{
    FileBrowserWidgets& widgets = GetWidgets().fileBrowser;
    // Without this trait the folder, gallery, send, zone and listen controls are not created and
    // their fields are not assigned here, so code that uses them must check first.
    const bool hasActions = GetEditionTraits().hasFileBrowserActions;
    const int line = PanelLineHeight();
    const int bar = line + 4;
    const int width = window->GetWidth();
    const int height = window->GetHeight();

    widgets.window = window;
    widgets.titleBar = Top(AddBox(window, 0, height - bar, width, bar));
    // Replaces the mode that Top has just set; the bar spans the whole width, unlike the other
    // controls at the top.
    widgets.titleBar->SetResizeMode(6);
    widgets.titleBar->SetPressFunction(ToggleFileBrowserMove);
    widgets.browsingLabel = Top(AddLabel(window, 3, height - bar + 5, "Browsing:"));

    auto* view = new FileBrowserViewportClass();
    window->AddChild(view);
    // The list starts 18 above the bottom and is height - 54 tall, so its upper edge lies at
    // height - 36, just below the Refresh button at height - 31.
    view->Setup(window, kListX, kListX, kListWidth, height - 54);
    view->SetDoubleClickFunction(FileBrowserDoubleClickFunction);
    widgets.view = view;
    auto* scroll = new ScrollBarClass();
    window->AddChild(scroll);
    // The scroll bar takes the view as its partner, so the view has to be set up first.
    scroll->Setup(window, ScrollBarClass::kVertical, view);
    scroll->SetChangeFunction(ScrollFileBrowserFunction);
    widgets.scrollBar = scroll;

    // Both callbacks are null here, as they are for "Choose", "Choose and view" and "Listen to
    // file": a click needs an action set on the stored button.
    widgets.refreshButton =
        Top(AddButton(window, kListX, height - 31, -1, "Refresh", nullptr, nullptr,
                      HelpText("Left-click the Refresh button to update the list of items listed in the file browser "
                              "below.")));
    widgets.folderLabel = Top(AddLabel(window, 75, height - 31, "dir/", 3));

    widgets.chooseAndViewButton =
        AddHiddenButton(window, kRightColumn, height - 42, "Choose and view", nullptr, nullptr,
                        "Left-click this button to open the selected pack and immdiately fan it out to look at it.");
    // Measured from the hidden button's right edge; the "Qty:" label then goes 23 to the left,
    // inside the gap of 35.
    const int quantityX = widgets.chooseAndViewButton->GetRight() + 35;
    widgets.quantitySelector =
        Top(AddPullDown(window, quantityX, height - 42, 26, nullptr,
                        HelpText("This pulldown menu allows you to select the number of packs to be opened.")));
    // Entries run from "x 1" to "x 10". GetFileBrowserPackQuantity reads the number back out of
    // this text, so the format must stay in step with it.
    for (int i = 1; i <= 10; ++i)
        widgets.quantitySelector->FindOrAddEntry(("x " + std::to_string(i)).c_str());
    widgets.quantitySelector->SetIsVisible(false);
    widgets.quantityLabel = Top(AddLabel(window, quantityX - 23, height - 40, "Qty:"));
    widgets.quantityLabel->SetIsVisible(false);

    // These start at the same x as "Choose and view" and only 6 higher, so the two sets overlap if
    // shown together.
    if (hasActions) {
        widgets.openFolderButton =
            AddHiddenButton(window, kRightColumn, height - 36, "Open directory...", OpenFileBrowserFolderFunction,
                            nullptr, "This button will open up the directory listed below with your operating system.");
        widgets.galleryButton = AddHiddenButton(
            window, widgets.openFolderButton->GetRight() + 7, height - 36, "View screenshot gallery...",
            ViewScreenshotGalleryFunction, nullptr,
            "This button will generate and open up a screenshot gallery of the screenshots in your plugin's "
            "screenshots folder.");
    }

    const int chooseY = height - 60;
    widgets.chooseButton =
        Top(AddButton(window, kRightColumn, chooseY, -1, "Choose", nullptr, nullptr,
                      HelpText("Left-click to select and open the item currently selected in the browser list below.")));
    widgets.cancelButton =
        Top(AddButton(window, widgets.chooseButton->GetRight() + 10, chooseY, -1, "Cancel", CloseFileBrowser, nullptr,
                      HelpText("This button will close the file browser without performing any other action.")));
    const int deleteX = widgets.cancelButton->GetRight() + 10;
    widgets.deleteButton = Top(AddButton(
        window, deleteX, chooseY, -1, GetEditionTraits().deleteFileCaption, DeleteSelectedFileFunction, nullptr,
        HelpText("Left-click this button to delete the selected file or folder in the list to the left.")));
    if (hasActions) {
        // Takes exactly the place of the delete button, which starts visible; showing one calls
        // for hiding the other.
        widgets.sendToButton = AddHiddenButton(
            window, deleteX, chooseY, "Send directly to:", SendPacksToZoneAndShowTableFunction, SendPacksToZoneFunction,
            "Left-click this button to send the selected packs directly to the selected game zone. Right-click to "
            "send them without leaving the deck editor.");
        widgets.zoneSelector =
            Top(AddPullDown(window, widgets.sendToButton->GetRight() + 3, chooseY, 40, nullptr,
                            HelpText("This pulldown menu allows you to select the destination game zone a pack is "
                                    "sent to.")));
        // The zones are those of the plug-in loaded at build time; without one the selector stays
        // empty.
        if (gState->GetIsPluginLoaded() && gState->GetPlugin() != nullptr) {
            const PluginClass& plugin = *gState->GetPlugin();
            for (int i = 0; i < plugin.GetNumGameZones(); ++i)
                widgets.zoneSelector->FindOrAddEntry(plugin.GetGameZoneName(i));
        }
        widgets.zoneSelector->SetIsVisible(false);
    }

    // The details stack downward from here. In a window 500 high, chooseY is 440, nameY 416, and
    // size, date and kind follow at 400, 388 and 376, with previewY at 352.
    const int nameY = chooseY - 24;
    widgets.nameLabel = Top(AddLabel(window, kRightColumn, nameY, "FILE NAME", 2));
    widgets.sizeLabel = Top(AddLabel(window, kRightColumn + 12, nameY - 16, "FILE Size:"));
    widgets.dateLabel = Top(AddLabel(window, kRightColumn + 12, nameY - 28, "FILE date:"));
    widgets.kindLabel = Top(AddLabel(window, kRightColumn + 12, nameY - 40, "FILE kind:"));
    const int previewY = nameY - 64;
    Top(AddLabel(window, kRightColumn, previewY, "Preview:"));
    if (hasActions) {
        widgets.listenButton = AddHiddenButton(
            window, kRightColumn + 30, previewY - 20, "Listen to file", nullptr, nullptr,
            "Left-click this button to listen to the selected sound file. Only you will hear the sound file.");
    }
    widgets.dimensionsLabel = Top(AddLabel(window, kRightColumn + 80, previewY, "Dimensions:"));
    widgets.dimensionsLabel->SetIsVisible(false);

    auto* preview = new TextFieldClass();
    window->AddChild(preview);
    // The width leaves a right margin equal to the list's left one: in a window 800 wide it is
    // 400, from 382 to 782. The upper edge ends at previewY - 21, just under the "Listen to file"
    // button.
    preview->Setup(window, kRightColumn, kListX, width - kListWidth - kListX - 42, previewY - 21 - kListX);
    preview->SetFontKind(1);
    preview->SetResizeMode(7);
    preview->SetIsVisible(false);
    // HelpText can give null, and then no name is set.
    if (const char* tooltip = HelpText("This text field displays the contents of the selected deck file."))
        preview->SetName(tooltip);
    widgets.previewField = preview;

    auto* grip = new ButtonResizeClass();
    window->AddChild(grip);
    grip->Setup(window, width - 15, 0, 15, 15);
    grip->SetResizeMode(1);
    widgets.resizeButton = grip;
}
