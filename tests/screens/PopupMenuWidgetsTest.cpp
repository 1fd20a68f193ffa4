// The table's pop-up menus shown as menu widgets: every menu the builders describe has a widget of
// its number with its callback and shown rows, a changed menu updates its widget in place, and a
// watcher gets none of them.
#include "core/State.h"
#include "game/Game.h"
#include "net/PlayerEntry.h"
#include "screens/tableview/PopupMenuWidgets.h"
#include "table/PopupMenus.h"
#include "support/TestState.h"
#include "ui/menus/MenuPopRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

void Pick(int) {}

MenuPopClass* Widget(int id)
{
    MenuPopRecordClass* menus = gState->GetPopupMenus();
    return menus->GetPopup(menus->FindIndexById(id));
}

std::vector<std::string> WidgetRows(MenuPopClass* widget)
{
    std::vector<std::string> rows;
    for (int i = 0; i < widget->GetNumEntries(); ++i) {
        const MenuPopEntryClass* entry = widget->GetEntry(i);
        rows.push_back(entry->label + "=" + std::to_string(entry->value) + "/" + std::to_string(entry->kind));
    }
    return rows;
}

std::vector<std::string> MenuRows(const PopupMenu& menu)
{
    std::vector<std::string> rows;
    for (int i = 0; i < ShownPopupRows(menu); ++i) {
        const PopupMenuEntry& entry = menu.entries[static_cast<size_t>(i)];
        rows.push_back(entry.label + "=" + std::to_string(entry.value) + "/" + std::to_string(entry.kind));
    }
    return rows;
}

TEST(PopupMenuWidgetsTest, EveryBuiltMenuHasAWidgetOfItsNumber)
{
    TestState state;
    BuildAllPopupMenus();
    ASSERT_GT(gState->GetPopupMenus()->GetNumEntries(), 0);
    int count = 0;
    for (int id = 0; PopupMenu* menu = FindPopupMenu(id); ++id, ++count) {
        MenuPopClass* widget = Widget(id);
        ASSERT_NE(widget, nullptr) << "menu " << id;
        EXPECT_EQ(widget->GetSelectionCallback(), menu->callback) << "menu " << id;
        EXPECT_EQ(WidgetRows(widget), MenuRows(*menu)) << "menu " << id;
    }
    EXPECT_EQ(gState->GetPopupMenus()->GetNumEntries(), count);
}

TEST(PopupMenuWidgetsTest, AChangedMenuUpdatesItsWidgetInPlace)
{
    TestState state;
    ClearPopupMenuWidgets();
    PopupMenu menu;
    menu.id = 4;
    menu.callback = Pick;
    menu.entries = {{"A rather long first row", 7, kMenuPopCommand}, {"More", 2, kMenuPopSubmenu}};
    ShowPopupMenuWidget(menu);
    MenuPopClass* widget = Widget(4);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(WidgetRows(widget), (std::vector<std::string>{"A rather long first row=7/1", "More=2/2"}));
    gState->GetPopupMenus()->SetOpenId(4);

    // Rows of other kinds replace the old ones, behind a row limit: the same widget, still open.
    menu.entries = {{"x", 1, kMenuPopCommand}, {"y", 2, kMenuPopCommand}, {"z", 3, kMenuPopCommand}};
    menu.rowLimit = 2;
    ShowPopupMenuWidget(menu);
    EXPECT_EQ(gState->GetPopupMenus()->GetNumEntries(), 1);
    EXPECT_EQ(Widget(4), widget);
    EXPECT_EQ(gState->GetPopupMenus()->GetOpenId(), 4);
    EXPECT_EQ(WidgetRows(widget), (std::vector<std::string>{"x=1/1", "y=2/1"}));

    // Relabelled rows of the same kinds keep the width they had, above the menu's minimum.
    menu.entries = {{"A rather long first row", 7, kMenuPopCommand}, {"More", 2, kMenuPopSubmenu}};
    menu.rowLimit = -1;
    ShowPopupMenuWidget(menu);
    const int width = widget->GetWidth();
    menu.entries = {{"Al", 8, kMenuPopCommand}, {"Shorter row", 3, kMenuPopSubmenu}};
    ShowPopupMenuWidget(menu);
    EXPECT_EQ(WidgetRows(widget), (std::vector<std::string>{"Al=8/1", "Shorter row=3/2"}));
    EXPECT_EQ(widget->GetWidth(), width);
}

TEST(PopupMenuWidgetsTest, AWatcherOpensNoneOfTheMenus)
{
    TestState state;
    PlayerClass watcher;
    watcher.SetId(7);
    watcher.SetIsSpectator(true);
    gState->GetGame().GetPlayerList().AddOrUpdatePlayer(watcher);
    gState->GetGame().SetPlayerListOwnId(7);
    // Both the emptied menus and menus filled in place carry the check.
    ClearPopupMenuWidgets();
    EXPECT_FALSE(gState->GetPopupMenus()->MayOpen());
    ReplacePopupMenus(*gState, new MenuPopRecordClass());
    PopupMenu menu;
    menu.id = 0;
    menu.callback = Pick;
    ShowPopupMenuWidget(menu);
    EXPECT_FALSE(gState->GetPopupMenus()->MayOpen());

    gState->GetGame().GetPlayerList().Clear();
    EXPECT_TRUE(gState->GetPopupMenus()->MayOpen()) << "a player";
}

}  // namespace
