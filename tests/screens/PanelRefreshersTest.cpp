// Tests of the panel refreshers: zone tab captions and widths, seat tabs of an emptied seat, the
// eyes and players of the zone and seat tabs, the visibility buttons, the avatar file rule, the
// table labels and the activity marks.
#include "screens/gamewindow/PanelRefreshers.h"

#include "core/State.h"
#include "game/Decks.h"
#include "screens/StateWidgets.h"
#include "screens/tableview/TableCallbacks.h"
#include "table/TableView.h"
#include "table/ZoneView.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/widgets/Tab.h"

#include "TableAreaTestSupport.h"
#include "support/OwnedCard.h"

#include <string>

namespace {

using PanelRefreshersTest = TableAreaTest;

// Ids run on from the zone's current size, so repeated calls on one zone give no duplicates: 5
// cards in an empty zone get ids 1 to 5, and 94 more get 6 to 99.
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
    // This points into the viewer's own array, so the checks after each refresh read the same tab
    // widgets.
    TabClass* const* tabs = Area().viewers[0].sharedZoneTabs;
    AddCards(market, 5);
    RefreshSharedZoneTabs(true);
    EXPECT_STREQ(tabs[0]->GetText(), "Market:5");
    const int width = tabs[0]->GetWidth();
    // 5 + 94 makes 99, so the caption grows by a digit. The unchanged width below shows that the
    // tab is not simply fitted to its present text.
    AddCards(market, 94);
    RefreshSharedZoneTabs(true);
    EXPECT_STREQ(tabs[0]->GetText(), "Market:99");
    EXPECT_EQ(tabs[0]->GetWidth(), width);

    // The row starts at x 2 with a gap of one between tabs, and the player selector follows 8
    // after the last shown tab. The tabs hidden from index 2 on therefore take no room.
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
    ViewportClass* root = GetWidgets().mainWindow;
    // Each tab goes into the widget tree and into seatZoneButtons under the same pointer. The
    // refresh is checked through the second, so all three slots of both seats are filled first.
    for (int seat = 0; seat < 2; ++seat)
        for (int j = 0; j < 3; ++j) {
            auto* tab = new TabClass();
            root->AddChild(tab);
            GetWidgets().seatZoneButtons[seat][j] = tab;
        }
    // Seat tabs use the short label, unlike the tabs under the table, which carry the full zone
    // name as in "Library:0".
    gState->GetPlugin()->SetShortGameZoneLabel(0, "H");
    RefreshDeckCountLabels();
    EXPECT_TRUE(GetWidgets().seatZoneButtons[1][0]->GetIsVisibleFlag());
    EXPECT_STREQ(GetWidgets().seatZoneButtons[1][0]->GetText(), "H:0");

    // Player id -1 marks the seat as empty. Seat 0 is checked beside it, so a refresh that hid the
    // tabs of both seats would fail as well.
    gState->GetGame().SetSeatPlayerId(1, -1);
    RefreshDeckCountLabels();
    for (int j = 0; j < 3; ++j) {
        EXPECT_FALSE(GetWidgets().seatZoneButtons[1][j]->GetIsVisibleFlag());
        EXPECT_TRUE(GetWidgets().seatZoneButtons[0][j]->GetIsVisibleFlag());
    }
}

TEST_F(PanelRefreshersTest, ASharedZoneInTheRightViewerHasNoOwnerButStillTellsItsVisibility)
{
    Build();
    ZoneViewportClass* right = GetWidgets().rightZoneViewer;
    ButtonClass* owner = Area().ownerVisibilityButton;
    ButtonClass* others = Area().othersVisibilityButton;
    const struct
    {
        int zone;
        const char* others;
    } cases[] = {{0, "Hidden to others"}, {1, "Shown to others"}};
    // Both zones pass through the same viewer in turn, so the second round also shows that the
    // text for others is rewritten and not left from the first.
    for (const auto& c : cases) {
        ShowSharedZoneInViewer(right, c.zone);
        EXPECT_STREQ(owner->GetText(), "No owner");
        EXPECT_FALSE(owner->GetIsEnabled());
        EXPECT_FALSE(owner->GetIsSelected());
        EXPECT_STREQ(others->GetText(), c.others) << "shared zone " << c.zone;
    }

    // Going back to a zone with an owner must undo what the shared zone did: the owner button is
    // enabled again and its "No owner" text replaced.
    ZoneTabRightAreaFunction(1);
    EXPECT_TRUE(owner->GetIsEnabled());
    EXPECT_STRNE(owner->GetText(), "No owner");
}

