// The login gate's queue of password checks on a clock of the test's own: the waits after wrong
// passwords, the bars past their bounds, and the order that serves every address in turn.
#include "server/LoginGate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

SystemAddress At(const std::string& text)
{
    SystemAddress address;
    EXPECT_TRUE(address.FromString(text.c_str()));
    return address;
}

ClientClass Login(const std::string& address, const std::string& name = "Moda")
{
    ClientClass entry;
    entry.SetName(name);
    entry.SetSystemAddress(At(address));
    return entry;
}

// Queues a login from address at now and, when it may run then, takes it and counts it wrong.
// Returns whether it ran.
bool FailAt(LoginGateClass& gate, const std::string& address, int64_t now)
{
    LoginGateClass::Check check;
    if (gate.Queue(Login(address), "guess", now) != LoginGateClass::Admission::kQueued || !gate.TakeNext(now, check))
        return false;
    gate.RecordFailure(check.entry.GetSystemAddress(), now);
    return true;
}

TEST(LoginGateTest, AConnectionWaitsLongerAfterEachWrongPasswordAndIsBarredAtTheFifth)
{
    LoginGateClass gate;
    const std::string connection = "203.0.113.5|4000";
    // The waits before the second to the fifth check: 1, 2, 4 and 8 s.
    const int64_t waits[] = {1000, 2000, 4000, 8000};
    int64_t now = 0;
    ASSERT_TRUE(FailAt(gate, connection, now));
    for (const int64_t wait : waits) {
        SCOPED_TRACE(wait);
        LoginGateClass::Check check;
        ASSERT_EQ(gate.Queue(Login(connection), "guess", now), LoginGateClass::Admission::kQueued);
        // A second login while the first waits is turned away at once.
        EXPECT_EQ(gate.Queue(Login(connection), "guess", now), LoginGateClass::Admission::kBusy);
        EXPECT_TRUE(gate.IsQueued(At(connection)));
        EXPECT_FALSE(gate.TakeNext(now + wait - 1, check));
        ASSERT_TRUE(gate.TakeNext(now + wait, check));
        now += wait;
        EXPECT_FALSE(gate.IsConnectionBarred(At(connection)));
        gate.RecordFailure(At(connection), now);
    }
    EXPECT_TRUE(gate.IsConnectionBarred(At(connection)));
    EXPECT_EQ(gate.Queue(Login(connection), "guess", now + 60000), LoginGateClass::Admission::kConnectionBarred);
    // Another connection of the address is not barred with it.
    EXPECT_EQ(gate.Queue(Login("203.0.113.5|4001"), "guess", now), LoginGateClass::Admission::kQueued);

    // A right password forgets the connection's misses; an ended connection is forgotten whole.
    LoginGateClass other;
    ASSERT_TRUE(FailAt(other, connection, 0));
    other.RecordSuccess(At(connection));
    EXPECT_TRUE(FailAt(other, connection, 0));
    ASSERT_EQ(other.Queue(Login(connection), "guess", 0), LoginGateClass::Admission::kQueued);
    other.ForgetConnection(At(connection));
    EXPECT_EQ(other.GetNumQueued(), 0u);
    EXPECT_TRUE(FailAt(other, connection, 0));
}

TEST(LoginGateTest, AnAddressMissesThreeTimesFreelyThenWaitsAndIsBarredAtTheTenthForTenMinutes)
{
    LoginGateClass gate;
    // Each miss on a fresh connection of one address, so only the address's own rule holds.
    int port = 5000;
    const auto fresh = [&] { return "198.51.100.7|" + std::to_string(port++); };
    int64_t now = 0;
    for (int miss = 1; miss <= LoginGateClass::kAddressFreeFailures; ++miss)
        ASSERT_TRUE(FailAt(gate, fresh(), now)) << miss;
    for (int miss = LoginGateClass::kAddressFreeFailures + 1; miss <= LoginGateClass::kAddressFailureBound; ++miss) {
        SCOPED_TRACE(miss);
        ASSERT_EQ(gate.Queue(Login(fresh()), "guess", now), LoginGateClass::Admission::kQueued);
        LoginGateClass::Check check;
        EXPECT_FALSE(gate.TakeNext(now + LoginGateClass::kAddressWaitMs - 1, check));
        now += LoginGateClass::kAddressWaitMs;
        ASSERT_TRUE(gate.TakeNext(now, check));
        gate.RecordFailure(check.entry.GetSystemAddress(), now);
    }
    EXPECT_EQ(gate.AddressBarMinutesLeft(At(fresh()), now), 10);
    EXPECT_EQ(gate.Queue(Login(fresh()), "guess", now + 1), LoginGateClass::Admission::kAddressBarred);
    EXPECT_EQ(gate.AddressBarMinutesLeft(At(fresh()), now + LoginGateClass::kAddressMemoryMs - 60001), 2);
    // Other addresses are not touched, and ten minutes after the last miss the bar is gone.
    EXPECT_EQ(gate.Queue(Login("198.51.100.8|5000"), "guess", now), LoginGateClass::Admission::kQueued);
    EXPECT_EQ(gate.AddressBarMinutesLeft(At(fresh()), now + LoginGateClass::kAddressMemoryMs), 0);
    EXPECT_TRUE(FailAt(gate, fresh(), now + LoginGateClass::kAddressMemoryMs));
}

TEST(LoginGateTest, TheAddressServedLongestAgoGoesFirst)
{
    LoginGateClass gate;
    // A crowd of one address queues first; two others come after it.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(gate.Queue(Login("192.0.2.1|" + std::to_string(7000 + i), "Crowd" + std::to_string(i)), "x", 0),
                  LoginGateClass::Admission::kQueued);
    ASSERT_EQ(gate.Queue(Login("192.0.2.2|7000", "Ann"), "x", 0), LoginGateClass::Admission::kQueued);
    ASSERT_EQ(gate.Queue(Login("192.0.2.3|7000", "Bob"), "x", 0), LoginGateClass::Admission::kQueued);
    std::vector<std::string> order;
    LoginGateClass::Check check;
    while (gate.TakeNext(0, check))
        order.push_back(check.entry.GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"Crowd0", "Ann", "Bob", "Crowd1", "Crowd2", "Crowd3"}));
    EXPECT_EQ(check.password, "x");
}

}  // namespace
