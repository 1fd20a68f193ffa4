// The tokens panel: the token list, its search, the recent tokens and spawning tokens onto the
// table.
#include "screens/deckeditor/TokensPanel.h"

#include "core/Edition.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/GameMessages.h"
#include "game/GameShortcuts.h"
#include "game/NoticeCodec.h"
#include "game/PlayerRights.h"
#include "game/Spawns.h"
#include "plugin/Plugin.h"
#include "prefs/Preferences.h"
#include "screens/ScreenWidgets.h"
#include "screens/StateWidgets.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckEditorSelections.h"
#include "screens/deckeditor/TokenSpreadSheet.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "table/TableView.h"
#include "ui/WidgetTree.h"
#include "ui/draw/Redraw.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/sound/EventSounds.h"
#include "ui/widgets/ScrollBar.h"

#include <algorithm>
#include <string>

namespace {

// Builds the tokens page and runs its callbacks, which find each other's widgets through the
// pointers that BuildTokensPanel stores. A changed search text rebuilds the list and selects its
// first row; the selected row's card then feeds the preview, the "Spawn" button's state and
// SpawnTokensToTable. Spawning records the token's name in the plug-in, and the recent-token
// pull-down is refilled from there. Choosing a recent token runs the other way: the pull-down is
// read back into the plug-in and its choice becomes the search text.
constexpr int kMaxQuantity = 10;

TokenSpreadSheetClass* TokenList()
{
    return ScreenWidgets().tokenList;
}

PluginClass& TokensPlugin()
{
    return *gState->GetPlugin();
}

// The card of the list's selected row; -1 with none.
int SelectedToken()
{
    const TokenSpreadSheetClass* list = TokenList();
    return list != nullptr ? list->GetSelectedCard() : -1;
}

// The deck editor's pack opening shows its cards; the tokens stay out of the preview meanwhile.
bool IsPreviewBlocked()
{
    return ArePacksJustOpened();
}

// The card of the list's row under the pointer; -1 with none. Cells count from the header row's.
int HoveredToken()
{
    const TokenSpreadSheetClass* list = TokenList();
    if (list == nullptr || list->GetNumColumns() <= 0)
        return -1;
    const int cell = list->GetHoveredCell();
    // Cells are numbered row by row with the header as the first row, so a cell below the column
    // count is a header cell or, when negative, no cell at all. With one column, cell 0 is the
    // header and cell 3 gives 3 / 1 - 1 = 2, the third shown row.
    if (cell < list->GetNumColumns())
        return -1;
    return list->GetShownCard(cell / list->GetNumColumns() - 1);
}

void FillQuantitySelector(PullDownSelectorClass* selector)
{
    // SpawnSelectedTokens skips the first two characters of the entry to get at the number, so the
    // prefix must stay exactly two characters long.
    for (int i = 1; i <= kMaxQuantity; ++i)
        selector->AddEntry(("x " + std::to_string(i)).c_str(), nullptr);
}

}  // namespace

// ---- Building ----

