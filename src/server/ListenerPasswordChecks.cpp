// NetHostServerClass: the password checks of logins under registered names, which wait in the
// login gate and run one at a time on the password worker, the hashing of the account file's clear
// passwords on the same worker, and the rule that lobby names are UTF-8 text.
#include "server/LobbyListener.h"

#include "core/State.h"
#include "net/Peer.h"
#include "server/Accounts.h"
#include "server/Server.h"

#include <cstdio>

namespace {

constexpr const char* kConnectionBarRefusal = "Too many failed logins. Please check your password and connect again.";
constexpr const char* kBusyRefusal = "Your last login is still being checked. Please wait for its answer.";
// A login far longer than any program sends counts as a wrong password without a check, so that
// the queue never keeps more than this of one login.
constexpr size_t kMaxCheckedLoginBytes = 16384;

std::string AddressBarRefusal(int minutes)
{
    char text[128];
    std::snprintf(text, sizeof text, "Too many failed logins from your address. Please try again in %i minutes.",
                  minutes);
    return text;
}

std::string MismatchRefusal(const std::string& name)
{
    return "The name you have requested, \"" + name + "\", is already registered and your password doesn't match.";
}

int64_t Now()
{
    return static_cast<int64_t>(NetGetTime());
}

}  // namespace

int CountNameCharacters(const std::string& name)
{
    // The least code of each sequence length: a smaller one is an overlong form.
    static constexpr uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    int count = 0;
    for (size_t i = 0; i < name.size(); ++count) {
        const unsigned char lead = static_cast<unsigned char>(name[i]);
        size_t length = 1;
        uint32_t code = lead;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0x80) {
            return -1;
        }
        if (name.size() - i < length)
            return -1;
        for (size_t k = 1; k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(name[i + k]);
            if ((next & 0xC0u) != 0x80u)
                return -1;
            code = (code << 6) | (next & 0x3Fu);
        }
        if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF ||
            (code >= 0x80 && code <= 0x9F))
            return -1;
        i += length;
    }
    return count;
}

int NetHostServerClass::CheckForMessages()
{
    NetHostClass::CheckForMessages();
    // After the departures this pass brought: a login whose connection has gone is never admitted.
    ServicePasswordWork();
    return 0;
}

bool NetHostServerClass::HasWaitingLogin(const SystemAddress& address) const
{
    return mLoginGate.IsQueued(address) ||
           (mCheckInHand && mCheckInHand->check.entry.GetSystemAddress() == address);
}

void NetHostServerClass::ForgetLogin(const SystemAddress& address)
{
    mLoginGate.ForgetConnection(address);
    mLoginSeal.Forget(address);
    if (mCheckInHand && mCheckInHand->check.entry.GetSystemAddress() == address)
        mCheckInHand->guid = kUnassignedGuid;
}

void NetHostServerClass::QueuePasswordCheck(const ClientClass& entry, const std::string* password)
{
    const SystemAddress& address = entry.GetSystemAddress();
    const int64_t now = Now();
    if (const int minutes = mLoginGate.AddressBarMinutesLeft(address, now)) {
        Refuse(entry, AddressBarRefusal(minutes));
        return;
    }
    if (mLoginGate.IsConnectionBarred(address)) {
        CloseBarredConnection(address);
        return;
    }
    std::string text;
    if (password == nullptr || static_cast<size_t>(entry.Serialise(text)) + password->size() > kMaxCheckedLoginBytes) {
        RefuseWrongPassword(entry, now);
        return;
    }
    const bool inHand = mCheckInHand && mCheckInHand->check.entry.GetSystemAddress() == address;
    if (inHand || mLoginGate.Queue(entry, *password, now) == LoginGateClass::Admission::kBusy) {
        Refuse(entry, kBusyRefusal);
        return;
    }
    mPeer->SetTimeoutTime(kWaitingLoginSilenceMs, address);
}

void NetHostServerClass::RefuseWrongPassword(const ClientClass& entry, int64_t now)
{
    const SystemAddress address = entry.GetSystemAddress();
    mLoginGate.RecordFailure(address, now);
    // The holder of the name keeps his connection.
    Refuse(entry, MismatchRefusal(entry.GetName()));
    if (mLoginGate.IsConnectionBarred(address))
        CloseBarredConnection(address);
}

void NetHostServerClass::ServicePasswordWork()
{
    PasswordWorkerClass::Result result;
    AccountRecordClass& accounts = gState->GetServer().GetAccounts();
    if (mPasswordWorker.TakeResult(result)) {
        if (result.kind == PasswordWorkerClass::JobKind::kCheck)
            FinishPasswordCheck(result);
        else
            accounts.TakeHashedAccount(result.account);
    }
    if (!IsConnected() || !mPasswordWorker.IsIdle())
        return;
    // Logins go first: the file's hashes wait while anyone does.
    LoginGateClass::Check check;
    while (!mCheckInHand && mLoginGate.TakeNext(Now(), check))
        StartPasswordCheck(check);
    if (mCheckInHand)
        return;
    AccountClass due;
    if (accounts.FindAccountDueForHash(due)) {
        mPasswordWorker.Submit({++mLastJob, PasswordWorkerClass::JobKind::kHash, due, std::string()});
        due.ForgetClearPassword();
        return;
    }
    accounts.WriteHashesIntoFile();
}

