// The local IPv4 addresses and the LAN address chosen from them.
#include "platform/HostAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>
#include <deque>

namespace {

// An interface list built by hand, linked as getifaddrs links its entries.
class FakeInterfaces
{
public:
    // Entries are zeroed first, so a family other than the two handled here leaves ifa_addr null,
    // as for an interface without an address. The name is kept as a pointer, not copied, so it
    // must outlive the list.
    void Add(const char* name, unsigned flags, int family, const char* address)
    {
        mEntries.emplace_back();
        mAddresses.emplace_back();
        ifaddrs& entry = mEntries.back();
        memset(&entry, 0, sizeof entry);
        entry.ifa_name = const_cast<char*>(name);
        entry.ifa_flags = flags;
        sockaddr_storage& storage = mAddresses.back();
        memset(&storage, 0, sizeof storage);
        if (family == AF_INET) {
            auto* in = reinterpret_cast<sockaddr_in*>(&storage);
            in->sin_family = AF_INET;
            inet_pton(AF_INET, address, &in->sin_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(in);
        } else if (family == AF_INET6) {
            auto* in6 = reinterpret_cast<sockaddr_in6*>(&storage);
            in6->sin6_family = AF_INET6;
            inet_pton(AF_INET6, address, &in6->sin6_addr);
            entry.ifa_addr = reinterpret_cast<sockaddr*>(in6);
        }
        // The new entry is already stored, so its predecessor sits at size - 2: on the second
        // call, entry 0 gets linked to entry 1.
        if (mEntries.size() > 1)
            mEntries[mEntries.size() - 2].ifa_next = &entry;
    }
    const ifaddrs* List() const { return mEntries.empty() ? nullptr : &mEntries.front(); }

private:
    // Deques, because growth at the end leaves earlier elements where they are; a vector could
    // move them and leave ifa_next and ifa_addr dangling.
    std::deque<ifaddrs> mEntries;
    std::deque<sockaddr_storage> mAddresses;
};

}  // namespace

TEST(HostAddress, ListsUpNonLoopbackIpv4AddressesInOrder)
{
    FakeInterfaces interfaces;
    interfaces.Add("lo", IFF_UP | IFF_LOOPBACK, AF_INET, "127.0.0.1");
    interfaces.Add("eth0", IFF_UP, AF_INET6, "fe80::1");
    interfaces.Add("eth0", IFF_UP, AF_INET, "192.168.1.5");
    interfaces.Add("tun0", IFF_UP, 0, nullptr);      // no address at all
    interfaces.Add("eth1", 0, AF_INET, "10.0.0.9");  // down
    // Carries no IFF_LOOPBACK flag, so only its 127.x address can tell that it has to be left out.
    interfaces.Add("odd0", IFF_UP, AF_INET, "127.0.1.1");
    interfaces.Add("br0", IFF_UP, AF_INET, "172.17.0.1");
    EXPECT_EQ((std::vector<std::string>{"192.168.1.5", "172.17.0.1"}), PlatformListIpv4Addresses(interfaces.List()));
    EXPECT_TRUE(PlatformListIpv4Addresses(nullptr).empty());
}

TEST(HostAddress, LanAddressIsTheLastLocalAddressOrLoopback)
{
    std::vector<std::string> addresses;
    ASSERT_TRUE(PlatformGetLocalIpv4Addresses(addresses));
    char buffer[128];
    // With no zero byte beforehand, the string comparison below depends on the call writing its
    // own terminator.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_FALSE(GetLocalIpAddress(buffer));
    // The expected result is false even though the buffer is filled, with the last listed address
    // or 127.0.0.1.
    EXPECT_EQ(addresses.empty() ? std::string("127.0.0.1") : addresses.back(), buffer);
    EXPECT_FALSE(PlatformGetHostName().empty());
}
