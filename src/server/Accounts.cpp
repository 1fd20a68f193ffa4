// The lobby server's accounts: reading secure/AccountRecord.txt, checking passwords and writing
// the hashes of clear passwords back into the file.
#include "server/Accounts.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "platform/FileSystem.h"
#include "server/OperatorFiles.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <unordered_map>

namespace {

using Digest = std::array<unsigned char, 32>;

// Hashes text to 32 bytes with libsodium's unkeyed generic hash. Parse stores such a digest of a
// clear password, and CheckPassword and HasClearPasswordText compare with it, so all three must go
// through this function. It is fast and unsalted, unlike the password hash in the file. Callers
// check IsSodiumReady first.
Digest DigestOf(const std::string& text)
{
    Digest digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return digest;
}

// The first place of needle in text at or after from, letters compared without regard to case;
// npos when none.
size_t FindNoCaseFrom(const std::string& text, std::string_view needle, size_t from)
{
    // Capping from at the text's size keeps the start iterator in range, so a from of npos finds
    // nothing instead of reaching past the end.
    const auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(std::min(from, text.size())), text.end(),
                                   needle.begin(), needle.end(),
                                   [](char a, char b) { return ToLowerCase(a) == ToLowerCase(b); });
    return found == text.end() ? std::string::npos : static_cast<size_t>(found - text.begin());
}

// The element text's part after its name, where the reader looks for the other elements.
size_t AfterName(const std::string& element)
{
    const size_t close = FindNoCaseFrom(element, "</name>", 0);
    // 7 is the length of the closing name tag. With a one-letter name at the front of the element
    // that tag starts at 7, and the result is 14.
    return close == std::string::npos ? close : close + 7;
}

// Writes text over the account file as its operator keeps it (through a link, with its mode and
// group), or nothing where its modes do not let this server write; the server log says which, for
// the clear passwords of accounts accounts.
void WriteAccountFile(const std::string& text, int accounts)
{
    const char* file = AccountRecordClass::kFileName;
    const bool one = accounts == 1;
    std::string target;
    const PlatformKeptReplace result = PlatformReplaceKeptFile(file, text.data(), text.size(), target);
    std::error_code error;
    // The link is looked for only when the call has reported a target. The error_code overload
    // keeps a failed lookup from throwing; linked is then false and the log names the file alone.
    const bool linked = !target.empty() && std::filesystem::is_symlink(PlatformResolvePath(file), error);
    const std::string where = std::string(file) + (linked ? " (through its link, into " + target + ")" : "");
    if (result == PlatformKeptReplace::kReplaced) {
        WriteServerLogString(std::string("Wrote the password ") + (one ? "hash" : "hashes") + " of " +
                             std::to_string(accounts) + (one ? " account" : " accounts") + " into " + where +
                             (one ? " in place of its clear password." : " in place of their clear passwords."));
    } else if (result == PlatformKeptReplace::kNotWritable) {
        WriteServerLogString(where +
                             " stays as it is: its mode or its folder's does not let this server write it, so " +
                             std::to_string(accounts) + (one ? " clear password stays" : " clear passwords stay") +
                             " in it. To have " + (one ? "it replaced by its hash" : "them replaced by their hashes") +
                             ", let the server's user write the file and its folder, then use /reloadaccounts or "
                             "start the server again.");
    } else {
        WriteServerLogString("The password hashes could not be written into " + where + "; " +
                             std::to_string(accounts) + (one ? " clear password stays" : " clear passwords stay") +
                             " in it.");
    }
}

}  // namespace

