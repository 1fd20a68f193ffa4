// Fuzz target: the lobby login's sealed password on arbitrary text, as the server reads a peer's
// proof line and the client a server's challenge or its file of kept server keys, and the seal's
// round trip for any password.
#include "FuzzCheck.h"
#include "server/LoginSeal.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static LoginSealClass* const seal = [] {
        EnterScratchFolder("fuzz_login_seal");
        auto* made = new LoginSealClass();
        Check(made->LoadOrMake());
        return made;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    SystemAddress address;
    address.FromString("127.0.0.1|4000");
    NetGuid guid;
    guid.g = 7;

    // Whatever a peer sends in the proof's place opens to nothing unless it was sealed for this
    // connection's challenge.
    std::string password;
    Check(seal->Open(text, address, guid, password) != LoginSealClass::Proof::kOpened);
    std::string line;
    if (SealLoginPassword(text, "pw", line))
        Check(!line.empty() && line.find_first_not_of("0123456789abcdef") == std::string::npos);

    // Whatever the file of kept keys holds, a server's kept key is a whole key in hex, and none
    // unless its line holds one.
    SystemAddress server;
    server.FromString("127.0.0.1:4000", ':');
    std::string kept;
    const LobbyKeyLine found = FindKeptLobbyKey(text, server, kept);
    Check(found == LobbyKeyLine::kKey
              ? kept.size() == 64 && kept.find_first_not_of("0123456789abcdef") == std::string::npos
              : kept.empty());

    // Any password sealed to a challenge opens to itself (its first 1024 bytes) on that connection
    // and on no other.
    const std::string challenge = seal->ChallengeFor(address, guid);
    Check(SealLoginPassword(challenge, text, line));
    Check(seal->Open(line, address, guid, password) == LoginSealClass::Proof::kOpened);
    Check(password == text.substr(0, 1024));
    NetGuid other;
    other.g = 8;
    Check(seal->Open(line, address, other, password) == LoginSealClass::Proof::kWrong);
    return 0;
}
