// The lobby login's sealed account password: a login under a name that has a password answers the
// server's challenge, its public key and a fresh nonce for that connection, with the nonce and the
// password sealed to that key. The wire carries neither the password nor anything that stands for
// it, and a captured login opens on no other connection. The server's key pair is made once and
// kept in secure/LobbySecretKey.txt; the client keeps each server's key from the first login that
// sealed a password to it, and seals to no other key for that server.
#pragma once

#include "net/PeerAddress.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

// The server's side: its key pair and the challenge of each connection that was asked for a proof.
class LoginSealClass
{
public:
    static constexpr const char* kKeyFileName = "secure/LobbySecretKey.txt";
    static constexpr size_t kKeyBytes = 32;
    static constexpr size_t kNonceBytes = 32;
    // Challenges kept at most, far more than the listener's connections: past it they are all
    // forgotten, and a login that answered one of them is refused as a wrong password.
    static constexpr size_t kMaxChallenges = 2048;

    LoginSealClass() = default;
    ~LoginSealClass();
    LoginSealClass(const LoginSealClass&) = delete;
    LoginSealClass& operator=(const LoginSealClass&) = delete;

    // Reads the secret key from its file, or, when there is none, makes a new key pair and writes
    // it there whole (readable by its owner only); a pair that cannot be written serves this run. A
    // file that is there is never written over: its key is the first line that holds one alone
    // (after a byte-order mark, other lines passed over), read only from a file of this user's
    // whose group and others may not write it. One that holds no key is first kept aside under a
    // ".refused" name; one that cannot be read or is not the user's alone stays as it is, and no
    // pair is had. The server log says which of these happened, never what a key is. False, with
    // the line that says why, when no pair could be had: the lobby is not to open.
    bool LoadOrMake();
    bool IsReady() const { return mReady; }

    // The text of the challenge to the connection at address, whose peer GUID is guid: the public
    // key and the connection's nonce, made now when it has none, each a line of hex. "" when the
    // key pair is not ready.
    std::string ChallengeFor(const SystemAddress& address, NetGuid guid);

    enum class Proof {
        kNone,    // the line holds no sealed password: the connection is to be challenged
        kWrong,   // it does not open with this server's key, or answers no challenge of this connection
        kOpened,  // password holds what it sealed
    };
    // Reads a login's proof line, sent on the connection at address with peer GUID guid.
    Proof Open(const std::string& line, const SystemAddress& address, NetGuid guid, std::string& password) const;

    // Forgets the challenge of a connection that has ended, or every challenge.
    void Forget(const SystemAddress& address);
    void ForgetAll();

private:
    struct Challenge
    {
        NetGuid guid;
        std::array<unsigned char, kNonceBytes> nonce{};
    };
    static uint64_t Key(const SystemAddress& address);

    std::array<unsigned char, kKeyBytes> mPublic{};
    std::array<unsigned char, kKeyBytes> mSecret{};
    bool mReady = false;
    std::unordered_map<uint64_t, Challenge> mChallenges;
};

// The client's side: the proof line that answers challenge (the server's text) for password;
// false, line empty, when the challenge is not one.
bool SealLoginPassword(const std::string& challenge, const std::string& password, std::string& line);

// The server's key that challenge brings, as lower-case hex; "" when the challenge is not one.
std::string LoginChallengeKey(const std::string& challenge);

// The login keys of the lobby servers this program has sealed a password to, kept by address and
// port from the first such login (trust on first use): a line "address:port key" for each server,
// the key in hex. Another key from a kept server gets nothing until its line is removed.
inline constexpr const char* kKnownLobbyKeysFileName = "secure/KnownLobbyKeys.txt";

enum class LobbyKeyLine {
    kNone,       // no line names the server
    kKey,        // the first line that names it holds a key
    kMalformed,  // the first line that names it holds anything else after the address
};
// The line for server in text (the file's content): the first line whose first word is server's
// address and port. key gets its key as lower-case hex when it holds one, else "". Lines that name
// another server, or no server, are passed over.
LobbyKeyLine FindKeptLobbyKey(const std::string& text, const SystemAddress& server, std::string& key);

enum class LobbyKeyCheck {
    kFirstUse,    // no line names the server
    kSame,        // the kept key is the one brought
    kChanged,     // another key is kept
    kMalformed,   // the server's line holds no key
    kUnreadable,  // the file is there but cannot be read whole
};
// Compares key (LoginChallengeKey's hex) with the key the file keeps for server; kept gets that key,
// "" when none. For kUnreadable, fault says why ("it leads outside its folder"), else it is "".
LobbyKeyCheck CheckLobbyKey(const SystemAddress& server, const std::string& key, std::string& kept,
                            std::string& fault);

// Adds server's line with key to the file, written whole (readable by its owner only). False when it
// could not be kept: a file that is there but cannot be read, or that has a line for server
// already, is not written over.
bool KeepLobbyKey(const SystemAddress& server, const std::string& key);
