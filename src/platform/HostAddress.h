// This machine's host name and IPv4 addresses, for the LAN address of the player entry.
#pragma once

#include <string>
#include <vector>

struct ifaddrs;

// The machine's host name; "" when it cannot be had.
std::string PlatformGetHostName();

// The IPv4 addresses, as dotted text in list order, of the entries of an interface list
// (as getifaddrs gives it) that are up and not loopback.
std::vector<std::string> PlatformListIpv4Addresses(const ifaddrs* list);

// PlatformListIpv4Addresses of this machine's interfaces. False (addresses empty) when the
// interfaces cannot be listed.
bool PlatformGetLocalIpv4Addresses(std::vector<std::string>& addresses);

// Writes the LAN address into buffer (at least 16 bytes): the last of this machine's
// non-loopback IPv4 addresses, or "127.0.0.1" when it has none. The host name is not used, as it
// may resolve to a loopback address. Returns false on success; true when the interfaces cannot be
// listed, the buffer then being empty.
bool GetLocalIpAddress(char* buffer);
