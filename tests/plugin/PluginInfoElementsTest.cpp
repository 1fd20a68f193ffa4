// The element readers of the tagged definition: default labels, deck zone targets, transfer
// functions, card function kinds and the settings.
#include "PluginTestSupport.h"

#include "core/CardChanges.h"
#include "plugin/Plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Reads short tagged bodies into a plug-in object and checks the tables and settings that result.
// Parse puts a new PluginClass into the state each time, so a reference from an earlier call no
// longer names the current plug-in. The tests cover what an element falls back to when a label,
// zone or value is missing or unusable, and when it is dropped instead. Two built-in marking
// functions follow the general functions of the body, so counts of general functions are two
// higher than the number stored from it.
class PluginInfoElementsTest : public PluginTest
{
protected:
    // Reads body into a fresh plug-in object as a tagged load would.
    PluginClass& Parse(const std::string& body)
    {
        // A new object followed by ResetDefinitions gives each body the default values to start
        // from, so nothing set by an earlier Parse carries over into the next.
        ReplacePlugin(*gState, new PluginClass());
        Plugin().ResetDefinitions();
        Plugin().ParsePluginInfoBody(body);
        return Plugin();
    }

    // Wraps the given fields in a transfer function with a label and kind, so that a case lists
    // just the owners, zones and positions it is about.
    static std::string Transfer(const std::string& fields)
    {
        return "<generalfunction><label>T</label><kind>TRANSFERCARD</kind>" + fields + "</generalfunction>";
    }
};

// Two game zones and one shared zone, which are kept in separate tables: Hand is game zone 0, Pile
// is game zone 1 and Pool is shared zone 0. The zone numbers expected in the tests below follow
// from this order.
const char* const kTwoZones = "<gamezone><label>Hand</label></gamezone><gamezone><label>Pile</label></gamezone>"
                              "<gamezone><label>Pool</label><isshared>yes</isshared></gamezone>";

TEST_F(PluginInfoElementsTest, EmptyBodyGivesDefaultDeckZoneAndBuiltInFunctionsOnly)
{
    PluginClass& plugin = Parse("");
    EXPECT_EQ(plugin.GetNumGameZones(), 0);
    EXPECT_EQ(plugin.GetNumPhases(), 0);
    EXPECT_EQ(plugin.GetNumCardFunctions(), 0);
    // There is a deck zone even when the body names none, while game zones, phases and card
    // functions stay empty.
    ASSERT_EQ(plugin.GetNumDeckZones(), 1);
    EXPECT_STREQ(plugin.GetDeckZoneName(0), "Deck");
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 2);
    EXPECT_EQ(GeneralFunctionRun(plugin, 0), std::make_pair(int{kRunToggleMarking}, -1));
    EXPECT_EQ(GeneralFunctionRun(plugin, 1), std::make_pair(int{kRunClearMarkings}, -1));
    EXPECT_FALSE(plugin.IsGeneralFunctionButton(1));
}

TEST_F(PluginInfoElementsTest, UnlabelledElementsAreNumberedInTheirOwnTable)
{
    PluginClass& plugin = Parse("<gamezone><isshared>yes</isshared><visibletoothers>yes</visibletoothers></gamezone>"
                                "<gamezone></gamezone><globalstat></globalstat><playerstat></playerstat>"
                                "<playerstat><initialvalue>-4</initialvalue></playerstat><phase></phase>");
    EXPECT_STREQ(plugin.GetSharedZoneName(0), "Pile 1");
    EXPECT_TRUE(plugin.IsSharedZoneVisible(0));
    // The shared zone came first in the body, yet this is "Pile 1" again: the number is the index
    // in the element's own table plus one. In the same way the second player stat is "stat 2"
    // although a global stat stands before it.
    EXPECT_STREQ(plugin.GetGameZoneName(0), "Pile 1");
    EXPECT_STREQ(plugin.GetGlobalStatName(0), "stat 1");
    EXPECT_STREQ(plugin.GetPlayerStatName(1), "stat 2");
    EXPECT_EQ(plugin.GetPlayerStatInitialValue(1), -4);
    EXPECT_STREQ(plugin.GetPhaseName(0), "Phase 1");
}

