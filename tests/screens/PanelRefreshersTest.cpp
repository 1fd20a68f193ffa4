// Tests of the panel refreshers: zone tab captions and widths, seat tabs of an emptied seat, the
// visibility buttons, the avatar file rule, the table labels and the activity marks.
#include "screens/PanelRefreshers.h"

#include "core/State.h"
#include "screens/TableCallbacks.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/PullDownSelector.h"
#include "ui/Tab.h"

#include "TableAreaTestSupport.h"

#include <string>

namespace {

using PanelRefreshersTest = TableAreaTest;

void AddCards(SharedDeckClass& zone, int count)
{
    for (int i = 0; i < count; ++i) {
        ItemClass card;
        card.SetCardIndex(0);
        card.SetGameId(zone.GetNumEntries() + 1);
        zone.AddChildAtTop(card);
    }
}

TEST_F(PanelRefreshersTest, SharedTabsUnderTheTableReadNameAndCountAndKeepTheirWidthUpToThreeDigits)
{
    Build();
    SharedDeckClass& market = gState->GetGame().GetSharedDecks().ZoneAt(0);
    TabClass* const* tabs = Area().viewers[0].sharedZoneTabs;
    AddCards(market, 5);
    RefreshSharedZoneTabs(true);
    EXPECT_STREQ(tabs[0]->GetText(), "Market:5");
    const int width = tabs[0]->GetWidth();
    AddCards(market, 94);
    RefreshSharedZoneTabs(true);
    EXPECT_STREQ(tabs[0]->GetText(), "Market:99");
    EXPECT_EQ(tabs[0]->GetWidth(), width);

    EXPECT_EQ(tabs[0]->GetX(), 2);
    EXPECT_EQ(tabs[1]->GetX(), tabs[0]->GetRight() + 1);
    EXPECT_TRUE(tabs[1]->GetIsVisibleFlag());
    for (int k = 2; k < ZoneViewerControls::kMaxSharedTabs; ++k)
        EXPECT_FALSE(tabs[k]->GetIsVisibleFlag()) << "tab " << k << " of a plug-in with two shared zones";
    EXPECT_EQ(Area().viewers[0].playerSelector->GetX(), tabs[1]->GetRight() + 8);
    EXPECT_STREQ(Area().viewers[0].gameZoneTabs[1]->GetText(), "Library:0");
}

TEST_F(PanelRefreshersTest, AnEmptiedSeatHidesItsZoneTabs)
{
    Build();
    // The seat panels' zone tabs, as the game window's panels hold them.
    ViewportClass* root = gState->GetWidgets().mainWindow;
    for (int seat = 0; seat < 2; ++seat)
        for (int j = 0; j < 3; ++j) {
            auto* tab = new TabClass();
            root->AddChild(tab);
            gState->GetWidgets().seatZoneButtons[seat][j] = tab;
        }
    gState->GetPlugin()->SetShortGameZoneLabel(0, "H");
    RefreshDeckCountLabels();
    EXPECT_TRUE(gState->GetWidgets().seatZoneButtons[1][0]->GetIsVisibleFlag());
    EXPECT_STREQ(gState->GetWidgets().seatZoneButtons[1][0]->GetText(), "H:0");

    gState->GetGame().SetSeatPlayerId(1, -1);
    RefreshDeckCountLabels();
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(gState->GetWidgets().seatZoneButtons[1][j]->GetIsVisibleFlag());
        EXPECT_TRUE(gState->GetWidgets().seatZoneButtons[0][j]->GetIsVisibleFlag());
    }
}

TEST_F(PanelRefreshersTest, ASharedZoneInTheRightViewerHasNoOwnerButStillTellsItsVisibility)
{
    Build();
    ZoneViewportClass* right = gState->GetWidgets().rightZoneViewer;
    ButtonClass* owner = Area().ownerVisibilityButton;
    ButtonClass* others = Area().othersVisibilityButton;
    const struct
    {
        int zone;
        const char* others;
    } cases[] = {{0, "Hidden to others"}, {1, "Shown to others"}};
    for (const auto& c : cases) {
        ShowSharedZoneInViewer(right, c.zone);
        EXPECT_STREQ(owner->GetText(), "No owner");
        EXPECT_FALSE(owner->GetIsEnabled());
        EXPECT_FALSE(owner->GetIsSelected());
        EXPECT_STREQ(others->GetText(), c.others) << "shared zone " << c.zone;
    }

    ZoneTabRightAreaFunction(1);
    EXPECT_TRUE(owner->GetIsEnabled());
    EXPECT_STRNE(owner->GetText(), "No owner");
}

TEST(AvatarImagePathTest, OnlyABareFileNameBelowTheAvatarsFolderAndTheBotRule)
{
    auto botStands = [](const std::string&) { return true; };
    auto noBot = [](const std::string&) { return false; };
    const struct
    {
        const char* name;
        bool botRule;
        bool (*botExists)(const std::string&);
        const char* path;
    } cases[] = {
        {"ann", true, noBot, "images/avatars/ann.jpg"},
        {"ann.png", true, noBot, "images/avatars/ann.png"},
        {"../../x.png", true, noBot, "images/avatars/unknown.jpg"},
        {"..", true, noBot, "images/avatars/unknown.jpg"},
        {"a/b", true, noBot, "images/avatars/unknown.jpg"},
        {"a\\b", true, noBot, "images/avatars/unknown.jpg"},
        {"/etc/passwd", true, noBot, "images/avatars/unknown.jpg"},
        {"", true, noBot, "images/avatars/unknown.jpg"},
        {"bot", true, botStands, "plugins/Quillmoor/bot.jpg"},
        {"Bot", true, botStands, "plugins/Quillmoor/bot.jpg"},
        {"Bot", true, noBot, "images/avatars/Bot.jpg"},
        {"bot", false, botStands, "images/avatars/bot.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AvatarImagePath(c.name, "Quillmoor", c.botRule, c.botExists), c.path) << '"' << c.name << '"';
}

TEST_F(PanelRefreshersTest, TheZoomLabelRoundsThePercent)
{
    Build();
    const struct
    {
        float zoom;
        const char* text;
    } cases[] = {{1.256f, ":126%"}, {1.25f, ":125%"}, {0.5f, ":50%"}};
    for (const auto& c : cases) {
        gState->GetTableSettings().zoomFactor = c.zoom;
        RefreshZoomLabel();
        EXPECT_STREQ(Area().zoomLabel->GetText(), c.text);
    }
}

TEST_F(PanelRefreshersTest, ActivityMarksTurnOnceRoundInFourMessages)
{
    auto* mark = new LabelClass();
    auto* root = new ViewportClass();
    root->AddChild(mark);
    gState->GetWidgets().mainWindow = root;
    gState->GetWidgets().mainMenuBar.gameActivityMark = mark;
    mark->SetText("|");
    const char* frames[] = {"/", "-", "\\", "|"};
    for (const char* frame : frames) {
        SpinGameActivityIndicator();
        EXPECT_STREQ(mark->GetText(), frame);
    }
    mark->SetText("");
    SpinGameActivityIndicator();
    EXPECT_STREQ(mark->GetText(), "");
    SpinServerActivityIndicator();  // no Server mark built: nothing happens

    EXPECT_EQ(NextActivityMark("ab-"), "ab\\");
    EXPECT_EQ(NextActivityMark("x"), "x");
}

}  // namespace
