// The lobby login's sealed account password: the server's key pair and challenges, and the client's
// answer to a challenge.
#include "server/LoginSeal.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "platform/FileSystem.h"
#include "server/Accounts.h"
#include "server/OperatorFiles.h"

#include <sodium.h>

#include <vector>

namespace {

static_assert(crypto_box_PUBLICKEYBYTES == LoginSealClass::kKeyBytes);
static_assert(crypto_box_SECRETKEYBYTES == LoginSealClass::kKeyBytes);

// The password is padded to a whole number of blocks, so that the sealed line tells its length only
// roughly; a longer one than any profile holds is cut.
constexpr size_t kPadBlock = 64;
constexpr size_t kMaxPasswordBytes = 1024;
constexpr size_t kMaxSealedBytes = crypto_box_SEALBYTES + LoginSealClass::kNonceBytes + kMaxPasswordBytes + kPadBlock;
constexpr size_t kLeastSealedBytes = crypto_box_SEALBYTES + LoginSealClass::kNonceBytes + kPadBlock;

std::string Hex(const unsigned char* bytes, size_t length)
{
    std::string hex(length * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, length);
    hex.pop_back();
    return hex;
}

// The bytes of hex text (exactly, nothing else in it) into out; false when it is not such text or
// decodes to more than limit bytes.
bool FromHex(const std::string& hex, std::vector<unsigned char>& out, size_t limit)
{
    if (hex.empty() || hex.size() % 2 != 0 || hex.size() / 2 > limit)
        return false;
    out.assign(hex.size() / 2, 0);
    size_t length = 0;
    const char* end = nullptr;
    return sodium_hex2bin(out.data(), out.size(), hex.data(), hex.size(), nullptr, &length, &end) == 0 &&
           length == out.size() && end == hex.data() + hex.size();
}

// The text without the line ends and blanks around it.
std::string Trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// The secret key that the key file's text holds: its first line that is the key in hex and nothing
// else, after a UTF-8 byte-order mark; blanks and CR LF around it, and every other line (a comment,
// however long), are passed over. False when no line is a key.
bool ReadKeyFileText(const std::string& text, std::vector<unsigned char>& secret)
{
    const size_t first = text.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
    for (size_t start = first; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        const bool key = FromHex(line, secret, LoginSealClass::kKeyBytes) && secret.size() == LoginSealClass::kKeyBytes;
        sodium_memzero(line.data(), line.size());
        if (key)
            return true;
    }
    return false;
}

// Why the file at path was not read, as a read found it; "" when it was read or nothing is there.
// The read takes a link that leads nowhere for a missing file, which writing would replace.
std::string ReadRefusal(PlatformConfined found, const char* path)
{
    if (found == PlatformConfined::kMissing)
        return FileExists(path) ? "it is a link that leads nowhere" : "";
    return ConfinedRefusalReason(found, kTextFileCap);
}

// Why the key file that a read found was not used; "" when it is there to be used, or missing.
std::string KeyFileRefusal(PlatformConfined found, PlatformKeeper keeper)
{
    if (found == PlatformConfined::kOutside && IsPrivateFolderOutside())
        return kPrivateFolderOutsideText;
    if (found != PlatformConfined::kRead)
        return ReadRefusal(found, LoginSealClass::kKeyFileName);
    if (keeper == PlatformKeeper::kAnotherUser)
        return "another user owns it";
    return keeper == PlatformKeeper::kOthersMayWrite ? "its group or others may write it" : "";
}

// The server log's line for a key file that is there but not used, or for a secure/ kept outside
// the server's folder: the lobby does not open.
void RefuseKeyFile(const std::string& cause)
{
    if (cause == kPrivateFolderOutsideText) {
        WriteServerLogString(std::string("The lobby does not open: ") + kPrivateFolderOutsideText +
                             " (this server's login key, " + LoginSealClass::kKeyFileName +
                             ", among them). Make secure/ a folder inside the server's folder, then start the "
                             "server again.");
        return;
    }
    WriteServerLogString(std::string("The lobby does not open: ") + LoginSealClass::kKeyFileName +
                         ", this server's login key, was not used (" + cause +
                         ") and stays as it is. Mend it or move it away, then start the server again.");
}

}  // namespace

LoginSealClass::~LoginSealClass()
{
    sodium_memzero(mSecret.data(), mSecret.size());
}