TEST_F(PluginInfoElementsTest, TablesStopAtTheirLimits)
{
    std::string body;
    for (int i = 0; i < 12; ++i)
        body += "<globalstat><label>G" + std::to_string(i) + "</label></globalstat>";
    for (int i = 0; i < 35; ++i)
        body += "<gamezone><label>Z" + std::to_string(i) + "</label></gamezone>";
    // Each round adds one phase, one general function and one card function, so all three tables
    // are offered 22 elements.
    for (int i = 0; i < 22; ++i)
        body += "<phase></phase><generalfunction><kind>ROLLD6</kind></generalfunction>"
                "<cardfunction><kind>TURNOVER</kind></cardfunction>";
    PluginClass& plugin = Parse(body);
    EXPECT_EQ(plugin.GetNumGlobalStats(), 10);
    EXPECT_EQ(plugin.GetNumGameZones(), 30);
    EXPECT_EQ(plugin.GetNumPhases(), 20);
    EXPECT_EQ(plugin.GetNumCardFunctions(), 20);
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 20);
    // The limit of 20 includes the two built-in functions, so 18 of the 22 from the body are kept,
    // at 0 to 17. The built-ins are not pushed out: they hold 18 and 19.
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(17), "Function 18");
    EXPECT_STREQ(plugin.GetGeneralFunctionLabel(19), "Clear Markings");
}

TEST_F(PluginInfoElementsTest, DeckZonesFindTheirTargetsOrAreDropped)
{
    // Three ways to resolve a target. "Nowhere" matches no zone, so the label Pile is tried and
    // finds game zone 1; "pool" matches Pool without case, which is shared zone 0; "Lost" has no
    // target and a label that names no zone, so it is dropped.
    PluginClass& plugin =
        Parse(std::string(kTwoZones) +
              "<deckzone><label>Pile</label><gamezonetoloadto>Nowhere</gamezonetoloadto></deckzone>"
              "<deckzone><label>Side</label><gamezonetoloadto>pool</gamezonetoloadto><shuffle>YES</shuffle></deckzone>"
              "<deckzone><label>Lost</label></deckzone>");
    ASSERT_EQ(plugin.GetNumDeckZones(), 2);
    // The values are the zone's index, whether it is shared and whether the cards are shuffled.
    EXPECT_EQ(GetDeckZoneLoad(plugin, 0), (DeckZoneLoad{1, false, false}));
    EXPECT_EQ(GetDeckZoneLoad(plugin, 1), (DeckZoneLoad{0, true, true}));

    // With its only deck zone dropped, the plug-in gets the default one, as with an empty body. It
    // loads into game zone 1 and shuffles.
    PluginClass& dropped = Parse(std::string(kTwoZones) + "<deckzone><label>Lost</label></deckzone>");
    ASSERT_EQ(dropped.GetNumDeckZones(), 1);
    EXPECT_STREQ(dropped.GetDeckZoneName(0), "Deck");
    EXPECT_EQ(GetDeckZoneLoad(dropped, 0), (DeckZoneLoad{1, false, true}));
}

