// The lobby columns: the player info and the player list on the left, the game list on the right.
#include "screens/lobby/LobbyListPanels.h"

#include "core/Edition.h"
#include "core/EditionTraits.h"
#include "core/FontKinds.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "screens/lobby/GameHostingActions.h"
#include "screens/lobby/HostJoinWindows.h"
#include "screens/lobby/LobbyListColors.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/ScreenWidgets.h"
#include "server/Accounts.h"
#include "server/LobbyActions.h"
#include "server/LobbyGames.h"
#include "server/Server.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageRef.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/lists/SpreadSheet.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace {

// The player list's columns and the game list's (the legacy program has no "Spectators").
enum PlayerListColumn { kNameColumn = 0, kPluginColumn = 1 };
// AddGameRow must add its cells in this order, and the row colours read them by index. Without
// "Spectators" the last two columns move from 6 and 7 to 5 and 6.
constexpr const char* kGameColumns[] = {"Description", "Plugin",     "# Players", "Max Players",
                                        "Creator",     "Spectators", "Password",  "Type"};
// This index and the creator's come before "Spectators", so they hold with and without that
// column.
constexpr int kPlayersColumn = 2;
constexpr int kCreatorColumn = 4;
constexpr int kSpectatorsColumn = 5;
// The narrowest the game list's "Description" column gets beside the captions of the others.
constexpr int kMinGameDescriptionWidth = 22;
// A game holds at most this many people, spectators included.
constexpr int kMaxPeopleInGame = 10;

constexpr const char* kWhisperHelp =
    "Left-click this button to whisper to the selected person: what you type in the server chat box then goes to "
    "that person only. Left-click the \"x\" beside the chat box to talk to everybody again. You can also whisper by "
    "typing \"/w\", \"/tell\" or \"/whisper\" followed by the person's name.";
constexpr const char* kIgnoreHelp =
    "When a person is selected, left-click this button to ignore the selected person. You won't see anything they "
    "type in the server log.";
constexpr const char* kEmailHelp =
    "Left-click this button to send an email to this person with your computer's default email program.";
constexpr const char* kPlayerListHelp =
    "This is the player list. You can sort this list alphabetically by player, or by plugin. The tabs above allow "
    "you to see all people, or just all people using the same plugin as you.";
constexpr const char* kRoomTabHelp =
    "Left-click this tab to make it active. When active, you will see below all people connected to the server.";
constexpr const char* kPluginTabHelp =
    "Left-click this tab to make it active. When active, you will see below only people with the same plugin as "
    "yours.";
constexpr const char* kGameListHelp =
    "This is the list of games on the server. Gray games use another plugin than yours and cannot be joined. Black "
    "games are full. Blue games are full but let spectators in. Green games have a free seat and can be joined. Red "
    "games use a different version of your plugin: you can try to join them, but it is best to avoid them.";
constexpr const char* kHostHelp = "Left-click this button to open the Game Host menu.";
constexpr const char* kJoinHelp =
    "Left-click a blue or green game in the list above to select that game, then left-click this button to join "
    "the selected game.";
constexpr const char* kSpectateHelp =
    "Left-click a blue or green game in the list above to select that game, then left-click this button to watch "
    "it. A spectator can only watch the game and chat.";
constexpr const char* kCloseHelp =
    "Left-click this button to close the selected game. You can only close games that you made. You can also leave "
    "a game with the \"x\" on the Game tab or with \"Disconnect from Game\" in the main menu.";
constexpr const char* kDisconnectHelp =
    "Left-click this button to leave the server. You can also leave it with the \"x\" on the Server tab or with "
    "\"Disconnect from Server\" in the main menu.";
constexpr const char* kPasswordHelp =
    "This field shows when the selected game has a password. Type the game's password here before you left-click "
    "\"Join selected game\".";

LobbyListWidgets& Lists()
{
    return GetWidgets().lobbyLists;
}

ServerClass& Server()
{
    return gState->GetServer();
}

// Accepting null lets callers name widgets that were not built, such as the spectate button where
// the edition has no spectators.
void SetVisible(ObjectClass* widget, bool on)
{
    if (widget != nullptr)
        widget->SetIsVisible(on);
}

// A label's new text, its width following.
void SetLabelCaption(LabelClass* label, const std::string& text)
{
    if (label == nullptr)
        return;
    // The text goes in first, because the width is measured from what the label holds at that
    // moment.
    label->SetText(text);
    label->SetWidth(label->GetTextPixelWidth());
}

// A widget that keeps its distance to the parent's lower edge while the column changes height.
template <typename Widget>
Widget* BottomAnchored(Widget* widget)
{
    widget->SetResizeMode(1);
    widget->SetKeepsTopDistance(false);
    // Returned with its own type, so a call can be wrapped around the Add function that creates
    // the widget.
    return widget;
}

// The header bar across a column's top with its caption.
BoxClass* AddHeaderBar(ViewportClass* column, int captionX, const char* caption)
{
    const int line = PanelLineHeight();
    const int bar = line + 4;
    // The bar is 4 pixels higher than the text. The caption starts one line height and 1 pixel
    // below the column's top, which puts it inside the bar.
    BoxClass* box = AddBox(column, 0, column->GetHeight() - bar, column->GetWidth(), bar);
    AddLabel(column, captionX, column->GetHeight() - line - 1, caption);
    return box;
}