bool LoginSealClass::LoadOrMake()
{
    if (mReady)
        return true;
    const char* const unkeyed = "The lobby does not open: this server could not make a login key.";
    if (!IsSodiumReady()) {
        WriteServerLogString(unkeyed);
        return false;
    }
    // A key file that is there is never written over: players keep its key.
    std::string text;
    std::vector<unsigned char> secret;
    PlatformKeeper keeper = PlatformKeeper::kOwnAlone;
    const PlatformConfined found = ReadConfinedOwnFileFor(kKeyFileName, kTextFileCap, text, keeper);
    const std::string refusal = KeyFileRefusal(found, keeper);
    const bool keyed = found == PlatformConfined::kRead && refusal.empty() && ReadKeyFileText(text, secret);
    if (keyed) {
        std::copy(secret.begin(), secret.end(), mSecret.begin());
        mReady = crypto_scalarmult_base(mPublic.data(), mSecret.data()) == 0;
    }
    sodium_memzero(text.data(), text.size());
    sodium_memzero(secret.data(), secret.size());
    if (keyed) {
        if (!mReady)
            WriteServerLogString(unkeyed);
        return mReady;
    }
    if (!refusal.empty()) {
        RefuseKeyFile(refusal);
        return false;
    }
    if (found == PlatformConfined::kRead) {
        // Read, but no key in it: kept aside for its owner, and a new key takes its place.
        const std::string aside = FreeRefusedName(kKeyFileName);
        if (aside.empty() || !MoveFileToPath(kKeyFileName, aside.c_str())) {
            RefuseKeyFile("it holds no key, and it could not be kept aside");
            return false;
        }
        WriteServerLogString(std::string(kKeyFileName) + " holds no login key: it is kept as " + aside +
                             ", and this server makes a new key.");
    }
    if (crypto_box_keypair(mPublic.data(), mSecret.data()) != 0) {
        WriteServerLogString(unkeyed);
        return false;
    }
    mReady = true;
    std::string kept = Hex(mSecret.data(), mSecret.size()) + "\n";
    const bool written = WriteBufferToFileQuietly(kKeyFileName, static_cast<int64_t>(kept.size()), kept.data());
    sodium_memzero(kept.data(), kept.size());
    WriteServerLogString(written ? std::string("Made this server's login key and kept it in ") + kKeyFileName + "."
                                 : std::string("Made this server's login key, which could not be kept in ") +
                                       kKeyFileName + "; the next start makes another.");
    return true;
}

uint64_t LoginSealClass::Key(const SystemAddress& address)
{
    return (static_cast<uint64_t>(address.ip) << 16) | address.port;
}

std::string LoginSealClass::ChallengeFor(const SystemAddress& address, NetGuid guid)
{
    if (!mReady)
        return std::string();
    auto found = mChallenges.find(Key(address));
    if (found == mChallenges.end() || found->second.guid != guid) {
        if (mChallenges.size() >= kMaxChallenges)
            mChallenges.clear();
        Challenge challenge;
        challenge.guid = guid;
        randombytes_buf(challenge.nonce.data(), challenge.nonce.size());
        found = mChallenges.insert_or_assign(Key(address), challenge).first;
    }
    return Hex(mPublic.data(), mPublic.size()) + "\n" + Hex(found->second.nonce.data(), kNonceBytes) + "\n";
}

LoginSealClass::Proof LoginSealClass::Open(const std::string& line, const SystemAddress& address, NetGuid guid,
                                           std::string& password) const
{
    password.clear();
    std::vector<unsigned char> sealed;
    if (!mReady || line.empty())
        return Proof::kNone;
    if (line.size() > 2 * kMaxSealedBytes)
        return Proof::kWrong;
    if (!FromHex(line, sealed, kMaxSealedBytes))
        return Proof::kNone;
    if (sealed.size() < kLeastSealedBytes)
        return Proof::kWrong;
    const auto found = mChallenges.find(Key(address));
    if (found == mChallenges.end() || found->second.guid != guid)
        return Proof::kWrong;
    std::vector<unsigned char> opened(sealed.size() - crypto_box_SEALBYTES);
    Proof proof = Proof::kWrong;
    size_t unpadded = 0;
    if (crypto_box_seal_open(opened.data(), sealed.data(), sealed.size(), mPublic.data(), mSecret.data()) == 0 &&
        sodium_memcmp(opened.data(), found->second.nonce.data(), kNonceBytes) == 0 &&
        sodium_unpad(&unpadded, opened.data() + kNonceBytes, opened.size() - kNonceBytes, kPadBlock) == 0) {
        password.assign(reinterpret_cast<const char*>(opened.data() + kNonceBytes), unpadded);
        proof = Proof::kOpened;
    }
    sodium_memzero(opened.data(), opened.size());
    return proof;
}

void LoginSealClass::Forget(const SystemAddress& address)
{
    mChallenges.erase(Key(address));
}

void LoginSealClass::ForgetAll()
{
    mChallenges.clear();
}