// Ann (1) and Bob (2) sit in seats 0 and 1; the viewers show Ann's zones. Ann's Hand is seen by
// her alone, her Library by Bob alone, her Field by both; the shared Pool is seen by all.
TEST_F(PanelRefreshersTest, ZoneAndSeatTabsShowWhoSeesTheirZonesAndWhoSitsThere)
{
    Build();
    ViewportClass* root = GetWidgets().mainWindow;
    TabClass* seatTabs[2];
    // One tab per seat is enough here. Its value is 0, and the checks below read it as the tab of
    // the seat's Hand.
    for (int seat = 0; seat < 2; ++seat) {
        seatTabs[seat] = new TabClass();
        root->AddChild(seatTabs[seat]);
        seatTabs[seat]->SetValue(0);
        GetWidgets().seatZoneButtons[seat][0] = seatTabs[seat];
    }
    GameClass& game = gState->GetGame();
    // The deck is looked up by its owner's player id, 1, and not by Ann's seat number, which is 0.
    DeckRecordClass& ann = game.GetAllDecks().DeckAt(game.GetAllDecks().FindDeckByOwner(1));
    ann.ZoneAt(0).SetOwnerVisibility(true);
    ann.ZoneAt(0).SetOthersVisibility(false);
    ann.ZoneAt(1).SetOwnerVisibility(false);
    // The Library is opened to Bob by his id, while the Field below is opened to others at large.
    // Both give an others value of 2, so for the Library one seeing player already yields 2.
    ann.ZoneAt(1).SetVisibleToPlayer(2, true);
    ann.ZoneAt(2).SetOwnerVisibility(true);
    ann.ZoneAt(2).SetOthersVisibility(true);
    // The own id decides whose seat the table is seen from. With 2 the local player is Bob, so
    // Ann's zones take the colours of somebody else's zones; it becomes 1 further down to get the
    // other set.
    game.SetPlayerListOwnId(2);

    RefreshGameWidgetValues();
    const struct
    {
        int zone;
        bool owner;
        int others;
    } cases[] = {{0, true, 0}, {1, false, 2}, {2, true, 2}};
    for (const ZoneViewerControls& viewer : Area().viewers)
        for (const auto& c : cases) {
            // One channel is enough to tell the colours apart: the owner eyes have green 153 here
            // and 0 in the player's own zones, and yellow has no blue.
            const TabEyes& eyes = viewer.gameZoneTabs[c.zone]->GetEyes();
            EXPECT_EQ(eyes.owner, c.owner) << "zone " << c.zone;
            EXPECT_EQ(eyes.others, c.others) << "zone " << c.zone;
            // Ann's zones, seen from Bob's seat: teal owner eyes and a yellow single eye.
            EXPECT_EQ(eyes.ownerColor.GetGreenByte(), 153);
            EXPECT_EQ(eyes.othersColor.GetBlueByte(), 0);
        }
    EXPECT_EQ(Area().viewers[0].sharedZoneTabs[0]->GetEyes().others, 0) << "the Market is hidden";
    EXPECT_EQ(Area().viewers[1].sharedZoneTabs[1]->GetEyes().others, 2) << "the Pool is seen by all";
    EXPECT_FALSE(Area().viewers[1].sharedZoneTabs[1]->GetEyes().owner) << "a shared zone has no owner";

    EXPECT_TRUE(seatTabs[0]->GetEyes().owner) << "Ann's Hand, on her seat's tab";
    EXPECT_FALSE(seatTabs[1]->GetTakesCarriedCards()) << "no cards carried";

    // Carried cards fit the zones that have an owner.
    game.SetPlayerListOwnId(1);
    game.SetSeatPlayerId(1, -1);
    // A single selected card counts as cards being carried. Before this the selection was empty,
    // which is why the same tabs took none.
    gState->GetSelectedItems().Add(MakeOwnedCard(501, 0, 1));
    RefreshGameWidgetValues();
    EXPECT_TRUE(seatTabs[0]->GetTakesCarriedCards());
    EXPECT_FALSE(seatTabs[1]->GetTakesCarriedCards()) << "Bob left his seat";
    EXPECT_TRUE(Area().viewers[0].gameZoneTabs[0]->GetTakesCarriedCards()) << "Ann's zone under the table";
    EXPECT_TRUE(Area().viewers[1].sharedZoneTabs[0]->GetTakesCarriedCards()) << "a shared zone";
    // No refresh follows, so the eyes read below are still those of the last one, made with own id
    // 1.
    gState->GetSelectedItems().Clear();
    const TabEyes& mine = Area().viewers[0].gameZoneTabs[2]->GetEyes();
    EXPECT_EQ(mine.ownerColor.GetBlueByte(), 255) << "your own zone: blue owner eyes";
    EXPECT_EQ(mine.ownerColor.GetGreenByte(), 0);
    EXPECT_EQ(mine.othersColor.GetGreenByte(), 0) << "and a magenta single eye";
    EXPECT_FALSE(seatTabs[1]->GetEyes().owner);
}

TEST(AvatarImagePathTest, OnlyABareFileNameBelowTheAvatarsFolderAndTheBotRule)
{
    // Neither lambda captures anything, which lets both convert to the plain function pointer held
    // in the table.
    auto botStands = [](const std::string&) { return true; };
    auto noBot = [](const std::string&) { return false; };
    // A bare name gets ".jpg" and a given ending is kept; a separator, dots alone or an empty name
    // lead to unknown.jpg. The bot picture needs the name in either case, the rule switched on and
    // the check returning true. If one is lacking, the name is treated like others and keeps its
    // case, as "Bot" becomes Bot.jpg.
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
    // 1.256 is 125.6 percent, which cutting off would turn into 125. The other two factors are
    // exact in binary, so they must come out unchanged.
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
    // Build() is not called: one label under a bare viewport is all the mark needs, and the Server
    // mark stays unset for the last call.
    auto* mark = new LabelClass();
    auto* root = new ViewportClass();
    root->AddChild(mark);
    GetWidgets().mainWindow = root;
    GetWidgets().mainMenuBar.gameActivityMark = mark;
    mark->SetText("|");
    // The mark starts at "|", so the fourth call must bring it back there.
    const char* frames[] = {"/", "-", "\\", "|"};
    for (const char* frame : frames) {
        SpinGameActivityIndicator();
        EXPECT_STREQ(mark->GetText(), frame);
    }
    // An empty mark has no last character to turn, so it must stay empty.
    mark->SetText("");
    SpinGameActivityIndicator();
    EXPECT_STREQ(mark->GetText(), "");
    SpinServerActivityIndicator();  // no Server mark built: nothing happens

    // Only the last character is turned and the text before it is kept. A character outside the
    // four frames, such as "x", is left alone.
    EXPECT_EQ(NextActivityMark("ab-"), "ab\\");
    EXPECT_EQ(NextActivityMark("x"), "x");
}

}  // namespace