// The list placed in the column with its capacity and its scroll bar.
void SetupList(ViewportClass* column, SpreadSheetClass* list, int y, int width, int height,
               ScrollMetricsCallback scroll, ScrollBarClass*& bar)
{
    // Callers subtract margins from the column's size, which can go below zero in a small column:
    // a width of 10 less 12 becomes 0 here, not -2.
    list->SetupSpreadSheet(column, 0, y, std::max(0, width), std::max(0, height));
    list->SetRowCapacity(1000);
    // bar is a reference to the caller's pointer, so this assignment stores the scroll bar
    // straight in the widget record.
    bar = new ScrollBarClass();
    column->AddChild(bar);
    bar->Setup(column, ScrollBarClass::kVertical, list);
    bar->SetChangeFunction(scroll);
}

// The selected row's value; -1 without a selected row.
int SelectedValue(SpreadSheetClass* list)
{
    // A missing list and a missing selection give the same -1, so callers need one test. The value
    // is a member's or a game's id, which unlike a row number survives sorting and refilling.
    if (list == nullptr || list->GetSelectedRowIndex() < 0)
        return -1;
    return list->GetSelectedRowValue();
}

// After the rows were replaced: sorted again, the row of value selected again (none when it is
// gone) and, with rows, the columns fitted to them.
void ResortKeepingValue(SpreadSheetClass& list, int value)
{
    // The old index belongs to the old rows and could point at someone else after the refill, so
    // it is dropped before sorting. A game with id 7 that moved from row 2 to row 5 is found again
    // by its value. Fitting the columns is left to the callers, which do it after this returns.
    list.SetSelectedIndex(-1);
    list.ResetShownRows();
    list.Resort();
    if (value != -1)
        list.SelectRowByValue(value);
}

// Every game-list column but "Description" (which takes the rest) is at least as wide as its
// whole caption beside the sort arrow, so that short cells ("2", "No") do not cut the caption.
void FitGameColumnsToCaptions(SpreadSheetClass& list)
{
    // Without automatic widths the columns are left exactly as they are.
    if (!list.GetAutomaticColumnWidths())
        return;
    int others = 0;
    // Starts at 1 because column 0, "Description", gets its width last, from what the others
    // leave.
    for (int c = 1; c < list.GetNumColumns(); ++c) {
        const char* title = list.GetColumnTitle(c);
        // The caption is cut to the column in the list's font and drawn in the header's, 2 pixels
        // in, with the arrow square at the right.
        const int caption = std::max(GetTextWidthInFont(list.GetFontKind(), title),
                                     GetTextWidthInFont(list.GetHeaderFontKind(), title) + list.GetHeaderHeight() + 3);
        // Without rows the present width counts as 0 and the caption alone decides. With rows the
        // wider of the two wins: cells 25 wide under a caption of 60 give 60.
        const int width = std::max(list.GetNumEntries() > 0 ? list.GetColumnWidth(c) : 0, caption);
        list.SetColumnWidth(c, width);
        others += width;
    }
    // In a list 500 wide whose other columns take 430, the description gets 70. If they take 490
    // it gets 22 and not 10, and the columns together are then wider than the list.
    list.SetColumnWidth(0, std::max(list.GetWidth() - others, kMinGameDescriptionWidth));
}

// The three outputs are set to 0 before the list is tested, so a scroll bar without a list still
// reads defined numbers. A negative first row is reported as 0.
void ScrollExtent(SpreadSheetClass* list, int* total, int* position, int* visible)
{
    *total = *position = *visible = 0;
    if (list == nullptr)
        return;
    *total = list->GetNumShownRows();
    *position = std::max(0, list->GetFirstVisibleRow());
    *visible = list->GetPageSize();
}

// ---- The player info's buttons ----

void WhisperButtonFunction()
{
    WhisperToSelectedUserFunction();
}

// The caption follows the ignore list at once.
void IgnoreButtonFunction()
{
    // The toggle has to come first: the refresh below reads the ignore list to choose between
    // "Ignore" and "Stop ignoring".
    ToggleIgnoreSelectedUserFunction();
    const int selected = GetSelectedLobbyUser();
    if (selected >= 0)
        RefreshLobbyPlayerInfo(selected);
    SetNeedsRedraw();
}

void PlayerListTabPressFunction(int32_t tab)
{
    SelectPlayerListTabFunction(tab);
}

// Takes the two states apart from each other, so buttons can be visible but disabled.
void SetModeratorButtons(bool enabled, bool shown)
{
    for (ButtonClass* button : Lists().moderatorButtons) {
        SetEnabled(button, enabled);
        SetVisible(button, shown);
    }
}

// Visibility is left alone: a moderator who deselects a member still sees the buttons, but cannot
// use them without a target.
void DisableModeratorButtons()
{
    for (ButtonClass* button : Lists().moderatorButtons)
        SetEnabled(button, false);
}

// ---- The game list's rows ----

void AddGameRow(SpreadSheetClass& list, const GameInfoClass& game)
{
    // The cells follow the order of kGameColumns. A cell added or left out here without the same
    // change there would shift the later ones under the wrong captions.
    SpreadSheetEntryClass row;
    row.AddCell(game.GetName());
    row.AddCell(game.GetPluginName());
    // Spectators are not counted, so this cell can be compared with the maximum in the next one to
    // tell whether the game is full.
    row.AddCellString(std::to_string(game.GetNumNonSpectators()));
    row.AddCellString(std::to_string(game.GetMaxPlayers()));
    row.AddCell(Server().GetClientList().GetNameById(game.GetCreatorServerId()));
    // The same condition decides in BuildGameListPanel whether the column exists; the two must
    // agree.
    if (GetEditionTraits().hasSpectators)
        row.AddCell(game.GetSpectatorsAllowed() ? "Yes" : "No");
    // Only the presence of a password goes into the row, never its text.
    row.AddCell(game.GetPassword()[0] != '\0' ? "Yes" : "No");
    // A game without a WAN address cannot be reached directly, so it is listed as a proxy game.
    row.AddCell(game.GetWanIp()[0] != '\0' ? "normal" : "proxy");
    // The value is how the selection finds the game again; the id below it is what the row colours
    // compare with the loaded plug-in.
    row.SetValue(game.GetId());
    row.SetId(game.GetCreatorPluginCheckSum());
    list.AppendRow(row);
}