namespace {

// The key and nonce of a challenge's two lines; false when it holds no such lines.
bool ReadChallenge(const std::string& challenge, std::vector<unsigned char>& key, std::vector<unsigned char>& nonce)
{
    const size_t split = challenge.find('\n');
    return split != std::string::npos && FromHex(Trimmed(challenge.substr(0, split)), key, LoginSealClass::kKeyBytes) &&
           key.size() == LoginSealClass::kKeyBytes &&
           FromHex(Trimmed(challenge.substr(split + 1)), nonce, LoginSealClass::kNonceBytes) &&
           nonce.size() == LoginSealClass::kNonceBytes;
}

}  // namespace

bool SealLoginPassword(const std::string& challenge, const std::string& password, std::string& line)
{
    line.clear();
    std::vector<unsigned char> key, nonce;
    if (!IsSodiumReady() || !ReadChallenge(challenge, key, nonce))
        return false;
    const size_t length = std::min(password.size(), kMaxPasswordBytes);
    std::vector<unsigned char> plain(LoginSealClass::kNonceBytes + kMaxPasswordBytes + kPadBlock, 0);
    std::copy(nonce.begin(), nonce.end(), plain.begin());
    std::copy(password.begin(), password.begin() + static_cast<std::ptrdiff_t>(length),
              plain.begin() + LoginSealClass::kNonceBytes);
    size_t padded = 0;
    bool sealed = sodium_pad(&padded, plain.data() + LoginSealClass::kNonceBytes, length, kPadBlock,
                             plain.size() - LoginSealClass::kNonceBytes) == 0;
    std::vector<unsigned char> box(crypto_box_SEALBYTES + LoginSealClass::kNonceBytes + padded);
    sealed = sealed && crypto_box_seal(box.data(), plain.data(), LoginSealClass::kNonceBytes + padded, key.data()) == 0;
    sodium_memzero(plain.data(), plain.size());
    if (sealed)
        line = Hex(box.data(), box.size());
    return sealed;
}

std::string LoginChallengeKey(const std::string& challenge)
{
    std::vector<unsigned char> key, nonce;
    return ReadChallenge(challenge, key, nonce) ? Hex(key.data(), key.size()) : std::string();
}

LobbyKeyLine FindKeptLobbyKey(const std::string& text, const SystemAddress& server, std::string& key)
{
    key.clear();
    std::vector<unsigned char> bytes;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = Trimmed(text.substr(start, end - start));
        start = end + 1;
        const size_t gap = std::min(line.find_first_of(" \t"), line.size());
        SystemAddress named;
        if (!named.FromString(line.substr(0, gap).c_str(), ':') || !(named == server))
            continue;
        // The first line for the server decides: one that holds no key is never passed over for
        // a later one, which anybody who could append to the file might have put there.
        if (!FromHex(Trimmed(line.substr(gap)), bytes, LoginSealClass::kKeyBytes) ||
            bytes.size() != LoginSealClass::kKeyBytes)
            return LobbyKeyLine::kMalformed;
        key = Hex(bytes.data(), bytes.size());
        return LobbyKeyLine::kKey;
    }
    return LobbyKeyLine::kNone;
}

namespace {

// Reads the file of kept keys into text; false, with why in fault, when something is there that
// cannot be read whole. A missing file reads as empty.
bool ReadKnownLobbyKeys(std::string& text, std::string& fault)
{
    text.clear();
    fault.clear();
    fault = ReadRefusal(ReadConfinedFileFor(kKnownLobbyKeysFileName, kTextFileCap, text), kKnownLobbyKeysFileName);
    return fault.empty();
}

}  // namespace

LobbyKeyCheck CheckLobbyKey(const SystemAddress& server, const std::string& key, std::string& kept, std::string& fault)
{
    kept.clear();
    std::string text;
    if (!ReadKnownLobbyKeys(text, fault))
        return LobbyKeyCheck::kUnreadable;
    switch (FindKeptLobbyKey(text, server, kept)) {
    case LobbyKeyLine::kNone:
        return LobbyKeyCheck::kFirstUse;
    case LobbyKeyLine::kMalformed:
        return LobbyKeyCheck::kMalformed;
    case LobbyKeyLine::kKey:
        break;
    }
    return kept == key ? LobbyKeyCheck::kSame : LobbyKeyCheck::kChanged;
}

bool KeepLobbyKey(const SystemAddress& server, const std::string& key)
{
    std::string text, fault, kept;
    if (!ReadKnownLobbyKeys(text, fault) || FindKeptLobbyKey(text, server, kept) != LobbyKeyLine::kNone)
        return false;
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    text += server.ToString(true, ':') + " " + key + "\n";
    return WriteBufferToFileQuietly(kKnownLobbyKeysFileName, static_cast<int64_t>(text.size()), text.data());
}
