// The local user's addresses: the WAN address (cached, kept in secure/YourLastIP.txt and refreshed
// from the project's address-echo page) and the LAN address.
#pragma once

#include <string>

// The page that answers with the caller's public address as plain text.
extern const char* const kAddressEchoUrl;
// Where the last known WAN address is kept (its first word).
extern const char* const kWanIpFilePath;
// The project's web site (where an outdated program is told to update from), its downloads page,
// its page about the proxy server, and the address that reports of faults go to.
inline constexpr char kProjectWebSite[] = "http://www.tavvikard.net";
inline constexpr char kDownloadsPage[] = "http://www.tavvikard.net/downloads";
inline constexpr char kProxyTutorialUrl[] = "http://www.tavvikard.net/tutorials/proxyserver.html";
inline constexpr char kSupportEmailAddress[] = "support@tavvikard.invalid";

// Puts the WAN address into buffer (at least 128 bytes): the cached text when there is one;
// otherwise the first word of the address file (the buffer stays as it was when the file is
// missing), and a refresh from the echo page is queued. Returns false when the text is usable.
bool UpdateWanIP(char* buffer);
// UpdateWanIP into a string.
bool GetWanIpString(std::string& ip);

// The LAN address (GetLocalIpAddress of platform/HostAddress.h) into a string; true on failure.
bool GetLocalIpAddressString(std::string& ip);

// Success callback of the refresh: the address file's first word becomes the cached WAN address
// ("" when the file cannot be read).
void ReadWanIpFile(int downloadId);
// Failure callback of the refresh: the cached WAN address becomes "".
void ClearWanIpText(int downloadId);