// The selected game of the game list; null without a selected row or when the game is gone.
const GameInfoClass* SelectedGame()
{
    SpreadSheetClass* list = Lists().gameList;
    const int value = SelectedValue(list);
    if (value == -1)
        return nullptr;
    // The row can outlive its game until the next refill, so the game is looked up by id at each
    // call and no pointer is kept.
    GameInfoRecordClass& games = Server().GetGameList();
    return games.GetEntry(games.GetIndexFromId(value));
}

}  // namespace

// ---- Player info column ----

void BuildPlayerInfoPanel(ViewportClass* column)
{
    // Positions are counted down from the column's height, and several controls take theirs from
    // the one before, so the order of creation matters. Whisper, ignore and email start hidden
    // until RefreshLobbyPlayerInfo has a member to show.
    if (column == nullptr)
        return;
    LobbyListWidgets& lists = Lists();
    const int line = PanelLineHeight();
    const int bar = line + 4;
    const int width = column->GetWidth();
    const int height = column->GetHeight();

    lists.playerInfoBar = AddHeaderBar(column, 3, "Player Info:");
    lists.nameLabel = AddLabel(column, 8, height - 33, "Name:", 3);

    auto* avatar = new ImageRefClass();
    avatar->Setup(column, 3, height - 85);
    avatar->SetWidth(50);
    avatar->SetHeight(50);
    avatar->SetHasOwnSize(true);
    // RefreshLobbyPlayerInfo adds images to this same table, so the slot numbers it sets on the
    // avatar refer to the right pictures.
    avatar->SetImageTable(gState->GetAvatarImages());
    column->AddChild(avatar);
    lists.avatar = avatar;

    // The avatar covers x 3 to 53, so the buttons start at 55 after a gap of 2. In a column 200
    // wide they are 143 wide and end at 198, 2 pixels before the edge.
    const int buttonX = avatar->GetX() + 52;
    const int buttonWidth = std::max(0, width - avatar->GetX() - 54);
    // The same function is passed for the left and the right click. Its y is one bar below the
    // avatar's top, so the two top edges are level.
    lists.whisperButton = AddButton(column, buttonX, avatar->GetTop() - bar, buttonWidth, "Send whisper",
                                    WhisperButtonFunction, WhisperButtonFunction, HelpText(kWhisperHelp));
    lists.ignoreButton = AddButton(column, buttonX, lists.whisperButton->GetY() - bar - 2, buttonWidth, "Ignore",
                                   IgnoreButtonFunction, IgnoreButtonFunction, HelpText(kIgnoreHelp));
    lists.whisperButton->SetIsVisible(false);
    lists.ignoreButton->SetIsVisible(false);
    lists.rankLabel = AddLabel(column, buttonX, lists.ignoreButton->GetY() - line - 2, "Rank:");

    lists.versionLabel = AddLabel(column, 8, height - 97, "Version:");
    lists.pluginLabel = AddLabel(column, 8, height - 111, "Plugin:");
    lists.emailLabel = AddLabel(column, 8, height - 125, "Email:");
    const int emailX = lists.emailLabel->GetX() + 27;
    // "XXX" only fills the caption until a member's address replaces it. It has no "@", so
    // EmailPlayerFunction ignores it.
    lists.emailButton = AddButton(column, emailX, lists.emailLabel->GetY() - 3, std::max(0, width - emailX - 28),
                                  "XXX", EmailPlayerFunction, nullptr, HelpText(kEmailHelp));
    lists.emailButton->SetIsEnabled(false);
    lists.emailButton->SetIsVisible(false);
    lists.infoLabel = AddLabel(column, 8, height - 139, "Info:");

    auto* info = new TextFieldClass();
    // The field fills the space from 2 pixels above the column's floor to 6 below the "Info:"
    // label. In a column 400 high the label is at 261, so the field is 253 high and ends at 255.
    info->Setup(column, 2, 2, std::max(0, width - 4), std::max(0, lists.infoLabel->GetY() - 6 - 2));
    info->SetFontKind(1);
    // The text is another member's: it never carries a link to open.
    info->SetLinksEnabled(false);
    info->SetResizeMode(7);
    info->SetKeepsTopDistance(false);
    column->AddChild(info);
    lists.infoField = info;
}

void FitPlayerInfoColumn()
{
    LobbyListWidgets& lists = Lists();
    if (lists.infoField == nullptr || lists.infoLabel == nullptr)
        return;
    // Worked out from where the label stands now, leaving 4 pixels under it. The lower limit of 0
    // covers a column too small to hold the field.
    lists.infoField->SetHeight(std::max(0, lists.infoLabel->GetY() - lists.infoField->GetY() - 4));
    // The same 85 pixels below the top as in BuildPlayerInfoPanel; the two numbers must change
    // together.
    if (lists.avatar != nullptr && lists.avatar->GetParent() != nullptr)
        lists.avatar->SetY(lists.avatar->GetParent()->GetHeight() - 85);
}

void SetPlayerInfoVisible(bool visible)
{
    LobbyListWidgets& lists = Lists();
    // The header bar and the avatar are not in the group, so they stay in view when no member can
    // be shown.
    ObjectClass* group[] = {lists.nameLabel,   lists.rankLabel,    lists.versionLabel, lists.pluginLabel,
                            lists.emailLabel,  lists.infoLabel,    lists.whisperButton, lists.ignoreButton,
                            lists.emailButton, lists.infoField};
    for (ObjectClass* widget : group)
        SetVisible(widget, visible);
}

