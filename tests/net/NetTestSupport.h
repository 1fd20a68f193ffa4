// Shared pieces of the network tests: a fresh state object per test and a bounded poll loop.
#pragma once

#include "core/State.h"
#include "net/PeerPacket.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>
#include <vector>

// A test inside its own working folder with a freshly built state object.
class StateTest : public WorkFolderTest
{
protected:
    TestState state;
};

// Runs poll every 2 ms until done answers true or timeoutMs passes; returns done's last answer.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        poll();
        if (done())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// A packet holding bytes, as a peer hands one out.
inline Packet MakePacket(const std::vector<unsigned char>& bytes)
{
    Packet packet;
    packet.data = bytes;
    return packet;
}
