// Host name and local IPv4 addresses through gethostname and getifaddrs.
#include "platform/HostAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <unistd.h>

#include <cstring>

// Looks up the host name and picks one IPv4 address to give for this machine. GetLocalIpAddress
// calls PlatformGetLocalIpv4Addresses, which fetches the interface list, has
// PlatformListIpv4Addresses filter it into text, and then frees it. The texts are copies, so they
// outlive the list.
std::string PlatformGetHostName()
{
    char name[256];
    if (gethostname(name, sizeof name) != 0)
        return "";
    // A name cut to fit the array may come back without its closing NUL.
    name[sizeof name - 1] = '\0';
    return name;
}

std::vector<std::string> PlatformListIpv4Addresses(const ifaddrs* list)
{
    std::vector<std::string> addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        in_addr address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        // 127.0.0.0/8 on an interface not flagged as loopback is still this machine only.
        if ((ntohl(address.s_addr) >> 24) == 127)
            continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &address, text, sizeof text))
            addresses.push_back(text);
    }
    return addresses;
}

bool PlatformGetLocalIpv4Addresses(std::vector<std::string>& addresses)
{
    addresses.clear();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    addresses = PlatformListIpv4Addresses(list);
    freeifaddrs(list);
    return true;
}

bool GetLocalIpAddress(char* buffer)
{
    buffer[0] = '\0';
    std::vector<std::string> addresses;
    if (!PlatformGetLocalIpv4Addresses(addresses))
        return true;
    const std::string& chosen = addresses.empty() ? std::string("127.0.0.1") : addresses.back();
    memcpy(buffer, chosen.c_str(), chosen.size() + 1);
    return false;
}
