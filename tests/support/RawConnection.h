// The connection half of the hand-made clients of the tests (RawGameClient, RawLobbyClient): one
// peer of its own on 127.0.0.1, the connection events it keeps, and polling that keeps the
// connection answered while a test waits. What a program message means is the subclass's.
#pragma once

#include "net/Peer.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class RawConnection
{
public:
    RawConnection() = default;
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;
    // Drops the connection without a word, as a crash would, unless Close came first.
    virtual ~RawConnection() = default;

    // Makes the next Connect come from ip, another address of this machine (127.0.0.2...), so
    // that the other side tells this client from others by its address, as it would strangers.
    void ComeFrom(const std::string& ip) { mLocalIp = ip; }

    // Opens the connection to 127.0.0.1:port with password; true once the other peer accepted it.
    bool Connect(unsigned short port, const std::string& password = "",
                 std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        mPeer = std::make_unique<Peer>();
        if (!mPeer->Startup(1, 0, mLocalIp.empty() ? nullptr : mLocalIp.c_str()) ||
            !mPeer->Connect("127.0.0.1", port, password))
            return false;
        mAddress.FromString("127.0.0.1");
        mAddress.port = port;
        return PollUntil([&] { return mAccepted || mRefused; }, timeout) && mAccepted;
    }

    // Sends an encoded program message as it is (a text length that lies, another message id...).
    bool Send(const BitStream& stream)
    {
        return mPeer != nullptr && mOpen && mPeer->Send(stream, mAddress, false) == 1;
    }

    // Sends the streams in one bundle of the peer layer, as a host or lobby server sends what its
    // crowd was told in one pause (Peer::HoldCrowdSends): a packet the other side refuses from a
    // client.
    bool SendBundled(const std::vector<BitStream>& streams)
    {
        if (mPeer == nullptr || !mOpen)
            return false;
        mPeer->HoldCrowdSends();
        bool sent = true;
        for (const BitStream& stream : streams)
            sent = mPeer->SendToEach(stream, {mAddress}) == 1 && sent;
        mPeer->ReleaseCrowdSends();
        return sent;
    }

    // Takes what has arrived.
    void Poll()
    {
        if (mPeer == nullptr)
            return;
        while (std::unique_ptr<Packet> packet = mPeer->Receive())
            Take(*packet);
    }
    // Polls until done answers true or timeout passes; returns done's last answer.
    bool PollUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            Poll();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() >= end || mPeer == nullptr)
                return false;
            Peer::WaitForTraffic({mPeer.get()}, 5);
        }
    }
    // Polls for time, keeping the connection answered while the test does something else.
    void PollFor(std::chrono::milliseconds time)
    {
        PollUntil([] { return false; }, time);
    }

    // The other peer refused the connection (password, ban, full).
    bool Refused() const { return mRefused; }
    // The event it refused with (ID_CONNECTION_BANNED...); 0 none.
    unsigned char RefusedWith() const { return mRefusedWith; }
    // The connection has ended: the other side closed it, or it was lost.
    bool Closed() const { return mAccepted && !mOpen; }
    // Closes the connection: with a notice the other side hears of it at once; without one, this
    // side simply goes silent, as a pulled cable would. After a notice it polls for linger, so that
    // the notice is acknowledged; a caller that goes on polling this client may pass 0, and close
    // many at once.
    void Close(bool notice, std::chrono::milliseconds linger = std::chrono::milliseconds(100))
    {
        if (mPeer == nullptr || !mOpen)
            return;
        mPeer->CloseConnection(mAddress, notice);
        mOpen = false;
        if (notice)
            PollFor(linger);
    }

protected:
    // A program message (every packet that is no connection event).
    virtual void TakeMessage(const Packet& packet) = 0;

private:
    void Take(const Packet& packet)
    {
        const unsigned char first = packet.data.empty() ? 0 : packet.data[0];
        switch (first) {
        case ID_CONNECTION_REQUEST_ACCEPTED:
            mAccepted = mOpen = true;
            return;
        case ID_DISCONNECTION_NOTIFICATION:
        case ID_CONNECTION_LOST:
            mOpen = false;
            return;
        case ID_CONNECTION_ATTEMPT_FAILED:
        case ID_ALREADY_CONNECTED:
        case ID_NO_FREE_INCOMING_CONNECTIONS:
        case ID_CONNECTION_BANNED:
        case ID_INVALID_PASSWORD:
            mRefused = true;
            mRefusedWith = first;
            return;
        default:
            TakeMessage(packet);
            return;
        }
    }

    std::unique_ptr<Peer> mPeer;
    std::string mLocalIp;
    SystemAddress mAddress;
    bool mAccepted = false;
    bool mOpen = false;
    bool mRefused = false;
    unsigned char mRefusedWith = 0;
};