std::string LobbyAvatarPath(const char* avatarName)
{
    // A null name is passed on as an empty one, so callers need not test what the member's record
    // gives them.
    return AvatarImagePath(avatarName != nullptr ? avatarName : "", "", false, nullptr);
}

void RefreshLobbyPlayerInfo(int clientId)
{
    LobbyListWidgets& lists = Lists();
    ServerClass& server = Server();
    ClientRecordClass& members = server.GetClientList();
    ClientClass* client = members.GetEntry(members.FindIndexById(clientId));
    // An id that is no longer in the member list hides the details instead of leaving those of
    // someone who is gone.
    if (client == nullptr) {
        SetPlayerInfoVisible(false);
        return;
    }
    // Shows the whole group first; the lines below then hide what does not fit this member. In the
    // other order this call would bring the hidden buttons back.
    SetPlayerInfoVisible(true);
    const std::string name = client->GetName();
    if (name.empty())
        return;
    SetLabelCaption(lists.nameLabel, name);
    // Nobody whispers to or ignores themselves, so both buttons are hidden for the user's own
    // entry.
    const bool isSelf = clientId == server.GetYourClientId();
    SetVisible(lists.whisperButton, !isSelf);
    SetVisible(lists.ignoreButton, !isSelf);
    if (lists.ignoreButton != nullptr && !isSelf)
        lists.ignoreButton->SetText(FindIgnoredNameIndex(name.c_str()) >= 0 ? "Stop ignoring" : "Ignore");
    const int type = client->GetAccountType();
    // An account type other than admin and moderator is shown as "Guest".
    SetLabelCaption(lists.rankLabel,
                    type == kAccountAdmin ? "Admin" : (type == kAccountModerator ? "Moderator" : "Guest"));
    SetLabelCaption(lists.pluginLabel, std::string("Plugin: ") + client->GetPluginName());
    SetLabelCaption(lists.emailLabel, "Email:");
    if (ButtonClass* email = lists.emailButton) {
        // The caption is also the storage: EmailPlayerFunction reads the address back from the
        // button. It is set even when the button ends up hidden.
        email->SetText(client->GetEmail());
        const bool hasAddress = strchr(client->GetEmail(), '@') != nullptr;
        email->SetIsEnabled(hasAddress);
        email->SetIsVisible(hasAddress);
    }
    SetLabelCaption(lists.versionLabel, std::string("Version: ") + client->GetVersion());
    if (TextFieldClass* info = lists.infoField) {
        // AddLine appends, so without the clear the notes of members viewed earlier would pile up.
        info->Clear();
        info->AddLine(client->GetNote());
    }
    if (ImageGenericRecordClass* images = gState->GetAvatarImages()) {
        // Members with the same avatar path share one slot, since an image already in the table is
        // found and not added again. The slot is recorded on the member even when there is no
        // avatar widget.
        const int slot = images->FindOrAddImage(LobbyAvatarPath(client->GetAvatar()).c_str());
        if (lists.avatar != nullptr)
            lists.avatar->SetImageSlot(slot);
        client->SetAvatarImageId(slot);
    }
    SetNeedsRedraw();
}

void EmailPlayerFunction()
{
    const ButtonClass* email = Lists().emailButton;
    // Tested here as well as in the refresh, because the button may still hold its first caption.
    if (email == nullptr || strchr(email->GetText(), '@') == nullptr)
        return;
    // The address is another member's text: only a plain address, percent-encoded, reaches the
    // desktop's opener, and never through a shell.
    OpenMailToAddress(email->GetText());
}

// ---- Player list column ----