// The static is set on the first call only, so a failed setup stays false for the whole run.
// sodium_init gives 1 when the library is already set up, hence the test for at least 0.
bool IsSodiumReady()
{
    // libsodium must be set up once before its first use; sodium_init is safe to call again.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

void ForgetSecretText(std::string& text)
{
    // The zeroing must come before clear, which resets the length but need not touch the
    // characters. sodium_memzero is not optimised away, as a plain memset just before a clear
    // could be.
    if (!text.empty())
        sodium_memzero(text.data(), text.size());
    text.clear();
}

// The rehash call serves only as a format check: 0 (these limits) and 1 (other limits) both count
// as a hash, and -1 alone rejects. crypto_pwhash_STRBYTES includes the terminating zero, so a
// string of that length or more cannot be a valid one.
bool AccountClass::HasPasswordHash() const
{
    if (mPasswordHash.empty() || mPasswordHash.size() >= crypto_pwhash_STRBYTES || !IsSodiumReady())
        return false;
    // A string the verifier cannot take (unknown algorithm or malformed) counts as no hash.
    return crypto_pwhash_str_needs_rehash(mPasswordHash.c_str(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != -1;
}

// A valid hash decides alone: when it does not match, the digest is not tried. The digest also
// covers an account whose hashing failed, since that leaves it without a hash but with its digest.
bool AccountClass::CheckPassword(const char* password) const
{
    if (password == nullptr || !IsSodiumReady())
        return false;
    if (HasPasswordHash())
        return crypto_pwhash_str_verify(mPasswordHash.c_str(), password, strlen(password)) == 0;
    if (!mHasClearDigest)
        return false;
    const Digest given = DigestOf(password);
    return sodium_memcmp(given.data(), mClearDigest.data(), given.size()) == 0;
}

void AccountClass::ForgetClearPassword()
{
    ForgetSecretText(mClearPassword);
}

// Works on the digest, so it still answers after ForgetClearPassword has wiped the text.
// ReplaceClearPassword needs that, as it runs once the clear texts of the list are gone.
bool AccountClass::HasClearPasswordText(const std::string& text) const
{
    if (!mHasClearDigest || !IsSodiumReady())
        return false;
    const Digest given = DigestOf(text);
    return sodium_memcmp(given.data(), mClearDigest.data(), given.size()) == 0;
}

bool AccountClass::SetPassword(const char* password)
{
    if (password == nullptr || !IsSodiumReady())
        return false;
    char hash[crypto_pwhash_STRBYTES];
    // This can fail when the memory that the limits ask for cannot be had. The old hash then
    // stays, because mPasswordHash is assigned only after success.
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

// Returns true on failure, so callers skip the element on true. A missing e-mail or hash becomes
// empty. A missing type makes a guest, whereas a type text that AccountTypeFromText does not know
// makes kAccountNone.
bool AccountClass::Parse(const std::string& element)
{
    std::string name;
    if (!GetTagText(element, "name", name))
        return true;
    mName = name;
    // The other elements follow the name.
    std::string rest = element;
    // Cutting the text behind the name means that an element standing before the name is not taken
    // into account.
    RemoveThroughClosingTag(rest, "name");
    std::string value;
    mEmail = GetTagText(rest, "email", value) ? value : "";
    mType = GetTagText(rest, "type", value) ? AccountTypeFromText(value) : kAccountGuest;
    mPasswordHash = GetTagText(rest, "passwordhash", value) ? value : "";
    ForgetSecretText(mClearPassword);
    // The tests run in this order because value holds the password only after GetTagText has
    // filled it. An empty password element counts as none, and without libsodium no digest can be
    // made. When this is false, mClearDigest is not consulted.
    mHasClearDigest = GetTagText(rest, "password", value) && !value.empty() && IsSodiumReady();
    if (mHasClearDigest) {
        mClearDigest = DigestOf(value);
        // A hash already given wins over the clear text, which is only dropped from the file.
        if (!HasPasswordHash())
            mClearPassword = value;
    }
    // value may still hold the clear password here, so it is wiped before its memory is given
    // back.
    ForgetSecretText(value);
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
    // The string_view makes this a comparison of characters; two plain char pointers would compare
    // addresses. Unlike the type text, names must match in case.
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
    mWriteBackDue = false;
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
    int clear = 0;
    // Reading ends at the first account tag without its closing tag, and the accounts read so far
    // stay. An element without a name is passed over before an id is worked out for it.
    while (SkipStreamToTag(stream, "<account>") >= 0 && ReadStreamUntilTag(stream, element, "</account>") >= 0) {
        AccountClass account;
        if (account.Parse(element))
            continue;
        ForgetSecretText(element);
        account.SetId(GetEntryCounter() + 1);
        ReplaceOrAppendWhileLoading(*this, mEntries, account, account.GetName(), loaded);
    }
    // Runs over the finished list, so only accounts that ended up in it are counted or named in
    // the log.
    for (const AccountClass& account : mEntries) {
        if (account.WasReadWithClearPassword())
            ++clear;
        if ((account.GetType() == kAccountAdmin || account.GetType() == kAccountModerator) && !account.HasSecret())
            WriteServerLogString(std::string("Account ") + account.GetName() +
                                 " has no valid password hash; only this server's own player gets its rights.");
    }
    // The flag is set even when all of these accounts already had a valid hash. Nothing is left to
    // hash then, but the clear text still has to go from the file.
    if (clear > 0) {
        mWriteBackDue = true;
        WriteServerLogString(std::to_string(clear) + (clear == 1 ? " account has" : " accounts have") +
                             " a clear password in " + kFileName + "; the server hashes " +
                             (clear == 1 ? "it" : "them") + " and writes the " + (clear == 1 ? "hash" : "hashes") +
                             " in place of the clear text.");
    }
}

// Hands out a copy, so the slow hashing can work on it apart from the list. The result comes back
// through TakeHashedAccount.
bool AccountRecordClass::FindAccountDueForHash(AccountClass& account) const
{
    for (const AccountClass& entry : mEntries)
        if (entry.IsHashDue()) {
            account = entry;
            return true;
        }
    return false;
}

bool AccountRecordClass::TakeHashedAccount(const AccountClass& hashed)
{
    const int index = FindIndexByName(hashed.GetName());
    if (index < 0)
        return false;
    AccountClass& account = mEntries[static_cast<size_t>(index)];
    // The list may have been loaded again while the copy was being hashed, so a matching name is
    // not enough: both digests must fit the clear text that the entry holds now. If the file's
    // password went from A to B meanwhile, the hash of A is turned away and the entry stays due.
    if (!account.IsHashDue() || !account.HasClearPasswordText(account.GetClearPassword()) ||
        !hashed.HasClearPasswordText(account.GetClearPassword()))
        return false;
    // After an empty hash the entry is no longer due, since its text is forgotten below.
    // CheckPassword goes on accepting the password by its digest, and ReplaceClearPassword leaves
    // the file's element alone for lack of a hash.
    if (!hashed.GetPasswordHash().empty())
        account.SetPasswordHash(hashed.GetPasswordHash());
    account.ForgetClearPassword();
    return true;
}

void AccountRecordClass::WriteHashesIntoFile()
{
    if (!mWriteBackDue)
        return;
    // One account still due holds up the whole rewrite. The flag stays set, so a later call tries
    // again, and the file is written once rather than once per account.
    for (const AccountClass& account : mEntries)
        if (account.IsHashDue())
            return;
    // Cleared before the file is opened: if opening or writing fails, there is no second attempt
    // until Load sets the flag again.
    mWriteBackDue = false;
    std::ifstream stream;
    if (!OpenOperatorFile(stream, kFileName, kLongOperatorFileCap, false))
        return;
    std::string text((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    stream.close();

    std::unordered_map<std::string, size_t> byName;
    for (size_t i = 0; i < mEntries.size(); ++i)
        byName[mEntries[i].GetName()] = i;
    // Each element as the reader finds it (its tags in any case); only its password elements change.
    std::string out;
    out.reserve(text.size());
    int written = 0;
    size_t done = 0;
    for (;;) {
        // 9 is the length of the opening tag. A npos is passed down these three lines, so an
        // element without a closing tag ends the loop, and the append after the loop copies its
        // text unchanged.
        const size_t open = FindNoCaseFrom(text, "<account>", done);
        const size_t start = open == std::string::npos ? open : open + 9;
        const size_t end = start == std::string::npos ? start : FindNoCaseFrom(text, "</account>", start);
        if (end == std::string::npos)
            break;
        // Copies all from the last element's end through this opening tag. done then moves to the
        // closing tag, which goes out with the next piece. With one character before an element of
        // two, open is 1, start 10 and end 12: ten characters are copied as they stand, then the
        // element, then the rest from 12.
        out.append(text, done, start - done);
        std::string element = text.substr(start, end - start);
        done = end;
        if (ReplaceClearPassword(element, byName))
            ++written;
        out += element;
        ForgetSecretText(element);
    }
    out.append(text, done, std::string::npos);
    ForgetSecretText(text);
    if (written > 0)
        WriteAccountFile(out, written);
    ForgetSecretText(out);
}

// Works on the file as it stands now, which may have been edited since Load, so the element is
// parsed afresh. The returns of false all come before element is touched, so false means it is
// unchanged.
bool AccountRecordClass::ReplaceClearPassword(std::string& element,
                                              const std::unordered_map<std::string, size_t>& byName) const
{
    AccountClass read;
    const size_t rest = AfterName(element);
    if (rest == std::string::npos || read.Parse(element))
        return false;
    // Searching from rest passes over the name, so a tag-like text inside it is not taken for the
    // password. With a one-letter name and a one-letter password right behind it, from is 14 and
    // to is 25. The closing tag adds 11, so 22 characters are cut.
    const size_t from = element.find("<password>", rest);
    const size_t to = from == std::string::npos ? from : element.find("</password>", from);
    const auto found = byName.find(read.GetName());
    const AccountClass* account = found != byName.end() ? &mEntries[found->second] : nullptr;
    if (to == std::string::npos || account == nullptr || !account->HasPasswordHash())
        return false;
    std::string clear;
    GetTagText(element.substr(from, to + 11 - from), "password", clear);
    const bool same = account->HasClearPasswordText(clear);
    ForgetSecretText(clear);
    if (!same)
        return false;
    // A valid hash of the element's own stays and the clear text goes; else the account's hash
    // takes the clear text's place and an unusable hash element goes.
    if (read.HasPasswordHash()) {
        element.erase(from, to + 11 - from);
        return true;
    }
    const std::string replacement = "<passwordhash>" + account->GetPasswordHash() + "</passwordhash>";
    element.replace(from, to + 11 - from, replacement);
    // The unusable hash element may stand before or after the password. When the first one found
    // is the replacement itself (old equals from), the search goes on behind it, so that the new
    // hash is not erased.
    size_t old = element.find("<passwordhash>", rest);
    if (old == from)
        old = element.find("<passwordhash>", from + replacement.size());
    const size_t oldEnd = old == std::string::npos ? old : element.find("</passwordhash>", old);
    if (oldEnd != std::string::npos)
        element.erase(old, oldEnd + 15 - old);
    return true;
}
