// The lobby server's accounts: the administrators and moderators it knows by name, read from
// secure/AccountRecord.txt. An account may carry a salted slow hash of its password; a clear
// password in the file is hashed by the server's password worker and the file then holds the hash
// in its place.
#pragma once

#include "core/RecordList.h"

#include <array>
#include <deque>
#include <string>
#include <unordered_map>

// Account types as the file names them and as client entries carry them.
enum AccountType : int
{
    kAccountNone = 0,
    kAccountAdmin = 1,
    kAccountModerator = 2,
    kAccountGuest = 5,
    kAccountBot = 7,
};

// One account: name, e-mail, id, type and the optional password hash (never printed or sent).
class AccountClass
{
public:
    const char* GetName() const { return mName.c_str(); }
    void SetName(const std::string& name) { mName = name; }
    const char* GetEmail() const { return mEmail.c_str(); }
    void SetEmail(const std::string& email) { mEmail = email; }
    int GetId() const { return mId; }
    void SetId(int id) { mId = id; }
    int GetType() const { return mType; }
    void SetType(int type) { mType = type; }

    // The libsodium password hash string; empty when the account has none.
    const std::string& GetPasswordHash() const { return mPasswordHash; }
    void SetPasswordHash(const std::string& hash) { mPasswordHash = hash; }
    // True when the account holds a hash string that libsodium recognises.
    bool HasPasswordHash() const;
    // True when a login under the account must prove its password: it has a hash, or a clear
    // password from the file whose hash is still to be made.
    bool HasSecret() const { return HasPasswordHash() || mHasClearDigest; }
    // True when password is the account's (constant-time): checked against the hash (slow), or,
    // while the file's clear password waits for its hash, against that password's digest; false
    // when the account has neither.
    bool CheckPassword(const char* password) const;
    // Replaces the hash by a fresh salted hash of password (slow); false when hashing failed.
    bool SetPassword(const char* password);

    // The clear password of a "password" element, kept only until its hash is made.
    const std::string& GetClearPassword() const { return mClearPassword; }
    // Overwrites the clear password and forgets it; its digest stays, so that the file's element can
    // still be told apart when the hash is written in its place.
    void ForgetClearPassword();
    // True when the clear password from the file still waits for its hash.
    bool IsHashDue() const { return !mClearPassword.empty() && !HasPasswordHash(); }
    // True when the account's element held a clear password (hashed since or not).
    bool WasReadWithClearPassword() const { return mHasClearDigest; }
    // True when the clear password text is the one this account was read with.
    bool HasClearPasswordText(const std::string& text) const;

    // Fills name, e-mail, type, hash and clear password from the text inside one "<account>"
    // element. True on failure (no name), changing nothing.
    bool Parse(const std::string& element);

private:
    std::string mName;
    std::string mEmail;
    int mId = -1;
    int mType = kAccountNone;
    std::string mPasswordHash;
    std::string mClearPassword;
    // A digest of the file's clear password, for checking logins before its hash is made.
    std::array<unsigned char, 32> mClearDigest{};
    bool mHasClearDigest = false;
};

// Overwrites the characters of a password text before clearing it.
void ForgetSecretText(std::string& text);

// True once libsodium is set up for the lobby's hashes and keys (the first call sets it up).
bool IsSodiumReady();

// The type number of an account file's type text ("admin" 1, "mod" 2, "guest" 5, any case), 0
// for anything else.
int AccountTypeFromText(const std::string& text);

// The account list, in file order, at most 10000 accounts, with the file's version text.
class AccountRecordClass : public RecordList<AccountClass>
{
public:
    static constexpr int kMaxAccounts = 10000;
    static constexpr const char* kFileName = "secure/AccountRecord.txt";

    AccountRecordClass();

    // Developer output: version, count and each account's name, e-mail, type and id.
    void Print() override;

    const char* GetVersion() const { return mVersion.c_str(); }

    // Index of the first account whose name equals name exactly; -1 none.
    int FindIndexByName(const char* name) const;
    // Copies the account over the one of the same name (returns its index) or appends it
    // (returns -1; also -1, adding nothing, when the list is full).
    int AddOrReplace(const AccountClass& account);

    // Clears the list and reads secure/AccountRecord.txt: its "<accountrecord version=...>" line,
    // then each "<account>" element, numbered on from the running count. Nothing slow is done: a
    // clear "password" waits for its hash (IsHashDue, the server's password worker makes it), and
    // logins are checked against it meanwhile. The server log says how many accounts hold clear
    // passwords, and names each administrator or moderator without a password, whose rights only
    // the server's own player gets; no line shows a password.
    void Load();

    // A copy of the first account whose clear password waits for its hash; false when none does.
    bool FindAccountDueForHash(AccountClass& account) const;
    // Takes hashed, an account of the list hashed elsewhere: its hash goes into the account of that
    // name when that still waits for the hash of the same clear password, whose text is forgotten
    // there. An empty hash (hashing failed) only forgets the text. True when it was taken.
    bool TakeHashedAccount(const AccountClass& hashed);
    // Once every clear password read has its hash, rewrites secure/AccountRecord.txt as it now
    // stands with each "password" element that the list hashed replaced by a "passwordhash"
    // element (or dropped where the account already gave one), all else as it was; the file is
    // replaced whole, through a link to the file it names, keeping its mode and group. A file or
    // folder whose modes do not let the server write it is left as it is, with a server log line
    // that says so and how to have the hashes written. Does nothing otherwise or when nothing is
    // due since the last Load.
    void WriteHashesIntoFile();

private:
    // Puts the hash in place of the clear password of one "<account>" element's text, when the
    // account of its name was hashed from that very text; true when it changed the element.
    bool ReplaceClearPassword(std::string& element, const std::unordered_map<std::string, size_t>& byName) const;

    std::string mVersion;
    // The file read had clear passwords that the list will hash: it is to be written back.
    bool mWriteBackDue = false;
};
