// The lobby columns' handles: the player info, the player list and the game list with their
// buttons. Every pointer is non-owning; the widget tree owns the widgets and the handles are
// cleared and refilled with each window-set build.
#pragma once

class BoxClass;
class ButtonClass;
class ImageRefClass;
class LabelClass;
class ScrollBarClass;
class SpreadSheetClass;
class TabClass;
class TextFieldClass;
class TextInputClass;

struct LobbyListWidgets
{
    static constexpr int kNumPlayerListTabs = 3;
    static constexpr int kNumModeratorButtons = 4;

    // ---- Player info column: the selected member, or the user himself ----
    BoxClass* playerInfoBar = nullptr;
    LabelClass* nameLabel = nullptr;
    ImageRefClass* avatar = nullptr;
    ButtonClass* whisperButton = nullptr;
    ButtonClass* ignoreButton = nullptr;
    LabelClass* rankLabel = nullptr;
    LabelClass* versionLabel = nullptr;
    LabelClass* pluginLabel = nullptr;
    LabelClass* emailLabel = nullptr;
    ButtonClass* emailButton = nullptr;
    LabelClass* infoLabel = nullptr;
    TextFieldClass* infoField = nullptr;

    // ---- Player list column ----
    BoxClass* playerListBar = nullptr;
    SpreadSheetClass* playerList = nullptr;
    ScrollBarClass* playerListScrollBar = nullptr;
    // "Room", "Plugin" and the hidden "Buddies".
    TabClass* playerListTabs[kNumPlayerListTabs] = {};
    // "Boot", "Ban 1D", "Ban 1W", "Ban Perm".
    ButtonClass* moderatorButtons[kNumModeratorButtons] = {};

    // ---- Game list column ----
    BoxClass* gameListBar = nullptr;
    // The server's notice line (the welcome text, then broadcasts).
    LabelClass* noticeLabel = nullptr;
    // Row value: the game's id; row id: its creator's plug-in checksum.
    SpreadSheetClass* gameList = nullptr;
    ScrollBarClass* gameListScrollBar = nullptr;
    ButtonClass* hostGameButton = nullptr;
    ButtonClass* joinGameButton = nullptr;
    // Null in the legacy program, which has no spectating from the lobby.
    ButtonClass* spectateGameButton = nullptr;
    ButtonClass* closeGameButton = nullptr;
    ButtonClass* disconnectButton = nullptr;
    // The password a joiner types for a game that has one; it goes with his join.
    LabelClass* gamePasswordLabel = nullptr;
    TextInputClass* gamePasswordField = nullptr;
};
