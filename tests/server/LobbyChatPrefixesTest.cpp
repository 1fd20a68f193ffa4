// The speaker prefixes of lobby chat lines, sent and received.
#include "server/LobbyChatPrefixes.h"

#include "core/State.h"
#include "server/Client.h"
#include "server/Server.h"

#include "support/StateInFolderTest.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using LobbyChatPrefixesTest = StateInFolderTest;

TEST_F(LobbyChatPrefixesTest, SpeakerAndAddresseeByKindCutToTheLogsLength)
{
    ClientRecordClass& members = gState->GetServer().GetClientList();
    for (auto [name, id] : {std::pair{"Bob", 5}, std::pair{"Cy", 6}, std::pair{"Me", 7}}) {
        ClientClass client;
        client.SetName(name);
        client.SetId(id);
        members.AddOrReplace(client);
    }
    struct Case
    {
        // C puts the speaker before the text, P also names the addressee in the sent form, and B
        // leaves the text bare.
        char kind;
        int addressee;
        int ownId;
        const char* sent;
        const char* received;
    };
    // Bob, id 5, speaks in each case. With own id 7, a P line to 7 reads "to you" and one to 6
    // reads "to Cy"; with own id -1 even a P line stays bare.
    const Case cases[] = {
        {'C', 6, 7, "Bob: hi", "Bob: hi"},
        {'P', 7, 7, "Bob (to you): hi", "Bob (on server):hi"},
        {'P', 6, 7, "Bob (to Cy): hi", "Bob (on server):hi"},
        {'P', 7, -1, "hi", "hi"},
        {'B', 6, 7, "hi", "hi"},
    };
    for (const Case& c : cases) {
        members.SetYourId(c.ownId);
        // The old text shows that out is replaced, not appended to.
        std::string out = "old";
        ComposeServerChatPrefix("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.sent) << c.kind << c.addressee << c.ownId;
        ComposeServerChatPrefixReceived("hi", 5, c.addressee, c.kind, out);
        EXPECT_EQ(out, c.received) << c.kind << c.addressee << c.ownId;
    }

    std::string out;
    ComposeServerChatPrefix(std::string(300, 'x').c_str(), 5, 6, 'C', out);
    // The whole line is cut to 250 characters: 5 for the prefix "Bob: " leave 245 of the 300.
    EXPECT_EQ(out, "Bob: " + std::string(245, 'x'));
}

}  // namespace