TEST_F(PluginInfoElementsTest, TransferFunctionsAreCheckedBeforeTheyAreStored)
{
    struct Case
    {
        const char* fields;
        bool stored;
    };
    // A position has to suit its destination: "top" is refused for the table and "facedown" for a
    // shared zone. A zone name is looked up among the zones of its owner, so Hand is not found
    // when the owner is shared. An unknown zone name drops the function rather than falling back
    // to a default zone.
    const Case cases[] = {
        {"<destinationowner>table</destinationowner>", true},
        {"<destinationowner>table</destinationowner><destinationposition>top</destinationposition>", false},
        {"<sourcegamezone>Hand</sourcegamezone><destinationgamezone>Pile</destinationgamezone>", true},
        {"<sourceowner>shared</sourceowner><sourcegamezone>Pool</sourcegamezone>", true},
        {"<sourceowner>shared</sourceowner><sourcegamezone>Hand</sourcegamezone>", false},
        {"<sourcegamezone>Nowhere</sourcegamezone>", false},
        {"<destinationowner>9</destinationowner><destinationposition>random</destinationposition>", true},
        {"<destinationowner>shared</destinationowner><destinationgamezone>Pool</destinationgamezone>"
         "<destinationposition>facedown</destinationposition>",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        PluginClass& plugin = Parse(std::string(kTwoZones) + Transfer(c.fields));
        // Two built-in functions are there in either case; a stored transfer makes three.
        EXPECT_EQ(plugin.GetNumGeneralFunctions(), c.stored ? 3 : 2);
    }

    // Only the destination owner is given, so the other values are defaults: the source is the
    // performer's game zone 1, which is Pile, taken from the top, and the card lands with position
    // U.
    PluginClass& table = Parse(std::string(kTwoZones) + Transfer("<destinationowner>table</destinationowner>"));
    EXPECT_EQ(table.GetTransferSourceOwner(0), kTransferPerformer);
    EXPECT_EQ(table.GetTransferSourceZone(0), 1);
    EXPECT_EQ(table.GetTransferSourcePosition(0), 'T');
    EXPECT_EQ(table.GetTransferDestinationOwner(0), kTransferTable);
    EXPECT_EQ(table.GetTransferDestinationPosition(0), 'U');
    EXPECT_EQ(table.GetGeneralFunctionKind(0), 22);

    // Without a source zone the source is game zone 1, which a one-zone plug-in lacks.
    EXPECT_EQ(Parse("<gamezone><label>Hand</label></gamezone>" + Transfer("")).GetNumGeneralFunctions(), 2);
}

TEST_F(PluginInfoElementsTest, TheEleventhTransferIsDropped)
{
    std::string body = kTwoZones;
    for (int i = 0; i < 11; ++i)
        body += Transfer("<destinationposition>bottom</destinationposition>");
    PluginClass& plugin = Parse(body);
    // Ten transfers and the two built-ins make 12. The general function table has room for 20, so
    // it is the transfer table that runs out here, its last index being 9.
    ASSERT_EQ(plugin.GetNumGeneralFunctions(), 12);
    EXPECT_EQ(GeneralFunctionRun(plugin, 9), TransferRun(9));
    EXPECT_EQ(plugin.GetTransferDestinationPosition(9), 'B');
}

TEST_F(PluginInfoElementsTest, CardFunctionKindsColoursAndPositions)
{
    // Eight elements give seven functions, because NOSUCHKIND is skipped. ADDCOUNTER takes its
    // colour from the color field, while REMOVECOUNTER without one becomes red.
    PluginClass& plugin =
        Parse("<cardfunction><kind>addcounter</kind><color>blue</color><textoverimagecolor>00FF00</textoverimagecolor>"
              "<PositionX>0.25</PositionX><PositionY>x</PositionY></cardfunction>"
              "<cardfunction><kind>ADDCOUNTERBLUE</kind><textoverimagecolor>FFFFFF</textoverimagecolor></cardfunction>"
              "<cardfunction><kind>REMOVECOUNTER</kind></cardfunction>"
              "<cardfunction><kind>SETCOUNTERRED</kind><label>Set</label></cardfunction>"
              "<cardfunction><kind>EDITNOTE</kind><PositionX>0.1</PositionX><PositionY>0.9</PositionY></cardfunction>"
              "<cardfunction><kind>NOSUCHKIND</kind></cardfunction>"
              "<cardfunction><kind>TURNOVER</kind><includeasbutton>yes</includeasbutton></cardfunction>"
              "<cardfunction><kind>TURNOVER</kind></cardfunction>");
    ASSERT_EQ(plugin.GetNumCardFunctions(), 7);
    EXPECT_EQ(plugin.GetCardFunctionKind(0), kChangeAddCounterBlue);
    EXPECT_FLOAT_EQ(plugin.GetCounterPositionX(7), 0.0f);  // the later ADDCOUNTERBLUE rewrote it
    // Position and text colour belong to the counter, not to the function. Both blue functions
    // write to counter 7, so the second one replaces the 00FF00 of the first, and what is stored
    // is empty although it carries a text colour itself.
    EXPECT_STREQ(plugin.GetCounterColor(7), "");
    EXPECT_EQ(plugin.GetCardFunctionKind(1), kChangeAddCounterBlue);
    EXPECT_EQ(plugin.GetCardFunctionKind(2), kChangeRemoveCounterRed);
    EXPECT_EQ(plugin.GetCardFunctionKind(3), kChangeSetCounterRed);
    EXPECT_STREQ(plugin.GetCardFunctionLabel(3), "Set");
    EXPECT_EQ(plugin.GetCardFunctionBoundKind(3), kChangeSetCounterRed);  // bound, though it runs nothing
    EXPECT_FLOAT_EQ(plugin.GetNotePositionY(), 0.9f);
    // The number counts stored functions: this is the seventh element but the sixth function, as
    // the skipped one before it uses up no number.
    EXPECT_STREQ(plugin.GetCardFunctionLabel(5), "Function 6");
    EXPECT_TRUE(plugin.IsCardFunctionButton(5));
    // When a kind occurs twice, its slot is the later one: 6 for TURNOVER, out of 5 and 6, and 1
    // for the blue counter, out of 0 and 1. The earlier function keeps its own bound kind, as the
    // check of slot 5 shows.
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeTurnOver), 6);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeAddCounterBlue), 1);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeRemoveCounterRed), 2);
    EXPECT_EQ(plugin.GetCardFunctionKindSlot(kChangeSetCounterRed), -1);
    EXPECT_EQ(plugin.GetCardFunctionBoundKind(5), kChangeTurnOver);

    // Without a second function for the same counter, the position and text colour that were given
    // remain.
    PluginClass& first = Parse("<cardfunction><kind>ADDCOUNTER</kind><color>GREEN</color><PositionX>0.25</PositionX>"
                               "<textoverimagecolor>00FF00</textoverimagecolor></cardfunction>");
    EXPECT_FLOAT_EQ(first.GetCounterPositionX(6), 0.25f);
    EXPECT_STREQ(first.GetCounterColor(6), "00FF00");
}

