// A relay of the test's own between one program and a server on 127.0.0.1: the program connects to
// the relay's port, every datagram passes on unchanged both ways, and a copy of each datagram the
// program sent is kept, so that a test reads what crossed the wire.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class UdpRelay
{
public:
    // Relays to 127.0.0.1:serverPort from a port of its own on 127.0.0.1.
    explicit UdpRelay(unsigned short serverPort)
    {
        mFront = Bound();
        mBack = Bound();
        mServer.sin_family = AF_INET;
        mServer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        mServer.sin_port = htons(serverPort);
        sockaddr_in own{};
        socklen_t length = sizeof own;
        if (mFront >= 0 && getsockname(mFront, reinterpret_cast<sockaddr*>(&own), &length) == 0)
            mPort = ntohs(own.sin_port);
        if (mFront >= 0 && mBack >= 0)
            mThread = std::thread([this] { Run(); });
    }
    ~UdpRelay()
    {
        mStop = true;
        if (mThread.joinable())
            mThread.join();
        for (int fd : {mFront, mBack})
            if (fd >= 0)
                close(fd);
    }
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // The port the program connects to; 0 when the relay could not start.
    unsigned short Port() const { return mPort; }

    // Every datagram the program has sent so far, in order.
    std::vector<std::string> SentByProgram() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mSent;
    }

private:
    static int Bound()
    {
        const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            close(fd);
            return -1;
        }
        return fd;
    }

    void Run()
    {
        sockaddr_in program{};
        bool known = false;
        char datagram[65536];
        while (!mStop) {
            pollfd fds[2] = {{mFront, POLLIN, 0}, {mBack, POLLIN, 0}};
            if (poll(fds, 2, 20) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                socklen_t length = sizeof program;
                const ssize_t got =
                    recvfrom(mFront, datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&program), &length);
                if (got > 0) {
                    known = true;
                    {
                        std::lock_guard<std::mutex> lock(mMutex);
                        mSent.emplace_back(datagram, static_cast<size_t>(got));
                    }
                    sendto(mBack, datagram, static_cast<size_t>(got), 0, reinterpret_cast<const sockaddr*>(&mServer),
                           sizeof mServer);
                }
            }
            if (fds[1].revents & POLLIN) {
                const ssize_t got = recv(mBack, datagram, sizeof datagram, 0);
                if (got > 0 && known)
                    sendto(mFront, datagram, static_cast<size_t>(got), 0, reinterpret_cast<const sockaddr*>(&program),
                           sizeof program);
            }
        }
    }

    int mFront = -1;
    int mBack = -1;
    sockaddr_in mServer{};
    unsigned short mPort = 0;
    std::atomic<bool> mStop{false};
    mutable std::mutex mMutex;
    std::vector<std::string> mSent;
    std::thread mThread;
};

// True when text lies in data starting at any bit, not only on a byte boundary: a program message
// carries its text one bit past the byte it starts in.
inline bool HoldsAtAnyBit(const std::string& data, const std::string& text)
{
    for (int shift = 0; shift < 8; ++shift) {
        std::string shifted(data.size(), '\0');
        for (size_t i = 0; i < data.size(); ++i) {
            const unsigned next = i + 1 < data.size() ? static_cast<unsigned char>(data[i + 1]) : 0u;
            shifted[i] =
                static_cast<char>(((static_cast<unsigned char>(data[i]) << shift) | (next >> (8 - shift))) & 0xFF);
        }
        if (shifted.find(text) != std::string::npos)
            return true;
    }
    return false;
}
