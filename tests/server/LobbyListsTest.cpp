/*
 * Fills the server's client and game lists by hand, then checks which entries RemoveLobbyUser and
 * RemoveGameOfCreator take out.
 */
#include "server/LobbyLists.h"

#include "server/Client.h"
#include "server/Server.h"

#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LobbyListsTest, DepartedUserLeavesTheLobbyListsWithTheirGame)
{
    TestState state;
    ServerClass& server = gState->GetServer();
    for (int id : {4, 5}) {
        ClientClass user;
        user.SetId(id);
        server.GetClientList().AddOrReplace(user);
    }
    GameInfoClass unlisted;
    unlisted.SetId(-1);
    unlisted.SetCreatorServerId(5);
    GameInfoClass listed;
    listed.SetId(8);
    listed.SetCreatorServerId(4);
    server.GetGameList().AddOrReplace(unlisted);
    server.GetGameList().AddOrReplace(listed);

    RemoveLobbyUser(4);
    // No user has id 77, so this call must change nothing: two users less user 4 leave one.
    RemoveLobbyUser(77);
    EXPECT_EQ(server.GetClientList().GetNumEntries(), 1);
    EXPECT_EQ(server.GetClientList().GetNameById(4), std::string("Unknown"));

    RemoveGameOfCreator(5);  // its game has no id yet: it stays
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 2);
    RemoveGameOfCreator(4);
    EXPECT_EQ(server.GetGameList().GetNumEntries(), 1);
    // This -1 is an index meaning not found, unrelated to the id -1 of the game that stays.
    EXPECT_EQ(server.GetGameList().GetIndexFromId(8), -1);
}

}  // namespace
