// The widget layer's own windows among the screens' widget pointers: the root window, the main
// menu, the message box, the file browser and the floating windows that input routing and the
// frame reach, and the few controls the widget layer's own modules fill (skin image, SoundShare
// page). The screens fill them as they build those windows.
#pragma once

class BoxClass;
class ButtonClass;
class FileBrowserViewportClass;
class InfoBoxClass;
class LabelClass;
class ObjectClass;
class PullDownSelectorClass;
class ScrollBarClass;
class TextFieldClass;
class TextInputClass;
class ViewportClass;

// The message box (the alert box the program shows its questions in).
struct MessageBoxWidgets
{
    ViewportClass* window = nullptr;
    BoxClass* titleBar = nullptr;
    LabelClass* titleLabel = nullptr;
    TextFieldClass* field = nullptr;
    ButtonClass* buttons[3] = {};
};

// The file browser window.
struct FileBrowserWidgets
{
    ViewportClass* window = nullptr;
    BoxClass* titleBar = nullptr;
    LabelClass* browsingLabel = nullptr;
    LabelClass* folderLabel = nullptr;
    FileBrowserViewportClass* view = nullptr;
    ScrollBarClass* scrollBar = nullptr;
    ButtonClass* refreshButton = nullptr;
    ButtonClass* chooseButton = nullptr;
    ButtonClass* cancelButton = nullptr;
    ButtonClass* deleteButton = nullptr;
    ButtonClass* openFolderButton = nullptr;
    ButtonClass* galleryButton = nullptr;
    ButtonClass* chooseAndViewButton = nullptr;
    LabelClass* quantityLabel = nullptr;
    PullDownSelectorClass* quantitySelector = nullptr;
    ButtonClass* sendToButton = nullptr;
    PullDownSelectorClass* zoneSelector = nullptr;
    LabelClass* nameLabel = nullptr;
    LabelClass* sizeLabel = nullptr;
    LabelClass* dateLabel = nullptr;
    LabelClass* kindLabel = nullptr;
    ButtonClass* listenButton = nullptr;
    LabelClass* dimensionsLabel = nullptr;
    TextFieldClass* previewField = nullptr;
    ButtonClass* resizeButton = nullptr;
};

// The SoundShare page: its headers, its two buttons and one listen and one send button in each of
// the 30 rows of the recent outgoing and the recent incoming sounds.
struct SoundShareWidgets
{
    static constexpr int kNumRows = 30;
    LabelClass* outgoingLabel = nullptr;
    LabelClass* incomingLabel = nullptr;
    ButtonClass* configureButton = nullptr;
    ButtonClass* tutorialButton = nullptr;
    ButtonClass* outgoingListen[kNumRows] = {};
    ButtonClass* outgoingSend[kNumRows] = {};
    ButtonClass* incomingListen[kNumRows] = {};
    ButtonClass* incomingSend[kNumRows] = {};
};

struct ToolkitWindows
{
    // The main window's root viewport.
    ViewportClass* mainWindow = nullptr;
    // The main menu of the main menu bar; while it is unfolded the root takes every mouse event.
    ObjectClass* mainMenu = nullptr;
    MessageBoxWidgets messageBox;
    FileBrowserWidgets fileBrowser;
    ViewportClass* editNotesWindow = nullptr;
    ViewportClass* gameHostingWindow = nullptr;
    ViewportClass* joinByIpWindow = nullptr;
    // The info box over the log input line.
    InfoBoxClass* logInputInfoBox = nullptr;
    // The game window's phase area, which shows the skin image.
    ViewportClass* phaseArea = nullptr;
    // The preferences' skin image name field, which the skin's image line reads.
    TextInputClass* skinImageField = nullptr;
    // The SoundShare page, which the chat sounds fill and lay out.
    ViewportClass* soundSharePanel = nullptr;
    SoundShareWidgets soundShare;
};

// The toolkit windows the widget layer reads: the screens' (SetToolkitWindows), else the layer's
// own set, for a program or test without the screens.
ToolkitWindows& GetToolkitWindows();
// Makes windows the set GetToolkitWindows returns; it must outlive every use.
void SetToolkitWindows(ToolkitWindows& windows);
