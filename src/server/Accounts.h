// The lobby server's accounts: the administrators and moderators it knows by name, read from
// secure/AccountRecord.txt. An account may carry a salted slow hash of its password.
#pragma once

#include "core/RecordList.h"

#include <deque>
#include <string>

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
    // True when password matches the hash (constant-time); false without a hash.
    bool CheckPassword(const char* password) const;
    // Replaces the hash by a fresh salted hash of password; false when hashing failed.
    bool SetPassword(const char* password);

    // The clear password of a legacy "password" element, kept only until Load hashes it.
    const std::string& GetLegacyPassword() const { return mLegacyPassword; }
    void ClearLegacyPassword() { mLegacyPassword.clear(); }

    // Fills name, e-mail, type, hash and legacy password from the text inside one "<account>"
    // element. True on failure (no name), changing nothing.
    bool Parse(const std::string& element);

private:
    std::string mName;
    std::string mEmail;
    int mId = -1;
    int mType = kAccountNone;
    std::string mPasswordHash;
    std::string mLegacyPassword;
};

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
    // then each "<account>" element, numbered on from the running count. A clear "password" is
    // hashed at once; an administrator or moderator without a valid hash is loaded as a guest.
    // Both get a server-log warning that names the account, never the password.
    void Load();

private:
    std::string mVersion;
};
