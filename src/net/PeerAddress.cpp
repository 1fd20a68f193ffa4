// Texts of system addresses and GUIDs, both ways.
#include "net/PeerAddress.h"

#include <arpa/inet.h>

#include <charconv>
#include <cstring>

// Turns IPv4 addresses and GUIDs into text and back with the C library's address functions and
// std::from_chars. Both readers parse into locals and assign members only after the whole text has
// passed, so a failed read changes nothing. The unassigned address becomes a word that FromString
// refuses, while an unassigned GUID is written as its plain number and reads back.
bool SystemAddress::IsUnassigned() const
{
    return *this == kUnassignedSystemAddress;
}

std::string SystemAddress::ToString(bool writePort, char portDelimiter) const
{
    if (IsUnassigned())
        return "UNASSIGNED_SYSTEM_ADDRESS";
    char text[INET_ADDRSTRLEN] = {};
    in_addr address{};
    // ip is already in network byte order, as in_addr wants it, so no swap is needed.
    address.s_addr = ip;
    inet_ntop(AF_INET, &address, text, sizeof(text));
    std::string result = text;
    if (writePort) {
        result += portDelimiter;
        result += std::to_string(port);
    }
    return result;
}

bool SystemAddress::FromString(const char* text, char portDelimiter)
{
    if (text == nullptr)
        return false;
    const char* delimiter = std::strchr(text, portDelimiter);
    std::string ipText = delimiter ? std::string(text, delimiter) : std::string(text);
    in_addr address{};
    if (inet_pton(AF_INET, ipText.c_str(), &address) != 1)
        return false;
    // Stays 0 when the text has no delimiter.
    unsigned value = 0;
    if (delimiter) {
        const char* first = delimiter + 1;
        const char* last = first + std::strlen(first);
        auto [end, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || end != last || value > 0xFFFF)
            return false;
    }
    ip = address.s_addr;
    port = static_cast<uint16_t>(value);
    return true;
}

std::string NetGuid::ToString() const
{
    return std::to_string(g);
}

bool NetGuid::FromString(const char* text)
{
    if (text == nullptr)
        return false;
    const char* last = text + std::strlen(text);
    uint64_t value = 0;
    auto [end, error] = std::from_chars(text, last, value);
    if (text == last || error != std::errc() || end != last)
        return false;
    g = value;
    return true;
}
