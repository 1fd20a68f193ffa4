// LoginGateClass: keeps the password checks of the lobby's logins from holding the server. A login
// under a registered name waits in a queue that the listener serves a few at a time, the address
// served longest ago first; every wrong password makes the next check from its connection and its
// address wait longer, and past a bound they are refused without a check.
#pragma once

#include "net/PeerAddress.h"
#include "server/Client.h"

#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>

class LoginGateClass
{
public:
    // A connection waits 1, 2, 4 and 8 s after its wrong passwords and is refused at the fifth.
    static constexpr int kConnectionFailureBound = 5;
    static constexpr int64_t kFirstConnectionWaitMs = 1000;
    // An address may miss three times without waiting; from then on each check waits 1 s after its
    // last miss, and the tenth miss bars it. Its misses are forgotten ten minutes after the last, which
    // lifts the bar.
    static constexpr int kAddressFreeFailures = 3;
    static constexpr int kAddressFailureBound = 10;
    static constexpr int64_t kAddressWaitMs = 1000;
    static constexpr int64_t kAddressMemoryMs = 10 * 60 * 1000;
    // Addresses remembered at most; the one that missed longest ago is forgotten first.
    static constexpr size_t kMaxAddresses = 10000;

    // What became of a login handed to Queue.
    enum class Admission { kQueued, kBusy, kConnectionBarred, kAddressBarred };

    // One login waiting for its check: the entry (with its connection's address) and the password.
    struct Check
    {
        ClientClass entry;
        std::string password;
    };

    // Queues the check of a login from entry's connection at now (milliseconds of a steady
    // clock): kBusy when that connection's last login still waits, the bars when its connection or
    // address is barred (nothing queued).
    Admission Queue(const ClientClass& entry, const std::string& password, int64_t now);
    // Takes the next check that may run at now: of those whose wait is over, one from the address
    // served longest ago, the earliest queued of it. False when none may run.
    bool TakeNext(int64_t now, Check& check);

    // A check found the password of a login from connection wrong at now.
    void RecordFailure(const SystemAddress& connection, int64_t now);
    // A check found it right: the connection's misses are forgotten, its address's are not.
    void RecordSuccess(const SystemAddress& connection);
    // True when the connection has reached its bound.
    bool IsConnectionBarred(const SystemAddress& connection) const;
    // Whole minutes, rounded up, until the bar of the address of connection lifts; 0 when it is
    // not barred at now.
    int AddressBarMinutesLeft(const SystemAddress& connection, int64_t now) const;
    // True while a check of a login from connection waits.
    bool IsQueued(const SystemAddress& connection) const;
    // Forgets a connection that has ended: its queued check and its misses.
    void ForgetConnection(const SystemAddress& connection);

    size_t GetNumQueued() const { return mQueue.size(); }
    // Forgets everything (the listener has stopped).
    void Clear();

private:
    struct ConnectionState
    {
        int failures = 0;
        int64_t lastFailure = 0;
        bool queued = false;
    };
    struct AddressState
    {
        int failures = 0;
        int64_t lastFailure = 0;
        uint64_t lastServed = 0;  // serving order of its last check; 0 never
    };
    struct Queued
    {
        Check check;
        uint64_t order = 0;
    };

    static uint64_t ConnectionKey(const SystemAddress& connection);
    // The state of the address of connection with misses older than the memory forgotten; null
    // when it has none.
    const AddressState* FindAddress(const SystemAddress& connection, int64_t now) const;
    // The time from which the next check from connection may run.
    int64_t ReadyAt(const SystemAddress& connection, int64_t now) const;
    void ForgetOldestAddress();

    std::unordered_map<uint64_t, ConnectionState> mConnections;
    std::unordered_map<uint32_t, AddressState> mAddresses;
    std::deque<Queued> mQueue;
    uint64_t mQueuedCount = 0;
    uint64_t mServedCount = 0;
};