TEST_F(PluginInfoElementsTest, ARulebookFileIsOneOfThePluginsOwnFiles)
{
    folder.WriteFile("plugins/Q/rules/book.pdf", "pdf");
    // The same relative path also exists in the work folder, so "../../rules/book.pdf", seen from
    // plugins/Q, leads to a real file. It is turned down for where it lies, not for being missing.
    folder.WriteFile("rules/book.pdf", "pdf");
    folder.WriteFile("secret.pdf", "pdf");
    // The link itself lies in the plug-in's folder but its target does not, so the check has to
    // follow links and not just compare path text.
    std::filesystem::create_symlink(folder.Path() + "/secret.pdf", "plugins/Q/linked.pdf");
    struct Case
    {
        const char* value;
        const char* kept;
        bool logged;
    } cases[] = {
        {"rules/book.pdf", "rules/book.pdf", false}, {"https://x.y/r", "https://x.y/r", false},
        {"missing.pdf", "rulebook.pdf", false},      {"../../rules/book.pdf", "rulebook.pdf", true},
        {"/etc/hostname", "rulebook.pdf", true},     {"linked.pdf", "rulebook.pdf", true},
    };
    for (const Case& c : cases) {
        // The captured log keeps growing, so without this a line from an earlier case would count
        // for a later one.
        CapturedLogs::Plugin().clear();
        ReplacePlugin(*gState, new PluginClass());
        Plugin().ResetDefinitions();
        // Parse is not used here because the name has to be set between the reset and the reading:
        // the folder plugins/Q, in which the file is looked up, depends on it.
        Plugin().SetName("Q");
        Plugin().ParsePluginInfoBody(std::string("<definition><kind>RULEBOOKFILE</kind><value>") + c.value +
                                     "</value></definition>");
        EXPECT_STREQ(Plugin().GetRulebookFile(), c.kept) << c.value;
        EXPECT_EQ(PluginLogHas("leads outside the plugin's folder"), c.logged) << c.value;
    }
    // An http address is not kept as the https one above is, and the default file name stands in
    // for it.
    EXPECT_STREQ(Parse("<definition><kind>RULEBOOKFILE</kind><value>http://x.y</value></definition>").GetRulebookFile(),
                 "rulebook.pdf");
}