void BuildTokensPanel(ViewportClass* page)
{
    if (page == nullptr)
        return;
    StateWidgets& widgets = ScreenWidgets();
    PluginClass& plugin = TokensPlugin();
    const int line = PanelLineHeight();
    const int width = page->GetWidth();
    const int height = page->GetHeight();
    auto topAnchored = [](ObjectClass* widget) {
        widget->SetResizeMode(2);
        return widget;
    };

    // y counts from the bottom of the page, so the widgets are placed from the top down by
    // subtracting. With a height of 400 and a line of 16, the title sits at 382, the search label
    // at 364, its field at 342, the recent label at 324 and the pull-down at 302; the list then
    // ends at 283.
    int y = height - line - 2;
    topAnchored(AddLabel(page, 3, y, "Tokens Panel"));
    y -= 18;
    topAnchored(AddLabel(page, 5, y, "Search:"));
    y -= line + 6;
    TextInputClass* search = AddTextInput(
        page, 5, y, width - 10, "", TokenSearchChanged,
        HelpText("Enter a name to filter out tokens that don't include that word. Right-click this field to "
                 "erase it."));
    search->SetResizeMode(2);
    search->SetResizeMode(6);
    search->SetKeyFunction(TokenSearchChanged);
    search->SetClearFunction(TokenSearchChanged);
    widgets.tokenSearchField = search;
    y -= 18;
    topAnchored(AddLabel(page, 5, y, "Recent:"));
    y -= line + 6;
    widgets.tokenSelector =
        AddPullDown(page, 5, y, width - 10, RecentTokensPullDownFunction,
                    HelpText("This pulldown menu contains recently used tokens. Choose one to show it "
                             "in the token list below."));
    widgets.tokenSelector->SetResizeMode(2);
    widgets.tokenSelector->SetResizeMode(6);

    auto* list = new TokenSpreadSheetClass();
    page->AddChild(list);
    list->AddColumn(plugin.GetNumColumns() > 0 ? plugin.GetColumnName(0) : "");
    const int listBottom = 40;
    const int listTop = y - 19;
    // The size is what remains between listBottom and listTop less the header; on a page too small
    // for that, the limits of 0 keep width and height from going negative.
    list->SetupSpreadSheet(page, 5, listBottom, std::max(0, width - 17),
                           std::max(0, listTop - list->GetHeaderHeight() - listBottom));
    list->SetResizeMode(7);
    // The capacity counts all cards rather than just the tokens, because a plug-in without a type
    // column shows every card here.
    list->SetRowCapacity(plugin.GetNumEntries());
    list->SetQuickSearchField(search);
    list->SetSortFunction(CompareTokenNames);
    list->SetHoverFunction(ShowHoveredTokenPreview);
    list->SetRowPressFunction(PreviewTokenUnderMouse);
    list->SetSelectFunction(SelectTokenRow);
    list->SetDoubleClickFunction(SpawnSelectedToken);
    list->SetDeselectFunction(UpdateTokenButtons);
    list->SetName(HelpText("You can drag a token from this token list to a game zone or to the table. Double-click a "
                           "token to spawn it directly to the table."));
    widgets.tokenList = list;
    auto* scroll = new ScrollBarClass();
    scroll->Setup(page, ScrollBarClass::kVertical, list);
    scroll->SetChangeFunction(ScrollTokenListFunction);
    page->AddChild(scroll);

    widgets.spawnButton =
        AddButton(page, 5, listBottom - 20, -1, "Spawn", SpawnSelectedTokens, nullptr,
                  HelpText("Left-click a token in the token list above, and then click this Spawn button to spawn that "
                           "token directly to the table. Spectators cannot spawn tokens."));
    widgets.spawnButton->SetResizeMode(1);
    // Created after the "Spawn" button, since it is placed 3 units past that button's right edge.
    widgets.tokenQuantitySelector = AddPullDown(
        page, widgets.spawnButton->GetRight() + 3, listBottom - 20, 25, nullptr,
        HelpText("This pulldown menu allows you to change the quantity of the selected token that is spawned "
                 "when you click the Spawn button to the left."));
    FillQuantitySelector(widgets.tokenQuantitySelector);
    widgets.tokenQuantitySelector->SetResizeMode(1);

    // These calls come last because they work on the stored widgets: FillTokenSelector and
    // UpdateTokenButtons return without doing anything while the selector or the button is
    // missing.
    list->Resort();
    FillTokenSelector(*gState);
    UpdateTokenButtons();
}

void RefreshTokensPanel()
{
    // The list is rebuilt first: that can drop a selection past the new last row, and
    // UpdateTokenButtons has to see the result.
    if (TokenSpreadSheetClass* list = TokenList())
        list->Resort();
    FillTokenSelector(*gState);
    UpdateTokenButtons();
}

// ---- Callbacks ----

void UpdateTokenButtons()
{
    ButtonClass* spawn = ScreenWidgets().spawnButton;
    if (spawn == nullptr)
        return;
    const TokenSpreadSheetClass* list = TokenList();
    // A selected index alone is not enough. The row must also lead to a card, so "Spawn" stays
    // disabled when the index points at nothing.
    spawn->SetIsEnabled(list != nullptr && list->GetSelectedIndex() >= 0 && list->GetFirstVisibleRow() >= 0 &&
                        list->GetSelectedCard() >= 0);
}

void ShowHoveredTokenPreview()
{
    if (IsPreviewBlocked())
        return;
    const int card = HoveredToken();
    if (card < 0)
        return;
    // Hovering passes over many rows quickly, so an image is requested here only if the display
    // settings ask for it; a press or Enter requests one whatever that setting says.
    if (gState->GetDisplaySettings().isLoadImageOnMouseOver)
        TokensPlugin().RequestCardImage(card);
    ShowCardPreview(card);
}

