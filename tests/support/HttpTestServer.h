// A small HTTP/1.0 server on 127.0.0.1 for download tests: answers each path with the status,
// body and headers a test gives it (200, 404, redirects, 304, empty bodies, slow, dripping,
// stalled or endless answers). Unknown paths get 404. Header-only, so the test programs link it
// without more.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class HttpTestServer
{
public:
    // How one path is answered.
    struct Reply
    {
        int status = 200;
        std::string body;
        std::string location;          // a Location header when not empty
        bool sendLength = true;        // a Content-Length header
        int delayBeforeBodyMs = 0;     // pause after the headers
        bool stallForever = false;     // headers and half the body, then silence until shutdown
        size_t pieceBytes = 0;         // when not 0, the body goes in pieces of this many bytes...
        int pieceDelayMs = 0;          // ...with this pause after each
        bool endless = false;          // the body again and again until the client leaves
        int64_t announcedLength = -1;  // the Content-Length sent in place of the body's own
    };

    // Listens on a free port of 127.0.0.1 at once.
    HttpTestServer()
    {
        mListener = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(mListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(mListener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(mListener, 16) != 0)
            return;
        socklen_t length = sizeof(address);
        getsockname(mListener, reinterpret_cast<sockaddr*>(&address), &length);
        mPort = ntohs(address.sin_port);
        mAcceptor = std::thread([this] { AcceptLoop(); });
    }

    ~HttpTestServer()
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mStopping = true;
        }
        mWake.notify_all();
        shutdown(mListener, SHUT_RDWR);
        close(mListener);
        if (mAcceptor.joinable())
            mAcceptor.join();
        for (std::thread& t : mConnections)
            if (t.joinable())
                t.join();
    }

    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    int Port() const { return mPort; }
    bool IsListening() const { return mPort > 0; }
    // "http://127.0.0.1:<port>" followed by path (which starts with "/").
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

    void Set(const std::string& path, const Reply& reply)
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mReplies[path] = reply;
    }
    // 200 with body.
    void SetFile(const std::string& path, const std::string& body)
    {
        Reply reply;
        reply.body = body;
        Set(path, reply);
    }
    // status (302 by default) to target.
    void SetRedirect(const std::string& path, const std::string& target, int status = 302)
    {
        Reply reply;
        reply.status = status;
        reply.location = target;
        Set(path, reply);
    }
    void SetStatus(const std::string& path, int status, const std::string& body = "")
    {
        Reply reply;
        reply.status = status;
        reply.body = body;
        Set(path, reply);
    }

    // Paths requested so far, in order.
    std::vector<std::string> Requests()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mRequests;
    }

private:
    void AcceptLoop()
    {
        for (;;) {
            const int connection = accept(mListener, nullptr, nullptr);
            if (connection < 0)
                return;
            std::lock_guard<std::mutex> lock(mMutex);
            if (mStopping) {
                close(connection);
                return;
            }
            mConnections.emplace_back([this, connection] { Serve(connection); });
        }
    }

    // False when the client has gone.
    static bool SendAll(int connection, const char* data, size_t size)
    {
        size_t sent = 0;
        while (sent < size) {
            const ssize_t n = send(connection, data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }
    static bool SendAll(int connection, const std::string& data)
    {
        return SendAll(connection, data.data(), data.size());
    }

    // The body in pieces, with pauses, once or without end; stops when the client leaves or the
    // server stops.
    void SendInPieces(int connection, const Reply& reply)
    {
        const size_t piece = reply.pieceBytes > 0 ? reply.pieceBytes : reply.body.size();
        size_t at = 0;
        while (!reply.body.empty()) {
            const size_t size = std::min(piece, reply.body.size() - at);
            if (!SendAll(connection, reply.body.data() + at, size))
                return;
            at += size;
            if (at == reply.body.size()) {
                if (!reply.endless)
                    return;
                at = 0;
            }
            std::unique_lock<std::mutex> lock(mMutex);
            if (reply.pieceDelayMs > 0)
                mWake.wait_for(lock, std::chrono::milliseconds(reply.pieceDelayMs), [this] { return mStopping; });
            if (mStopping)
                return;
        }
    }

    static const char* Reason(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 404:
            return "Not Found";
        default:
            return "Status";
        }
    }

    void Serve(int connection)
    {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            request.append(buffer, static_cast<size_t>(n));
        }
        const size_t pathStart = request.find(' ');
        const size_t pathEnd = pathStart == std::string::npos ? std::string::npos : request.find(' ', pathStart + 1);
        const std::string path =
            pathEnd == std::string::npos ? "" : request.substr(pathStart + 1, pathEnd - pathStart - 1);
        Reply reply;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mRequests.push_back(path);
            auto found = mReplies.find(path);
            if (found != mReplies.end())
                reply = found->second;
            else {
                reply.status = 404;
                reply.body = "not found";
            }
        }
        std::string head = "HTTP/1.0 " + std::to_string(reply.status) + " " + Reason(reply.status) + "\r\n";
        if (!reply.location.empty())
            head += "Location: " + reply.location + "\r\n";
        if (reply.sendLength)
            head += "Content-Length: " +
                    std::to_string(reply.announcedLength >= 0 ? reply.announcedLength
                                                              : static_cast<int64_t>(reply.body.size())) +
                    "\r\n";
        head += "Connection: close\r\n\r\n";
        SendAll(connection, head);
        std::unique_lock<std::mutex> lock(mMutex);
        if (reply.stallForever) {
            lock.unlock();
            SendAll(connection, reply.body.substr(0, reply.body.size() / 2));
            lock.lock();
            mWake.wait(lock, [this] { return mStopping; });
        } else {
            if (reply.delayBeforeBodyMs > 0)
                mWake.wait_for(lock, std::chrono::milliseconds(reply.delayBeforeBodyMs), [this] { return mStopping; });
            lock.unlock();
            if (reply.status != 304)
                SendInPieces(connection, reply);
        }
        close(connection);
    }

    int mListener = -1;
    int mPort = 0;
    std::thread mAcceptor;
    std::vector<std::thread> mConnections;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStopping = false;
    std::map<std::string, Reply> mReplies;
    std::vector<std::string> mRequests;
};