void BuildPlayerListPanel(ViewportClass* column)
{
    if (column == nullptr)
        return;
    LobbyListWidgets& lists = Lists();
    const int line = PanelLineHeight();
    const int bar = line + 4;
    const int width = column->GetWidth();
    const int height = column->GetHeight();

    lists.playerListBar = AddHeaderBar(column, 5, "Player List:");

    auto* list = new SpreadSheetClass();
    column->AddChild(list);
    // The order must match PlayerListColumn and the cells that RefreshPlayerListRows adds.
    list->AddColumn("Name");
    list->AddColumn("Plugin");
    SetupList(column, list, 2 * line + 14, width - 12, height - line - 72, ScrollPlayerListFunction,
              lists.playerListScrollBar);
    list->SetResizeMode(7);
    list->SetKeepsTopDistance(false);
    list->SetNumFilters(1);
    // Prepared here but left off; SelectPlayerListTabFunction switches it on for the "Plugin" tab,
    // which then shows only members with the loaded plug-in.
    list->GetFilter(0)->Set(kPluginColumn, kFilterIs, LoadedPluginName());
    list->GetFilter(0)->Disable();
    list->SetSortFunction(ComparePlayerListRows);
    list->SetRowColorFunction(LobbyMemberRowColor);
    // A mouse press, a key and a selection made by the list share one handler. It may therefore
    // run again for the same row, which only refreshes the same details.
    list->SetRowPressFunction(LobbyPlayerSelectedFunction);
    list->SetKeySelectFunction(LobbyPlayerSelectedFunction);
    list->SetSelectFunction(LobbyPlayerSelectedFunction);
    list->SetDeselectFunction(ClearSelectedLobbyPlayer);
    // HelpText can return null, and then the list is left without a tooltip.
    if (const char* help = HelpText(kPlayerListHelp))
        list->SetName(help);
    lists.playerList = list;

    const char* captions[LobbyListWidgets::kNumPlayerListTabs] = {"Room: 1", "Plugin: 1", "Buddies: 1"};
    const char* helps[LobbyListWidgets::kNumPlayerListTabs] = {kRoomTabHelp, kPluginTabHelp, nullptr};
    // The tabs get a pointer into the program state, so the chosen tab is kept there and not in a
    // widget.
    int* selectedTab = &gState->GetProgramState().playerListTab;
    const int tabY = list->GetTop() + list->GetHeaderHeight() + 1;
    for (int i = 0; i < LobbyListWidgets::kNumPlayerListTabs; ++i) {
        auto* tab = new TabClass();
        column->AddChild(tab);
        // A step of 58 with a width of 56 leaves 2 pixels between tabs: they start 0, 58 and 116
        // pixels from the list's left edge. The i passed along is the number the press function
        // receives.
        tab->Setup(column, list->GetX() + 58 * i, tabY, 56, bar, captions[i], PlayerListTabPressFunction, nullptr, i,
                   selectedTab);
        tab->SetIsSelected(i == *selectedTab);
        if (helps[i] != nullptr && HelpText(helps[i]) != nullptr)
            tab->SetName(helps[i]);
        lists.playerListTabs[i] = tab;
    }
    // Hidden but still built, so that the loops over the tab array find a valid pointer in its
    // place.
    lists.playerListTabs[2]->SetIsVisible(false);
    // Each tab is given the full set, itself included, so this needs a loop of its own once the
    // last tab exists.
    for (TabClass* tab : lists.playerListTabs)
        for (TabClass* other : lists.playerListTabs)
            tab->AddObject(other);

    struct ModeratorButton
    {
        const char* caption;
        ObjectCallback left;
        ObjectCallback right;
    };
    // A right-click on one of the three ban buttons sends the ban list; "Boot" has no second
    // action.
    const ModeratorButton buttons[LobbyListWidgets::kNumModeratorButtons] = {
        {"Boot", BootSelectedUserFunction, nullptr},
        {"Ban 1D", BanForOneDayFunction, SendBanListToPeer},
        {"Ban 1W", BanForSevenDaysFunction, SendBanListToPeer},
        {"Ban Perm", BanPermanentlyFunction, SendBanListToPeer},
    };
    int x = 5;
    for (int i = 0; i < LobbyListWidgets::kNumModeratorButtons; ++i) {
        ButtonClass* button =
            BottomAnchored(AddButton(column, x, 10, -1, buttons[i].caption, buttons[i].left, buttons[i].right));
        // Stays disabled and hidden until LobbyPlayerSelectedFunction finds that the user is an
        // admin or a moderator.
        button->SetIsEnabled(false);
        button->SetIsVisible(false);
        lists.moderatorButtons[i] = button;
        // The buttons fit their captions, so the next position is known only after this one has
        // been built.
        x = button->GetRight() + 4;
    }
    // Runs last because it needs the list and the tabs in the widget record. It replaces the "1"
    // in the first two captions with real counts, which are 0 for the still empty list.
    RefreshRoomAndPluginLabels();
}

void FitPlayerListColumn()
{
    LobbyListWidgets& lists = Lists();
    if (lists.playerList == nullptr || lists.playerListTabs[0] == nullptr)
        return;
    lists.playerList->SetY(34);
    // The list reaches up to 13 pixels below the tabs: with the tabs at 370 it is 323 high and
    // ends at 357. One tab is enough to measure, as they are built on one line.
    lists.playerList->SetHeight(std::max(0, lists.playerListTabs[0]->GetY() - 34 - 13));
    for (ButtonClass* button : lists.moderatorButtons)
        if (button != nullptr)
            button->SetY(10);
}

void RefreshPlayerListRows()
{
    SpreadSheetClass* list = Lists().playerList;
    if (list == nullptr)
        return;
    // Must be read before Clear, which removes the row it comes from.
    const int selected = SelectedValue(list);
    list->Clear();
    const ClientRecordClass& members = Server().GetClientList();
    for (int i = 0; i < members.GetNumEntries(); ++i) {
        const ClientClass* member = members.GetEntry(i);
        SpreadSheetEntryClass row;
        row.AddCell(member->GetName());
        row.AddCell(member->GetPluginName());
        row.SetValue(member->GetId());
        list->AppendRow(row);
    }
    // Called with -1 so that nothing is selected yet; the selection is restored at the end, after
    // the counts on the tabs are up to date.
    ResortKeepingValue(*list, -1);
    if (list->GetNumEntries() > 0)
        list->FitColumnWidths(list->GetNumEntries());
    // Counts the rows of the list and not the member record, so it has to follow the refill.
    RefreshRoomAndPluginLabels();
    // With nobody chosen the info shows the user's own entry, which on the server only this
    // refresh brings (its own client hears of no join).
    if (selected != -1)
        list->SelectRowByValue(selected);
    else
        RefreshLobbyPlayerInfo(Server().GetYourClientId());
    SetNeedsRedraw();
}

void RefreshRoomAndPluginLabels()
{
    LobbyListWidgets& lists = Lists();
    SpreadSheetClass* list = lists.playerList;
    if (list == nullptr)
        return;
    const char* plugin = LoadedPluginName();
    int sameName = 0;
    // Goes through the stored entries and not the shown rows, so the totals do not depend on which
    // tab is filtering the list.
    for (int row = 0; row < list->GetNumEntries(); ++row)
        sameName += strcmp(list->GetCellText(row, kPluginColumn), plugin) == 0 ? 1 : 0;
    if (lists.playerListTabs[0] != nullptr)
        lists.playerListTabs[0]->SetText("Room: " + std::to_string(list->GetNumEntries()));
    if (lists.playerListTabs[1] != nullptr)
        lists.playerListTabs[1]->SetText("Plugin: " + std::to_string(sameName));
    SetNeedsRedraw();
}

