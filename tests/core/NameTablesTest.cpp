/*
 * Checks the fixed tables that turn small numbers into names and, for filter operators and
 * colours, names back into numbers. The tables are tested at their ends and just beyond them,
 * since each has its own answer for an unknown number: an empty text or a marker name.
 */
#include "core/NameTables.h"

#include <gtest/gtest.h>

#include <string>

TEST(NameTables, FilterOperatorsRoundTripWithoutRegardToCase)
{
    const char* names[] = {"contains",   "DoesntContain",          "BEGINSWITH",         "is", "isnot", "isgreaterthan",
                           "ISLESSTHAN", "isGreaterThanOrEqualTo", "islessthanorequalto"};
    // The operator code is the index in this list, and the mixed spelling shows that case is
    // ignored.
    for (int op = 0; op < 9; ++op) {
        EXPECT_EQ(GetFilterOperatorFromName(names[op]), op) << names[op];
        EXPECT_EQ(GetFilterOperatorFromName(GetFilterOperatorName(op)), op);
    }
    EXPECT_STREQ(GetFilterOperatorName(4), "ISNOT");
    EXPECT_STREQ(GetFilterOperatorName(9), "UNKNOWNFILTER");
    EXPECT_STREQ(GetFilterOperatorName(-1), "UNKNOWNFILTER");
    // Spaces count and a partial name does not match. Failure is -1 because 0 is a real operator,
    // CONTAINS.
    EXPECT_EQ(GetFilterOperatorFromName("IS NOT"), -1);
    EXPECT_EQ(GetFilterOperatorFromName("CONTAIN"), -1);
    EXPECT_EQ(GetFilterOperatorFromName(""), -1);
}

TEST(NameTables, ColorKindsRoundTripWithoutRegardToCase)
{
    const char* names[] = {"BLACK", "WHITE", "RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "INDIGO", "VIOLET"};
    // Colour kinds start at 1, hence the shift by one: kind 9 is names[8], VIOLET. 0 is left to
    // mean no colour.
    for (int kind = 1; kind <= 9; ++kind) {
        EXPECT_STREQ(GetColorName(kind), names[kind - 1]);
        EXPECT_EQ(GetColorKindFromName(names[kind - 1]), kind);
    }
    EXPECT_EQ(GetColorKindFromName("violet"), 9);
    EXPECT_EQ(GetColorKindFromName("PURPLE"), 0);
    EXPECT_EQ(GetColorKindFromName(""), 0);
    EXPECT_STREQ(GetColorName(0), "");
    EXPECT_STREQ(GetColorName(10), "");
}

TEST(NameTables, ImageExtensionsInSearchOrder)
{
    // Stops the test here if the count differs, as the loop below relies on seven entries.
    ASSERT_EQ(GetImageExtensionCount(), 7);
    // The order is part of the contract: ".jpg" comes before ".png" in a search.
    const char* expected[] = {".jpg", ".jpeg", ".png", ".gif", ".tif", ".bmp", ".tga"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_STREQ(GetImageExtension(i), expected[i]);
    }
    EXPECT_STREQ(GetImageExtension(7), "");
    EXPECT_STREQ(GetImageExtension(-1), "");
}

TEST(NameTables, MessageIdNames)
{
    EXPECT_STREQ(GetMessageIdName(130), "ID_NETWORK_CLIENT_LIST");
    EXPECT_STREQ(GetMessageIdName(145), "ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT");
    EXPECT_STREQ(GetMessageIdName(190), "ID_GENERIC");
    EXPECT_STREQ(GetMessageIdName(199), "ID_PROXY_NETWORK_CLIENT_DATA");
    // Besides ids outside the named range, this takes unnamed ids from within it, such as 133, and
    // the negative of a named one.
    for (int id : {0, 129, 133, 135, 184, 200, -190}) {
        EXPECT_STREQ(GetMessageIdName(id), "!!!MESSAGETYPEUNDEFINED!!!") << id;
    }
}

TEST(NameTables, GenericKindNames)
{
    // Kind 0 has an entry of its own, spelled without the exclamation marks that numbers outside 0
    // to 60 get.
    EXPECT_STREQ(GetGenericKindName(0), "GENERICMESSAGEUNDEFINED");
    EXPECT_STREQ(GetGenericKindName(8), "GENERICSERVERTOCLIENTPULSE");
    EXPECT_STREQ(GetGenericKindName(18), "GENERICPROXYGAMEADDPLAYER");
    EXPECT_STREQ(GetGenericKindName(24), "GENERICGAMEPULSESEND");
    EXPECT_STREQ(GetGenericKindName(41), "GENERICGAMETRANSFERITEMTOTABLE");
    EXPECT_STREQ(GetGenericKindName(60), "GENERICGAMEPLAYMATSYNC");
    EXPECT_STREQ(GetGenericKindName(61), "!!!GENERICMESSAGEUNDEFINED!!!");
    EXPECT_STREQ(GetGenericKindName(-1), "!!!GENERICMESSAGEUNDEFINED!!!");
}