TEST_F(PluginInfoElementsTest, SettingsTakeTheirValuesOrFallBack)
{
    auto setting = [](const char* kind, const char* value) {
        return std::string("<definition><kind>") + kind + "</kind><value>" + value + "</value></definition>";
    };
    EXPECT_FLOAT_EQ(Parse(setting("GRIDSIZE", "0.009")).GetGridSize(), 0.009f);
    EXPECT_FLOAT_EQ(Parse(setting("gridsize", "1.1")).GetGridSize(), 1.1f);
    // A value out of range does not leave the earlier one in place: 0.005 is too small, so the
    // grid size goes from 0.5 to the default 0.03. The two lines before show that 0.009 and 1.1
    // are still accepted.
    EXPECT_FLOAT_EQ(Parse(setting("GRIDSIZE", "0.5") + setting("GRIDSIZE", "0.005")).GetGridSize(), 0.03f);
    EXPECT_FLOAT_EQ(Parse(setting("GRIDSIZE", "1.2")).GetGridSize(), 0.03f);
    EXPECT_EQ(Parse(setting("NUMDIGITSINSTAT", "11")).GetNumDigitsInStat(), 3);
    EXPECT_FLOAT_EQ(Parse(setting("GLOBALTABLEITEMSCALE", "2.5")).GetGlobalTableItemScale(), 2.5f);

    // These two settings affect each other, so their order in the body matters. Here allowing
    // multiple card backs comes last and the visibility ends as 1; in the reverse order below, the
    // visibility setting comes last and gives 2, while multiple card backs stay on.
    EXPECT_EQ(Parse(setting("BACKVISIBILITY", "BACKVISIBILITYHIDEBACKINZONES") +
                    setting("ISALLOWINGMULTIPLECARDBACKS", "yes"))
                  .GetBackVisibility(),
              1);
    PluginClass& other = Parse(setting("ISALLOWINGMULTIPLECARDBACKS", "yes") +
                               setting("BACKVISIBILITY", "BACKVISIBILITYHIDEBACKINZONES"));
    EXPECT_EQ(other.GetBackVisibility(), 2);
    EXPECT_TRUE(other.IsMultipleCardBacks());
    // This visibility switches multiple card backs on by itself, without the other setting.
    EXPECT_TRUE(Parse(setting("BACKVISIBILITY", "BACKVISIBILITYSHOWFACES")).IsMultipleCardBacks());

    // The yes and no values compare without case, as "No" shows, and the unknown setting at the
    // end does not disturb those before it.
    PluginClass& flags = Parse(setting("ISYOURFACEDOWNVISIBLE", "No") + setting("ISSTACKEDCARDSFLAT", "yes") +
                               setting("SITONSAMESIDE", "yes") + setting("DOTOKENSDISAPPEAROFFTABLE", "no") +
                               setting("MULTIPLECARDBACKSNAMESVISIBLETO", "others") + setting("CUSTOMSKIN", "dark") +
                               setting("NOSUCHSETTING", "1"));
    EXPECT_FALSE(flags.IsFaceDownVisibleToOwner());
    EXPECT_FALSE(flags.IsFaceDownVisibleToOwnerNow());
    EXPECT_TRUE(flags.IsStackedCardsFlat());
    EXPECT_TRUE(flags.GetSitOnSameSide());
    EXPECT_FALSE(flags.GetTokensVanishOffTable());
    EXPECT_EQ(flags.GetMultipleCardBacksNamesVisibleTo(), 2);
    EXPECT_STREQ(flags.GetCustomSkin(), "dark");
}

}  // namespace