void LobbyPlayerSelectedFunction()
{
    SpreadSheetClass* list = Lists().playerList;
    const int clientId = SelectedValue(list);
    // Without a selected row only the moderator buttons change; the chosen user and the details
    // stay. Dropping those is the work of ClearSelectedLobbyPlayer.
    if (clientId == -1) {
        DisableModeratorButtons();
        SetNeedsRedraw();
        return;
    }
    ServerClass& server = Server();
    SelectLobbyUser(clientId);
    // The member may have left since the row was filled. Refreshing with an unknown id would hide
    // the details, so the earlier ones are kept.
    if (server.GetClientList().FindIndexById(clientId) >= 0)
        RefreshLobbyPlayerInfo(clientId);
    // The rights come from the user's own account, not from that of the selected member.
    const int type = server.GetYourAccountType();
    const bool moderator = type == kAccountAdmin || type == kAccountModerator;
    SetModeratorButtons(moderator, moderator);
    SetNeedsRedraw();
}

void ClearSelectedLobbyPlayer()
{
    SelectLobbyUser(-1);
    // With nobody selected the details go back to the user's own entry, so the column is not left
    // showing the member who was deselected.
    RefreshLobbyPlayerInfo(Server().GetYourClientId());
    DisableModeratorButtons();
    SetNeedsRedraw();
}

void SelectPlayerListTabFunction(int tab)
{
    SpreadSheetClass* list = Lists().playerList;
    // A reference to the state variable that the tabs point at, so the assignment below changes
    // what they read too.
    int& stored = gState->GetProgramState().playerListTab;
    if (tab != stored) {
        stored = tab;
        // The selected member may be filtered out on the new tab. The row is dropped first, then
        // the chosen user and the details, so no action can hit someone who is out of sight.
        if (list != nullptr && list->GetSelectedIndex() != -1) {
            list->SetSelectedIndex(-1);
            ClearSelectedLobbyPlayer();
        }
    }
    if (list == nullptr)
        return;
    if (tab == 0 || tab == 1) {
        // The filters are switched off first and the one for the "Plugin" tab on again, so the
        // result does not depend on the tab that was active before.
        for (int i = 0; i < list->GetNumFilters(); ++i)
            list->GetFilter(i)->Disable();
        if (tab == 1 && list->GetNumFilters() > 0)
            list->GetFilter(0)->Enable();
    }
    // Runs after the filters are set, and also when the same tab is pressed again.
    list->Resort();
    SetNeedsRedraw();
}

// ---- Game list column ----

void BuildGameListPanel(ViewportClass* column)
{
    if (column == nullptr)
        return;
    LobbyListWidgets& lists = Lists();
    const int line = PanelLineHeight();
    const int bar = line + 4;
    const int width = column->GetWidth();
    const int height = column->GetHeight();
    const bool spectators = GetEditionTraits().hasSpectators;

    lists.gameListBar = AddHeaderBar(column, 5, "Game List:");
    lists.noticeLabel = AddLabel(column, 7, height - 2 * bar - 1, "Welcome to the Server!");
    lists.noticeLabel->SetColorFromPalette(3);

    auto* list = new SpreadSheetClass();
    column->AddChild(list);
    // The titles are compared by content, so only "Spectators" is left out and the rest keep their
    // order.
    for (const char* title : kGameColumns)
        if (spectators || strcmp(title, "Spectators") != 0)
            list->AddColumn(title);
    SetupList(column, list, 2 * line + 14, width - 13, height - 70 - line, ScrollGameListFunction,
              lists.gameListScrollBar);
    list->SetResizeMode(7);
    list->SetKeepsTopDistance(false);
    bool directions[SpreadSheetClass::kMaxColumns];
    // Fills the whole array, also beyond the columns in use, so that no undefined value is handed
    // over.
    std::fill(std::begin(directions), std::end(directions), true);
    // False reverses the order, so a game with 5 players comes before one with 2. The creator
    // column is reversed as well.
    directions[kPlayersColumn] = false;
    directions[kCreatorColumn] = false;
    list->SetColumnSortDirections(directions);
    list->SetSortFunction(CompareGameListRows);
    list->SetRowColorFunction(LobbyGameRowColor);
    list->SetRowPressFunction(GameListRowSelectedFunction);
    list->SetKeySelectFunction(GameListRowSelectedFunction);
    list->SetDeselectFunction(ClearGameListSelectionFunction);
    if (const char* help = HelpText(kGameListHelp))
        list->SetName(help);
    // There are no rows yet, so the captions alone set the widths here.
    FitGameColumnsToCaptions(*list);
    // Stored only now that the list is complete. Until then CompareGameListRows and
    // ScrollGameListFunction find no list and answer 0.
    lists.gameList = list;

    struct GameButton
    {
        // A pointer to the member in the widget record, so that one loop can fill five differently
        // named pointers.
        ButtonClass** handle;
        const char* caption;
        ObjectCallback left;
        ObjectCallback right;
        bool enabled;
        const char* help;
    };
    const GameButton buttons[] = {
        {&lists.hostGameButton, "Host a game...", ShowHostGameWindow, ShowHostGameWindow, true, kHostHelp},
        {&lists.joinGameButton, "Join selected game", JoinLobbyGameFunction, JoinLobbyGameFunction, false, kJoinHelp},
        {&lists.spectateGameButton, "Spectate game", JoinLobbyGameAsSpectatorFunction,
         JoinLobbyGameAsSpectatorFunction, false, kSpectateHelp},
        {&lists.closeGameButton, "Close game", CloseSelectedLobbyGameFunction, CloseSelectedLobbyGameFunction, false,
         kCloseHelp},
        // Leaving the server tells it (or, on the server, everybody) first, as the main menu's
        // "Disconnect from Server" does.
        {&lists.disconnectButton, "Disconnect from server", DisconnectFromProxyGameAction, nullptr, true,
         kDisconnectHelp},
    };
    int x = 10;
    for (const GameButton& b : buttons) {
        // Skipped before x moves on, so the next button closes up and no gap is left. The record's
        // pointer is not assigned here, and later code tests it for null.
        if (!spectators && b.handle == &lists.spectateGameButton)
            continue;
        ButtonClass* button = BottomAnchored(AddButton(column, x, 18, -1, b.caption, b.left, b.right, HelpText(b.help)));
        button->SetIsEnabled(b.enabled);
        *b.handle = button;
        x = button->GetRight() + 3;
    }

    // The password field takes its x and width from this button so that it sits right under it; it
    // can only be built after the loop.
    ButtonClass* join = lists.joinGameButton;
    TextInputClass* field = BottomAnchored(
        AddTextInput(column, join->GetX(), 2, join->GetWidth(), "", GamePasswordChangedFunction, HelpText(kPasswordHelp)));
    // One above the longest password for the same reason as in AddGamePasswordField: the field
    // holds one character fewer than its limit.
    field->SetMaxTextLength(kMaxGamePasswordLength + 1);
    field->SetIsAlphanumeric(true);
    field->SetKeyFunction(GamePasswordChangedFunction);
    // Hidden, like its label, until the selected game turns out to have a password.
    field->SetIsVisible(false);
    lists.gamePasswordField = field;
    lists.gamePasswordLabel = BottomAnchored(AddLabel(column, 35, field->GetY() + 2, "Password:"));
    lists.gamePasswordLabel->SetIsVisible(false);
}

