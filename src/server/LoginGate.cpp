// LoginGateClass: the queue of the lobby's password checks, its fair order and the waits and bars
// that wrong passwords bring.
#include "server/LoginGate.h"

#include <algorithm>

// Queues login password checks, and delays or refuses them by the wrong passwords already counted.
// Queue tests the bars, TakeNext hands out a check whose wait is over, and the caller reports the
// result through RecordFailure or RecordSuccess. Misses are counted both per connection (IP and
// port) and per IP alone, so a login from a new port still meets the IP's count.
uint64_t LoginGateClass::ConnectionKey(const SystemAddress& connection)
{
    return (static_cast<uint64_t>(connection.ip) << 16) | connection.port;
}

// Expired misses are only hidden here: the entry stays, with its lastServed, and RecordFailure
// restarts its count.
const LoginGateClass::AddressState* LoginGateClass::FindAddress(const SystemAddress& connection, int64_t now) const
{
    const auto found = mAddresses.find(connection.ip);
    if (found == mAddresses.end() || found->second.failures == 0 ||
        now - found->second.lastFailure >= kAddressMemoryMs)
        return nullptr;
    return &found->second;
}

int64_t LoginGateClass::ReadyAt(const SystemAddress& connection, int64_t now) const
{
    int64_t ready = 0;
    const auto own = mConnections.find(ConnectionKey(connection));
    // Misses 1 to 4 shift 1000 ms by 0 to 3, giving 1, 2, 4 and 8 s; the cap of 20 bounds the
    // shift.
    if (own != mConnections.end() && own->second.failures > 0)
        ready = own->second.lastFailure + (kFirstConnectionWaitMs << std::min(own->second.failures - 1, 20));
    const AddressState* address = FindAddress(connection, now);
    if (address != nullptr && address->failures >= kAddressFreeFailures)
        ready = std::max(ready, address->lastFailure + kAddressWaitMs);
    return ready;
}

LoginGateClass::Admission LoginGateClass::Queue(const ClientClass& entry, const std::string& password, int64_t now)
{
    const SystemAddress& connection = entry.GetSystemAddress();
    if (AddressBarMinutesLeft(connection, now) > 0)
        return Admission::kAddressBarred;
    if (IsConnectionBarred(connection))
        return Admission::kConnectionBarred;
    ConnectionState& state = mConnections[ConnectionKey(connection)];
    if (state.queued)
        return Admission::kBusy;
    state.queued = true;
    mQueue.push_back(Queued{Check{entry, password}, ++mQueuedCount});
    return Admission::kQueued;
}

bool LoginGateClass::TakeNext(int64_t now, Check& check)
{
    auto best = mQueue.end();
    uint64_t bestServed = 0;
    for (auto it = mQueue.begin(); it != mQueue.end(); ++it) {
        const SystemAddress& connection = it->check.entry.GetSystemAddress();
        // A check still waiting is passed over and keeps its place, so it does not hold up those
        // behind it.
        if (ReadyAt(connection, now) > now)
            continue;
        const auto address = mAddresses.find(connection.ip);
        // An address never served counts as 0 and goes first. With one address last served 7th and
        // another 4th, the second wins even if its check was queued later.
        const uint64_t served = address != mAddresses.end() ? address->second.lastServed : 0;
        // The queue is in order: among the ready checks of the address served longest ago, the
        // first found is the earliest.
        if (best == mQueue.end() || served < bestServed) {
            best = it;
            bestServed = served;
        }
    }
    if (best == mQueue.end())
        return false;
    check = std::move(best->check);
    mQueue.erase(best);
    const SystemAddress& connection = check.entry.GetSystemAddress();
    mConnections[ConnectionKey(connection)].queued = false;
    // Room is made before the insert: a new entry's lastFailure is 0, so afterwards it could
    // itself be taken for the oldest.
    if (mAddresses.size() >= kMaxAddresses && mAddresses.count(connection.ip) == 0)
        ForgetOldestAddress();
    mAddresses[connection.ip].lastServed = ++mServedCount;
    return true;
}

void LoginGateClass::RecordFailure(const SystemAddress& connection, int64_t now)
{
    ConnectionState& own = mConnections[ConnectionKey(connection)];
    ++own.failures;
    own.lastFailure = now;
    if (mAddresses.size() >= kMaxAddresses && mAddresses.count(connection.ip) == 0)
        ForgetOldestAddress();
    AddressState& address = mAddresses[connection.ip];
    // Without this restart, nine expired misses and the new one would make ten and bar the
    // address.
    if (now - address.lastFailure >= kAddressMemoryMs)
        address.failures = 0;
    ++address.failures;
    address.lastFailure = now;
}

void LoginGateClass::RecordSuccess(const SystemAddress& connection)
{
    const auto own = mConnections.find(ConnectionKey(connection));
    if (own == mConnections.end())
        return;
    // TakeNext cleared the flag, so another login may have been queued since; erasing the entry
    // would lose that flag and let a second one in beside it.
    if (own->second.queued)
        own->second.failures = 0;
    else
        mConnections.erase(own);
}

bool LoginGateClass::IsConnectionBarred(const SystemAddress& connection) const
{
    const auto own = mConnections.find(ConnectionKey(connection));
    return own != mConnections.end() && own->second.failures >= kConnectionFailureBound;
}

int LoginGateClass::AddressBarMinutesLeft(const SystemAddress& connection, int64_t now) const
{
    const AddressState* address = FindAddress(connection, now);
    if (address == nullptr || address->failures < kAddressFailureBound)
        return 0;
    const int64_t left = address->lastFailure + kAddressMemoryMs - now;
    // Rounds up: 61000 ms left gives 120999 / 60000 = 2, and 1 ms still gives 1, so 0 is kept for
    // an address that is not barred.
    return static_cast<int>((left + 59999) / 60000);
}

bool LoginGateClass::IsQueued(const SystemAddress& connection) const
{
    const auto own = mConnections.find(ConnectionKey(connection));
    return own != mConnections.end() && own->second.queued;
}

// The address's misses stay, so reconnecting from the same IP does not clear them.
void LoginGateClass::ForgetConnection(const SystemAddress& connection)
{
    mConnections.erase(ConnectionKey(connection));
    std::erase_if(mQueue, [&](const Queued& queued) { return queued.check.entry.GetSystemAddress() == connection; });
}

void LoginGateClass::Clear()
{
    mConnections.clear();
    mAddresses.clear();
    mQueue.clear();
}

// An address served but without a miss has lastFailure 0, so it goes before those that missed at a
// later time.
void LoginGateClass::ForgetOldestAddress()
{
    auto oldest = mAddresses.begin();
    for (auto it = mAddresses.begin(); it != mAddresses.end(); ++it)
        if (it->second.lastFailure < oldest->second.lastFailure)
            oldest = it;
    if (oldest != mAddresses.end())
        mAddresses.erase(oldest);
}
