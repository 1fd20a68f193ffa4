// NetHostServerClass: the password checks of logins under registered names, which wait in the
// login gate and run a few each pass, and the rule that lobby names are UTF-8 text.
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
    RunPasswordChecks();
    return 0;
}

bool NetHostServerClass::HasWaitingLogin(const SystemAddress& address) const
{
    return mLoginGate.IsQueued(address);
}

void NetHostServerClass::QueuePasswordCheck(const ClientClass& entry, const std::string& password)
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
    if (static_cast<size_t>(entry.Serialise(text)) + password.size() > kMaxCheckedLoginBytes) {
        RefuseWrongPassword(entry, now);
        return;
    }
    if (mLoginGate.Queue(entry, password, now) == LoginGateClass::Admission::kBusy)
        Refuse(entry, kBusyRefusal);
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

void NetHostServerClass::RunPasswordChecks()
{
    const int64_t start = Now();
    LoginGateClass::Check check;
    // One check takes tens of milliseconds: at least one runs each pass when one may, more only
    // while the pass has time left, so the loop keeps answering however many wait.
    do {
        if (!IsConnected() || !mLoginGate.TakeNext(Now(), check))
            return;
        RunPasswordCheck(check);
    } while (Now() - start < kPasswordCheckBudgetMs);
}

void NetHostServerClass::RunPasswordCheck(LoginGateClass::Check& check)
{
    const ClientClass& entry = check.entry;
    const SystemAddress address = entry.GetSystemAddress();
    // A connection that has gone while its login waited needs no answer.
    if (mPeer->GetGuidFromSystemAddress(address).IsUnassigned())
        return;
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
    if (account == nullptr || !account->HasPasswordHash()) {
        AdmitAfterAccount(entry, account != nullptr ? account->GetType() : 5, false);
        return;
    }
    if (!account->CheckPassword(check.password.c_str())) {
        RefuseWrongPassword(entry, now);
        return;
    }
    mLoginGate.RecordSuccess(address);
    AdmitAfterAccount(entry, account->GetType(), true);
}

void NetHostServerClass::CloseBarredConnection(const SystemAddress& address)
{
    ClientClass refused;
    refused.SetSystemAddress(address);
    Refuse(refused, kConnectionBarRefusal);
    mLoginGate.ForgetConnection(address);
    ClientRecordClass& clients = gState->GetServer().GetListenerClientList();
    const ClientClass* client = clients.GetEntry(clients.FindIndexBySystemAddress(address));
    // A user already in the lobby on this connection leaves it as if booted.
    if (client != nullptr)
        RemoveClient(client->GetId());
    else
        mPeer->CloseConnection(address, true);
}