void FitGameListColumn()
{
    LobbyListWidgets& lists = Lists();
    // The spectate button may be null here, which the loop allows for. The heights 18, 2 and 4
    // repeat those of BuildGameListPanel and must be changed in both places.
    ButtonClass* buttons[] = {lists.hostGameButton, lists.joinGameButton, lists.spectateGameButton,
                              lists.closeGameButton, lists.disconnectButton};
    for (ButtonClass* button : buttons)
        if (button != nullptr)
            button->SetY(18);
    if (lists.gamePasswordField != nullptr)
        lists.gamePasswordField->SetY(2);
    if (lists.gamePasswordLabel != nullptr)
        lists.gamePasswordLabel->SetY(4);
    if (lists.gameList != nullptr && lists.noticeLabel != nullptr) {
        lists.gameList->SetY(34);
        // Leaves 17 pixels between the list and the notice: with the notice at 367 the list is 316
        // high and ends at 350.
        lists.gameList->SetHeight(std::max(0, lists.noticeLabel->GetY() - 34 - 17));
    }
}

void RefreshGameListRows()
{
    SpreadSheetClass* list = Lists().gameList;
    if (list == nullptr)
        return;
    // The id of the selected game, read before the rows are cleared; if the game is gone, nothing
    // is selected afterwards.
    const int selected = SelectedValue(list);
    list->Clear();
    const GameInfoRecordClass& games = Server().GetGameList();
    for (int i = 0; i < games.GetNumEntries(); ++i)
        AddGameRow(*list, *games.GetEntry(i));
    ResortKeepingValue(*list, selected);
    if (list->GetNumEntries() > 0)
        list->FitColumnWidths(list->GetNumEntries());
    // Has to follow FitColumnWidths, which goes by the rows and may leave a column narrower than
    // its caption. It also runs for an empty list, where the line before is skipped.
    FitGameColumnsToCaptions(*list);
    SetNeedsRedraw();
}

void RefreshGameListButtonStates()
{
    LobbyListWidgets& lists = Lists();
    ServerClass& server = Server();
    // Without online play nothing in the list can be used, so the selection is not looked at.
    // "Disconnect from server" is left as it is.
    if (!gState->GetProgramState().isOnlinePlayAllowed) {
        SetEnabled(lists.joinGameButton, false);
        SetEnabled(lists.closeGameButton, false);
        SetEnabled(lists.hostGameButton, false);
        SetVisible(lists.gamePasswordLabel, false);
        SetVisible(lists.gamePasswordField, false);
        SetVisible(lists.spectateGameButton, false);
        SetNeedsRedraw();
        return;
    }
    const GameInfoClass* game = SelectedGame();
    if (game == nullptr) {
        SetEnabled(lists.closeGameButton, false);
        SetVisible(lists.gamePasswordLabel, false);
        SetVisible(lists.gamePasswordField, false);
        SetNeedsRedraw();
        return;
    }
    // The password row is shown only for games that need it.
    const bool hasPassword = game->GetPassword()[0] != '\0';
    SetVisible(lists.gamePasswordLabel, hasPassword);
    SetVisible(lists.gamePasswordField, hasPassword);
    // Clients see only the lobby's marker of a password: the typed one goes with the join and the
    // game's host (or the lobby server) checks it.
    const TextInputClass* field = lists.gamePasswordField;
    // Tests only that something was typed, not that it is right. An empty field keeps both ways of
    // entering a protected game disabled.
    const bool passwordTyped = field != nullptr && field->GetTextLength() > 0;
    const bool passwordTest = !hasPassword || passwordTyped;

    const int you = server.GetYourClientId();
    const bool notInGame = !gState->GetGame().GetIsConnected();
    const bool samePlugin = IsEqualNoCase(game->GetPluginName(), LoadedPluginName());
    // Joining or watching is for games made by someone else; the same flag, reversed, lets the
    // user close a game of their own.
    const bool othersGame = game->GetCreatorServerId() != you;
    // Needs a free seat: at 3 of 4 the button works, at 4 of 4 it does not.
    SetEnabled(lists.joinGameButton, notInGame && samePlugin && othersGame &&
                                         game->GetNumNonSpectators() < game->GetMaxPlayers() && passwordTest);
    // The limit here is on people and not on seats. A game with 4 of 4 players and 3 spectators
    // holds 7 people, so it can still be watched although it cannot be joined.
    SetEnabled(lists.spectateGameButton, notInGame && game->GetSpectatorsAllowed() && samePlugin && othersGame &&
                                             game->GetNumPlayers() < kMaxPeopleInGame && passwordTest);
    const int type = server.GetYourAccountType();
    const bool moderator = type == kAccountAdmin || type == kAccountModerator;
    // Admins and moderators may close whichever game is selected, others only their own. Being in
    // a game does not matter here, unlike for joining.
    SetEnabled(lists.closeGameButton, server.GetIsConnected() && (moderator || !othersGame));
    SetNeedsRedraw();
}