void NetHostServerClass::StartPasswordCheck(LoginGateClass::Check& check)
{
    const ClientClass& entry = check.entry;
    const SystemAddress address = entry.GetSystemAddress();
    const NetGuid guid = mPeer->GetGuidFromSystemAddress(address);
    // A connection that has gone while its login waited needs no answer.
    if (guid.IsUnassigned())
        return;
    mPeer->SetTimeoutTime(kLostConnectionMs, address);
    const int64_t now = Now();
    if (const int minutes = mLoginGate.AddressBarMinutesLeft(address, now)) {
        Refuse(entry, AddressBarRefusal(minutes));
        return;
    }
    // The lobby may have changed while the login waited: its first steps are taken again.
    if (RefuseBeforeAccount(entry))
        return;
    const std::string name = entry.GetName();
    AccountRecordClass& accounts = gState->GetServer().GetAccounts();
    const AccountClass* account = accounts.GetEntry(accounts.FindIndexByName(name.c_str()));
    if (account != nullptr)
        LogString("Player logging in to his registered account: " + name + ".");
    if (account == nullptr || !account->HasSecret() || IsOwnConnection(address)) {
        AdmitAfterAccount(entry, RightsWithoutPassword(entry, account), false);
        return;
    }
    CheckInHand hand;
    hand.job = ++mLastJob;
    hand.guid = guid;
    hand.hash = account->GetPasswordHash();
    hand.hadClearPassword = account->WasReadWithClearPassword();
    mPasswordWorker.Submit({hand.job, PasswordWorkerClass::JobKind::kCheck, *account, check.password});
    hand.check = std::move(check);
    mCheckInHand = std::move(hand);
}

void NetHostServerClass::FinishPasswordCheck(const PasswordWorkerClass::Result& result)
{
    if (!mCheckInHand || mCheckInHand->job != result.id)
        return;
    CheckInHand hand = std::move(*mCheckInHand);
    mCheckInHand.reset();
    struct Forget
    {
        std::string& password;
        ~Forget() { ForgetSecretText(password); }
    } forget{hand.check.password};
    const ClientClass& entry = hand.check.entry;
    const SystemAddress address = entry.GetSystemAddress();
    // Gone, or another connection now at the same address: nobody to admit.
    if (hand.guid.IsUnassigned() || !(mPeer->GetGuidFromSystemAddress(address) == hand.guid))
        return;
    const int64_t now = Now();
    const std::string name = entry.GetName();
    AccountRecordClass& accounts = gState->GetServer().GetAccounts();
    const AccountClass* account = accounts.GetEntry(accounts.FindIndexByName(name.c_str()));
    // The accounts were read again meanwhile with another password: the login is checked anew.
    if (account == nullptr || !account->HasSecret() || account->GetPasswordHash() != hand.hash ||
        account->WasReadWithClearPassword() != hand.hadClearPassword) {
        if (mLoginGate.Queue(entry, hand.check.password, now) == LoginGateClass::Admission::kQueued)
            mPeer->SetTimeoutTime(kWaitingLoginSilenceMs, address);
        return;
    }
    if (!result.matched) {
        RefuseWrongPassword(entry, now);
        return;
    }
    mLoginGate.RecordSuccess(address);
    AdmitAfterAccount(entry, account->GetType(), true);
}

int NetHostServerClass::RightsWithoutPassword(const ClientClass& entry, const AccountClass* account)
{
    if (account == nullptr)
        return kAccountGuest;
    const int type = account->GetType();
    if (IsOwnConnection(entry.GetSystemAddress()))
        return type;
    if ((type == kAccountAdmin || type == kAccountModerator) && !account->HasSecret()) {
        LogString(std::string("Account ") + account->GetName() +
                  " has no valid password hash; only this server's own player gets its rights, so this login gets "
                  "guest rights.");
        return kAccountGuest;
    }
    return type;
}

void NetHostServerClass::SendLoginChallenge(const SystemAddress& address)
{
    const std::string challenge = mLoginSeal.ChallengeFor(address, mPeer->GetGuidFromSystemAddress(address));
    ++mSentCount;
    BitStream stream;
    EncodeProgramMessageString(stream, challenge, ID_LOGIN_CHALLENGE, 0, -1, -1, 0, false);
    SendBitStream(stream, MEDIUM_PRIORITY, RELIABLE_ORDERED, 0, address, false);
}

void NetHostServerClass::CloseBarredConnection(const SystemAddress& address)
{
    ClientClass refused;
    refused.SetSystemAddress(address);
    Refuse(refused, kConnectionBarRefusal);
    ForgetLogin(address);
    ClientRecordClass& clients = gState->GetServer().GetListenerClientList();
    const ClientClass* client = clients.GetEntry(clients.FindIndexBySystemAddress(address));
    // A user already in the lobby on this connection leaves it as if booted.
    if (client != nullptr)
        RemoveClient(client->GetId());
    else
        mPeer->CloseConnection(address, true);
}
