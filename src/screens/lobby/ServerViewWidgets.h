// The server view's handles: the view's parts and bars, the Connect to Server menu and the server
// log panel. Every pointer is non-owning; the widget tree owns the widgets and the handles are
// cleared and refilled with each window-set build.
#pragma once

class BoxClass;
class ButtonClass;
class LabelClass;
class ObjectClass;
class PullDownSelectorClass;
class ScrollBarClass;
class TextFieldClass;
class TextInputClass;
class ViewportClass;

struct ServerViewWidgets
{
    ViewportClass* root = nullptr;
    ViewportClass* topPart = nullptr;
    ViewportClass* bottomPart = nullptr;
    // The lobby columns and the three columns in them.
    ViewportClass* lobbyColumns = nullptr;
    ViewportClass* playerInfoColumn = nullptr;
    ViewportClass* playerListColumn = nullptr;
    ViewportClass* gameListColumn = nullptr;
    ObjectClass* columnBars[2] = {};
    ObjectClass* splitBar = nullptr;

    // The Connect to Server menu.
    ViewportClass* connectMenu = nullptr;
    // "Connect to the game matching server!" (the legacy program's "Find server and connect").
    ButtonClass* connectButton = nullptr;
    LabelClass* serverSelectLabel = nullptr;
    PullDownSelectorClass* serverSelector = nullptr;
    ButtonClass* trackerConnectButton = nullptr;
    ButtonClass* advancedButton = nullptr;
    static constexpr int kNumAdvancedWidgets = 8;
    ObjectClass* advanced[kNumAdvancedWidgets] = {};
    ButtonClass* ipConnectButton = nullptr;
    ButtonClass* updateButton = nullptr;

    // The server log panel.
    BoxClass* logHeader = nullptr;
    ButtonClass* clearLogButton = nullptr;
    ButtonClass* saveLogButton = nullptr;
    LabelClass* logChatLabel = nullptr;
    ButtonClass* logChatToggle = nullptr;
    ButtonClass* whisperCancelButton = nullptr;
    LabelClass* whisperLabel = nullptr;
    ScrollBarClass* logScrollBar = nullptr;
};
