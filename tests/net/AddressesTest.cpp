/*
 * Checks how the program learns its WAN and LAN addresses. A cached WAN address is used as it is;
 * without one the address file is read and a download is queued to refresh it, whose callbacks
 * later replace or clear the cache. The tests run these callbacks by hand, so no download takes
 * place. The functions checked with EXPECT_FALSE return false on success.
 */
#include "net/Addresses.h"

#include "plugin/Downloads.h"
#include "ui/draw/Redraw.h"

#include "NetTestSupport.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class AddressesTest : public StateTest
{
};

TEST_F(AddressesTest, CachedWanAddressQueuesNoDownload)
{
    gState->SetWanIpText("198.51.100.7");
    char buffer[128] = "old";
    EXPECT_FALSE(UpdateWanIP(buffer));
    EXPECT_STREQ(buffer, "198.51.100.7");
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
}

TEST_F(AddressesTest, WithoutCacheTheFileIsReadAndARefreshQueued)
{
    char buffer[128] = "as passed";
    EXPECT_FALSE(UpdateWanIP(buffer));
    // The buffer keeps what the caller put in when neither the cache nor the file has an address.
    EXPECT_STREQ(buffer, "as passed") << "no file yet";

    folder.WriteFile("secure/YourLastIP.txt", "  203.0.113.5 extra words\n");
    std::string ip;
    EXPECT_FALSE(GetWanIpString(ip));
    // Leading blanks are skipped and only the first word of the file is taken.
    EXPECT_EQ(ip, "203.0.113.5");

    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    // The two calls above queued one refresh each; entry 1 is the second.
    ASSERT_EQ(queue.GetNumEntries(), 2);
    const DownloadFileEntry* entry = queue.GetEntry(1);
    EXPECT_EQ(entry->GetURL(), std::string(kAddressEchoUrl));
    EXPECT_EQ(entry->GetPath(), std::string("secure/YourLastIP.txt"));
    EXPECT_EQ(entry->GetId(), 1);
    EXPECT_EQ(entry->GetSuccessCallback(), &ReadWanIpFile);
    EXPECT_EQ(entry->GetFailureCallback(), &ClearWanIpText);
}

TEST_F(AddressesTest, FullDownloadQueueRefusesTheEntry)
{
    DownloadFileRecordClass& queue = *gState->GetDownloadQueue();
    queue.SetMaxNumEntries(1);
    EXPECT_EQ(DownloadUrlToFile("http://a/", "a", nullptr, nullptr, 3, 4), 0);
    // The limit of 1 is reached, so this entry is refused with -1 and the first one stays as it
    // was.
    EXPECT_EQ(QueueDownload("http://b/", "b", nullptr, nullptr, 1, 2, 3, 4, 5), -1);
    ASSERT_EQ(queue.GetNumEntries(), 1);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(0), 3);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(1), 4);
    // Only two values were passed with the first entry, and the third reads as 0.
    EXPECT_EQ(queue.GetEntry(0)->GetValue(2), 0);
    EXPECT_EQ(queue.GetCurrentDownload(), -1);
}

TEST_F(AddressesTest, RefreshCallbacksReplaceTheCachedAddress)
{
    folder.WriteFile("secure/YourLastIP.txt", "192.0.2.44");
    ReadWanIpFile(0);
    EXPECT_STREQ(gState->GetWanIpText(), "192.0.2.44");
    // A page that answers with one long word is cut to what the buffers hold.
    folder.WriteFile("secure/YourLastIP.txt", std::string(500, '9'));
    ReadWanIpFile(0);
    // 500 digits are cut to 127, which leaves room for the NUL in 128 bytes.
    EXPECT_EQ(std::strlen(gState->GetWanIpText()), 127u);
    ClearWanIpText(0);
    EXPECT_STREQ(gState->GetWanIpText(), "");
    std::remove("secure/YourLastIP.txt");
    // A cached address does not survive a refresh that finds no file.
    gState->SetWanIpText("stale");
    ReadWanIpFile(0);
    EXPECT_STREQ(gState->GetWanIpText(), "");
}

TEST_F(AddressesTest, LanAddressIsAnIpv4Address)
{
    std::string ip;
    ASSERT_FALSE(GetLocalIpAddressString(ip));
    in_addr parsed{};
    EXPECT_EQ(inet_pton(AF_INET, ip.c_str(), &parsed), 1) << ip;
    // Some Linux systems map their own host name to this loopback address, which other machines
    // cannot reach.
    EXPECT_NE(ip, "127.0.1.1");
}

}  // namespace