void PreviewTokenUnderMouse()
{
    if (!YouMayChangeGame() || IsPreviewBlocked() || gState->GetZonePaneState().isCardViewerShown)
        return;
    const int card = SelectedToken();
    if (card < 0) {
        ShowCardPreview(-2);
    } else {
        ShowCardPreview(card);
        // Asks for the image only while the card has no image slot, so pressing the same row again
        // does not request an image it already has.
        if (TokensPlugin().GetCardFirstImageSlot(card) < 0)
            TokensPlugin().RequestCardImage(card);
    }
    // kKeepTokenSelection spares this list while the other selections are dropped; without it the
    // row just pressed would lose its selection before UpdateTokenButtons looks at it.
    ClearDeckEditorSelections(kKeepTokenSelection);
    // While the search field has the keyboard focus, the list leaves the arrow keys alone;
    // releasing the focus lets them move the selection just made.
    DeactivateFocusedTextInput();
    UpdateTokenButtons();
}

void SelectTokenRow()
{
    if (!YouMayChangeGame() || IsPreviewBlocked())
        return;
    const int card = SelectedToken();
    if (card < 0)
        return;
    ShowCardPreview(card);
    TokensPlugin().RequestCardImage(card);
    ClearDeckEditorSelections(kKeepTokenSelection);
    SetNeedsRedraw();
}

// The arguments point to row numbers, which GetSortedCardIndex turns into cards. Descending order
// swaps the two rows instead of negating the result: for rows named "Angel" and "Bear", ascending
// compares "Angel" with "Bear" and gives -1, descending compares "Bear" with "Angel" and gives 1.
// Equal names give 0 either way, and a missing name counts as empty text.
int CompareTokenNames(const void* a, const void* b)
{
    const TokenSpreadSheetClass* list = TokenList();
    const PluginClass& plugin = TokensPlugin();
    const int rowA = *static_cast<const int*>(a);
    const int rowB = *static_cast<const int*>(b);
    const bool ascending = list == nullptr || list->GetColumnSortDirection(0);
    const int first = ascending ? rowA : rowB;
    const int second = ascending ? rowB : rowA;
    auto name = [&](int row) {
        const char* text = plugin.GetCardField(plugin.GetSortedCardIndex(row), 0);
        return text != nullptr ? text : "";
    };
    return OrderNoCase(name(first), name(second));
}

void TokenSearchChanged()
{
    TokenSpreadSheetClass* list = TokenList();
    const TextInputClass* search = ScreenWidgets().tokenSearchField;
    if (list == nullptr)
        return;
    // The rebuild has to come before the selection below, so that index 0 means the first match of
    // the new text and not a row of the old list.
    list->Resort();
    if (search != nullptr && search->GetTextLength() > 0) {
        list->SetFirstVisibleRow(0);
        list->SetSelectedIndex(0);
        ClearDeckEditorSelections(kKeepTokenSelection);
        // Index 0 was selected without looking at the number of rows. When nothing matches, that
        // selection is taken back, which also makes UpdateTokenButtons disable "Spawn".
        if (list->GetNumShownRows() == 0) {
            list->ClearListSelection();
            list->SetFirstVisibleRow(0);
        }
    } else {
        // With the search emptied, the token selection is kept if the rebuild left it in place;
        // only the other lists lose theirs.
        ClearDeckEditorSelections(kKeepTokenSelection);
    }
    UpdateTokenButtons();
    SetNeedsRedraw();
}

void SpawnSelectedToken()
{
    if (!YouMayChangeGame())
        return;
    const int card = SelectedToken();
    if (gState->GetCurrentScreen() == kGameTableView && card >= 0)
        SpawnTokensToTable(card, 1);
    UpdateTokenButtons();
}

void SpawnSelectedTokens()
{
    if (!YouMayChangeGame())
        return;
    UpdateTokenButtons();
    const PullDownSelectorClass* quantity = ScreenWidgets().tokenQuantitySelector;
    if (quantity == nullptr)
        return;
    // The entry reads "x " and the number.
    const std::string text = quantity->GetEntryName(0);
    // For "x 3" the text from the third character on is "3", which passes. The length test comes
    // first so that the offset of 2 stays inside the text, and an empty or bare "x " entry spawns
    // nothing.
    if (text.size() <= 2 || !IsIntegerText(text.c_str() + 2))
        return;
    const int count = StringToInt(text.substr(2));
    const int card = SelectedToken();
    if (card >= 0)
        SpawnTokensToTable(card, count);
}