// Changes visibility only, so the buttons come back with the enabled state they had. The
// disconnect button is left out because leaving the server must remain possible.
void ShowGameListButtons(bool shown)
{
    LobbyListWidgets& lists = Lists();
    SetVisible(lists.hostGameButton, shown);
    SetVisible(lists.joinGameButton, shown);
    SetVisible(lists.spectateGameButton, shown);
    SetVisible(lists.closeGameButton, shown);
    SetNeedsRedraw();
}

void GameListRowSelectedFunction()
{
    // The choice is recorded before the button states are worked out. Without a selected row the
    // value is -1, the same as for a cleared choice.
    SelectLobbyGame(SelectedValue(Lists().gameList));
    RefreshGameListButtonStates();
}

void ClearGameListSelection()
{
    // Removes the highlighted row; the call below clears the stored choice and the controls, which
    // the list's own deselection needs as well.
    if (SpreadSheetClass* list = Lists().gameList)
        list->SetSelectedIndex(-1);
    ClearGameListSelectionFunction();
}

// Leaves the list's row alone because it is the list's deselect function. Code that wants to clear
// the selection itself calls ClearGameListSelection.
void ClearGameListSelectionFunction()
{
    LobbyListWidgets& lists = Lists();
    SelectLobbyGame(-1);
    SetEnabled(lists.joinGameButton, false);
    SetEnabled(lists.spectateGameButton, false);
    SetVisible(lists.gamePasswordLabel, false);
    SetVisible(lists.gamePasswordField, false);
    SetNeedsRedraw();
}

void GamePasswordChangedFunction()
{
    // Stored at each change, so the join uses what is in the field now. The refresh must follow,
    // because the first character typed or the last one deleted changes which buttons work.
    if (const TextInputClass* field = Lists().gamePasswordField)
        SetLobbyJoinPassword(field->GetText());
    RefreshGameListButtonStates();
}

// ---- Sorting and scrolling ----

int CompareLobbyListRows(const SpreadSheetClass& list, int rowA, int rowB)
{
    for (int rank = 0; rank < list.GetNumColumns(); ++rank) {
        // FindColumnBySortRank counts columns from 1, so the subtraction gives an index and turns
        // 0 into -1. Rank 0 is the main sort column; later ranks only break ties.
        const int column = list.FindColumnBySortRank(rank) - 1;
        // No column has this rank, so the rows are equal in every column sorted by.
        if (column < 0)
            return 0;
        // tolower is defined only for unsigned char values and EOF. Plain char may be signed, and
        // letters beyond ASCII would then be passed as negative numbers.
        const unsigned char* a = reinterpret_cast<const unsigned char*>(list.GetCellText(rowA, column));
        const unsigned char* b = reinterpret_cast<const unsigned char*>(list.GetCellText(rowB, column));
        // One test for the end is enough: if b ends first, its 0 differs from a's character and
        // stops the loop.
        while (*a != '\0' && tolower(*a) == tolower(*b)) {
            ++a;
            ++b;
        }
        // "Ann" against "anna" stops at 0 against "a", which is negative, so the shorter name
        // comes first. Equal texts give 0 and the next rank decides.
        const int order = tolower(*a) - tolower(*b);
        if (order != 0) {
            const int first = order < 0 ? -1 : 1;
            // With a direction of false the sign flips: "2" against "5" gives -1 at first and
            // returns 1, which puts "5" in front.
            return list.GetColumnSortDirection(column) ? first : -first;
        }
    }
    return 0;
}

// The signature carries only two pointers to row numbers, so the list they belong to is taken from
// the widget record. Installed on another list it would compare the wrong rows.
int ComparePlayerListRows(const void* a, const void* b)
{
    const SpreadSheetClass* list = Lists().playerList;
    return list != nullptr ? CompareLobbyListRows(*list, *static_cast<const int*>(a), *static_cast<const int*>(b))
                           : 0;
}

int CompareGameListRows(const void* a, const void* b)
{
    const SpreadSheetClass* list = Lists().gameList;
    // Without a list the rows count as equal, which leaves the sort nothing to decide.
    return list != nullptr ? CompareLobbyListRows(*list, *static_cast<const int*>(a), *static_cast<const int*>(b))
                           : 0;
}

void ScrollPlayerListFunction(int* total, int* position, int* visible)
{
    // The callback has no parameter for the list, hence one small function for each of the two
    // lists.
    ScrollExtent(Lists().playerList, total, position, visible);
}

void ScrollGameListFunction(int* total, int* position, int* visible)
{
    ScrollExtent(Lists().gameList, total, position, visible);
}
