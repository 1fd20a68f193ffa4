// The local user's addresses: the WAN address (cached, kept in secure/YourLastIP.txt and refreshed
// from the project's address-echo page) and the LAN address.
#include "net/Addresses.h"

#include "core/Files.h"
#include "core/State.h"
#include "platform/HostAddress.h"
#include "plugin/Downloads.h"

#include <cctype>
#include <cstring>
#include <fstream>

const char* const kAddressEchoUrl = "http://www.tavvikard.net/yourip.php";
const char* const kWanIpFilePath = "secure/YourLastIP.txt";

namespace {

// Longest address text kept; the callers' buffers hold 128 bytes.
constexpr size_t kMaxAddressLength = 127;

// The first whitespace-delimited word of the file, cut to kMaxAddressLength characters; false when
// the file cannot be opened.
bool ReadFirstWord(const char* path, std::string& word)
{
    std::ifstream stream;
    if (!OpenInputFile(stream, path))
        return false;
    word.clear();
    char c = 0;
    while (stream.get(c) && std::isspace(static_cast<unsigned char>(c)))
        ;
    while (stream && !std::isspace(static_cast<unsigned char>(c)) && word.size() < kMaxAddressLength) {
        word += c;
        stream.get(c);
    }
    return true;
}

}  // namespace

bool UpdateWanIP(char* buffer)
{
    const char* cached = gState->GetWanIpText();
    if (cached[0] != '\0') {
        std::strncpy(buffer, cached, kMaxAddressLength);
        buffer[kMaxAddressLength] = '\0';
        return false;
    }
    std::string word;
    if (ReadFirstWord(kWanIpFilePath, word))
        std::memcpy(buffer, word.c_str(), word.size() + 1);
    DownloadUrlToFile(kAddressEchoUrl, kWanIpFilePath, ReadWanIpFile, ClearWanIpText, 0);
    return false;
}

bool GetWanIpString(std::string& ip)
{
    char buffer[kMaxAddressLength + 1] = {};
    const bool failed = UpdateWanIP(buffer);
    ip = buffer;
    return failed;
}

bool GetLocalIpAddressString(std::string& ip)
{
    char buffer[kMaxAddressLength + 1] = {};
    const bool failed = GetLocalIpAddress(buffer);
    ip = buffer;
    return failed;
}

void ReadWanIpFile(int downloadId)
{
    std::string word;
    gState->SetWanIpText(ReadFirstWord(kWanIpFilePath, word) ? word.c_str() : "");
}

void ClearWanIpText(int downloadId)
{
    gState->SetWanIpText("");
}