void RecentTokensPullDownFunction()
{
    PullDownSelectorClass* recent = ScreenWidgets().tokenSelector;
    TextInputClass* search = ScreenWidgets().tokenSearchField;
    if (recent == nullptr)
        return;
    // The chosen entry stands at position 0, so copying the entries back in order also makes it
    // the plug-in's first recent token.
    ReadTokenSelectorIntoPlugin(*gState);
    if (search != nullptr && recent->GetNumEntries() > 0)
        search->SetText(recent->GetEntryName(0));
    TokenSearchChanged();
    SavePreferences();
    SetNeedsRedraw();
}

// Total, position and page size are all counted in rows. They are 0 while there is no list, and a
// negative first visible row is reported as position 0.
void ScrollTokenListFunction(int* total, int* position, int* visible)
{
    *total = *position = *visible = 0;
    TokenSpreadSheetClass* list = TokenList();
    if (list == nullptr)
        return;
    *total = list->GetNumShownRows();
    *position = std::max(0, list->GetFirstVisibleRow());
    *visible = list->GetPageSize();
}

// ---- Spawning ----

void SpawnTokensToTable(int card, int count)
{
    if (!YouMayChangeGame())
        return;
    TableViewportClass* table = GetTableView();
    if (table != nullptr)
        for (int i = 0; i < count; ++i)
            table->SpawnCard(card);
    GameClass& game = gState->GetGame();
    if (game.GetPlayerList().FindIndexById(game.GetYourIdOnNetwork()) < 0)
        return;
    // The card's name is not part of the line; it belongs at linkedAt, the end of this first half.
    // For a player "Ann" and a count of 3, this is "Ann spawns 3 " with 13 characters, the second
    // half is " tokens to the table.", and the name goes between the two blanks at offset 13.
    const std::string before = std::string(game.GetPlayerList().GetYourName()) +
                               (count == 1 ? " spawns a " : " spawns " + std::to_string(count) + " ");
    AnnounceSpawn(game, {.seat = game.GetYourIdOnNetwork(),
                         .line = before + (count == 1 ? " token to the table." : " tokens to the table."),
                         .linkedCard = card,
                         .linkedAt = static_cast<int>(before.size()),
                         .actingSeat = true});
    PluginClass& plugin = TokensPlugin();
    // A card without a name is still spawned and announced but leaves the recent tokens unchanged.
    if (const char* name = plugin.GetCardField(card, 0))
        plugin.AddRecentToken(name);
    FillTokenSelector(*gState);
}

void FillTokenSelector(StateClass& state)
{
    const PluginClass& plugin = *state.GetPlugin();
    PullDownSelectorClass* selector = GetWidgets().tokenSelector;
    if (selector == nullptr)
        return;
    // Emptied first, so the entries follow the plug-in's current order and names it no longer
    // holds disappear.
    selector->Clear();
    // FindOrAddEntry finds a name already present, so each name goes in once.
    for (int i = 0; i < plugin.GetNumRecentTokens(); ++i) {
        const char* name = plugin.GetRecentToken(i);
        if (name[0] != '\0')
            selector->FindOrAddEntry(name);
    }
}

void ReadTokenSelectorIntoPlugin(StateClass& state)
{
    PluginClass& plugin = *state.GetPlugin();
    const PullDownSelectorClass* selector = GetWidgets().tokenSelector;
    if (selector == nullptr)
        return;
    // The plug-in counts no recent tokens while its entries are being overwritten; the real count
    // is set after the last name is stored.
    plugin.SetNumRecentTokens(0);
    // Entries past kMaxRecentTokens are dropped, which keeps the index given to SetRecentToken
    // below that limit.
    const int count = std::min(selector->GetNumEntries(), static_cast<int>(PluginClass::kMaxRecentTokens));
    for (int i = 0; i < count; ++i)
        plugin.SetRecentToken(i, selector->GetEntryName(i));
    plugin.SetNumRecentTokens(count);
}
