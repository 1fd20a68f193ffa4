// The lobby server's accounts: reading secure/AccountRecord.txt and checking passwords.
#include "server/Accounts.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "server/OperatorFiles.h"

#include <sodium.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <unordered_map>

namespace {

// libsodium must be set up once before its first hash; sodium_init is safe to call again.
bool SodiumReady()
{
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

bool AccountClass::HasPasswordHash() const
{
    if (mPasswordHash.empty() || mPasswordHash.size() >= crypto_pwhash_STRBYTES || !SodiumReady())
        return false;
    // A string the verifier cannot take (unknown algorithm or malformed) counts as no hash.
    return crypto_pwhash_str_needs_rehash(mPasswordHash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

bool AccountClass::CheckPassword(const char* password) const
{
    if (password == nullptr || !HasPasswordHash())
        return false;
    return crypto_pwhash_str_verify(mPasswordHash.c_str(), password, strlen(password)) == 0;
}

bool AccountClass::SetPassword(const char* password)
{
    if (password == nullptr || !SodiumReady())
        return false;
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password, strlen(password), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    mPasswordHash = hash;
    sodium_memzero(hash, sizeof hash);
    return true;
}

int AccountTypeFromText(const std::string& text)
{
    if (IsEqualNoCaseString(text, "admin"))
        return kAccountAdmin;
    if (IsEqualNoCaseString(text, "mod"))
        return kAccountModerator;
    if (IsEqualNoCaseString(text, "guest"))
        return kAccountGuest;
    return kAccountNone;
}

bool AccountClass::Parse(const std::string& element)
{
    std::string name;
    if (!GetTagText(element, "name", name))
        return true;
    mName = name;
    // The other elements follow the name.
    std::string rest = element;
    RemoveThroughClosingTag(rest, "name");
    std::string value;
    mEmail = GetTagText(rest, "email", value) ? value : "";
    mType = GetTagText(rest, "type", value) ? AccountTypeFromText(value) : kAccountGuest;
    mPasswordHash = GetTagText(rest, "passwordhash", value) ? value : "";
    mLegacyPassword = GetTagText(rest, "password", value) ? value : "";
    return false;
}

AccountRecordClass::AccountRecordClass()
{
    SetMaxNumEntries(kMaxAccounts);
}

void AccountRecordClass::Print()
{
    printf("AccountRecordClass Version:%s\n# Entries:%d\n", mVersion.c_str(), GetNumEntries());
    for (const AccountClass& account : mEntries)
        printf("Name:%s\nEmail:%s\nType:%d\nId:%d\n", account.GetName(), account.GetEmail(), account.GetType(),
               account.GetId());
    printf("\n");
}

int AccountRecordClass::FindIndexByName(const char* name) const
{
    if (name == nullptr)
        return -1;
    for (size_t i = 0; i < mEntries.size(); ++i)
        if (mEntries[i].GetName() == std::string_view(name))
            return static_cast<int>(i);
    return -1;
}

int AccountRecordClass::AddOrReplace(const AccountClass& account)
{
    const int index = FindIndexByName(account.GetName());
    if (index >= 0) {
        mEntries[static_cast<size_t>(index)] = account;
        return index;
    }
    AppendEntry(account);
    return -1;
}

void AccountRecordClass::Load()
{
    Clear();
    std::ifstream stream;
    if (!OpenOperatorFile(stream, kFileName, kLongOperatorFileCap, false))
        return;
    std::string version;
    if (SkipStreamToTag(stream, "<accountrecord version=\"") >= 0 && ReadStreamUntilTag(stream, version, "\">") >= 0)
        mVersion = version;
    if (mVersion.empty()) {
        WriteGameLogString("Invalid account record format found at " + version);
        return;
    }
    std::unordered_map<std::string, size_t> loaded;
    std::string element;
    while (SkipStreamToTag(stream, "<account>") >= 0 && ReadStreamUntilTag(stream, element, "</account>") >= 0) {
        AccountClass account;
        if (account.Parse(element))
            continue;
        if (!account.GetLegacyPassword().empty()) {
            // Only the hash stays in memory; a hash already given wins over the clear text.
            if (account.GetPasswordHash().empty())
                account.SetPassword(account.GetLegacyPassword().c_str());
            account.ClearLegacyPassword();
            WriteServerLogString(std::string("Account ") + account.GetName() + " has a clear password in " +
                                 kFileName + "; replace it by a passwordhash element.");
        }
        if ((account.GetType() == kAccountAdmin || account.GetType() == kAccountModerator) &&
            !account.HasPasswordHash()) {
            account.SetType(kAccountGuest);
            WriteServerLogString(std::string("Account ") + account.GetName() +
                                 " has no valid password hash; it gets guest rights.");
        }
        account.SetId(GetEntryCounter() + 1);
        ReplaceOrAppendWhileLoading(*this, mEntries, account, account.GetName(), loaded);
    }
}
