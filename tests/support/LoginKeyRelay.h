// A relay of the test's own between a program and a lobby server on 127.0.0.1 that is a peer to
// each side: the program connects to the relay's peer, the relay connects a peer of its own to the
// server for each such connection, and every program message is sent on again both ways. Told to
// swap, it is the one on the path that the sealed login must defeat: it puts a key of its own into
// the server's login challenge, opens whatever the program seals to that key, and seals the
// password again to the server's key with the server's nonce.
#pragma once

#include "net/ConnectionBase.h"
#include "net/Peer.h"
#include "net/ProgramMessage.h"
#include "server/LoginSeal.h"

#include <sodium.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The public login key, as hex, of a lobby server whose secure/LobbySecretKey.txt holds secretHex;
// "" when it holds no key.
inline std::string LoginPublicKeyHex(const std::string& secretHex)
{
    unsigned char secret[crypto_box_SECRETKEYBYTES], open[crypto_box_PUBLICKEYBYTES];
    char hex[2 * crypto_box_PUBLICKEYBYTES + 1];
    size_t length = 0;
    if (sodium_init() < 0 ||
        sodium_hex2bin(secret, sizeof secret, secretHex.data(), secretHex.size(), "\r\n", &length, nullptr) != 0 ||
        length != sizeof secret || crypto_scalarmult_base(open, secret) != 0)
        return "";
    return sodium_bin2hex(hex, sizeof hex, open, sizeof open);
}

class LoginKeyRelay
{
public:
    // What the relay made of one sealed password the program sent through it.
    struct Proof
    {
        bool swapped = false;  // the program answered a challenge that carried the relay's key
        bool opened = false;   // the relay's key opened it
        std::string password;  // what it read when it opened
    };

    // Relays to 127.0.0.1:serverPort from a port of its own on 127.0.0.1.
    explicit LoginKeyRelay(unsigned short serverPort) : mServerPort(serverPort)
    {
        if (sodium_init() >= 0)
            crypto_box_keypair(mPublic, mSecret);
        mThread = std::thread([this] { Run(); });
        while (!mStarted)
            std::this_thread::yield();
    }
    ~LoginKeyRelay()
    {
        mStop = true;
        mThread.join();
    }
    LoginKeyRelay(const LoginKeyRelay&) = delete;
    LoginKeyRelay& operator=(const LoginKeyRelay&) = delete;

    // The port the program connects to; 0 when the relay could not start.
    unsigned short Port() const { return mPort; }
    // From now on the server's challenges carry the relay's key, or again the server's.
    void Swap(bool swap) { mSwap = swap; }
    // The relay's public key as hex.
    std::string KeyHex() const
    {
        char hex[2 * crypto_box_PUBLICKEYBYTES + 1];
        sodium_bin2hex(hex, sizeof hex, mPublic, crypto_box_PUBLICKEYBYTES);
        return hex;
    }
    // Every sealed password the program has sent so far, in order.
    std::vector<Proof> Proofs() const
    {
        std::lock_guard<std::mutex> lock(mMutex);
        return mProofs;
    }

private:
    // One connection of the program and the relay's own connection to the server for it.
    struct Route
    {
        SystemAddress program;
        std::unique_ptr<Peer> back;
        SystemAddress server;
        bool open = false;
        std::vector<std::vector<unsigned char>> waiting;  // the program's messages before the server accepted
        std::string challenge;                            // the server's last challenge, as it sent it
        bool swapped = false;                             // the relay's key went out in its place
    };

    void Run()
    {
        Peer front;
        if (front.Startup(8, 0, "127.0.0.1")) {
            front.SetMaximumIncomingConnections(8);
            mPort = front.GetMyBoundAddress().port;
        }
        mStarted = true;
        std::map<uint64_t, Route> routes;
        const auto keyOf = [](const SystemAddress& address) { return (uint64_t{address.ip} << 16) | address.port; };
        while (!mStop && mPort != 0) {
            std::vector<Peer*> peers{&front};
            for (auto& [key, route] : routes)
                peers.push_back(route.back.get());
            Peer::WaitForTraffic(peers, 5);
            while (std::unique_ptr<Packet> packet = front.Receive()) {
                const unsigned char first = packet->data[0];
                if (first == ID_NEW_INCOMING_CONNECTION) {
                    Route& route = routes[keyOf(packet->systemAddress)];
                    route.program = packet->systemAddress;
                    route.back = std::make_unique<Peer>();
                    route.back->Startup(1, 0, "127.0.0.1");
                    route.back->Connect("127.0.0.1", mServerPort, "");
                } else if (first == ID_DISCONNECTION_NOTIFICATION || first == ID_CONNECTION_LOST) {
                    auto found = routes.find(keyOf(packet->systemAddress));
                    if (found != routes.end() && found->second.open)
                        found->second.back->CloseConnection(found->second.server, true);
                    if (found != routes.end())
                        routes.erase(found);
                } else if (auto found = routes.find(keyOf(packet->systemAddress)); found != routes.end()) {
                    std::vector<unsigned char> bytes = FromProgram(*packet, found->second);
                    if (found->second.open)
                        found->second.back->Send(bytes.data(), bytes.size(), found->second.server, false);
                    else
                        found->second.waiting.push_back(std::move(bytes));
                }
            }
            for (auto it = routes.begin(); it != routes.end();) {
                Route& route = it->second;
                bool ended = false;
                while (std::unique_ptr<Packet> packet = route.back->Receive()) {
                    const unsigned char first = packet->data[0];
                    if (first == ID_CONNECTION_REQUEST_ACCEPTED) {
                        route.open = true;
                        route.server = packet->systemAddress;
                        for (const auto& bytes : route.waiting)
                            route.back->Send(bytes.data(), bytes.size(), route.server, false);
                        route.waiting.clear();
                    } else if (first < ID_TIMESTAMP) {
                        ended = true;
                    } else {
                        const std::vector<unsigned char> bytes = FromServer(*packet, route);
                        front.Send(bytes.data(), bytes.size(), route.program, false);
                    }
                }
                if (ended) {
                    front.CloseConnection(route.program, true);
                    it = routes.erase(it);
                } else {
                    ++it;
                }
            }
        }
        front.Shutdown(100);
    }

    // A message of the server's on its way to the program: a login challenge gets the relay's key
    // while it swaps.
    std::vector<unsigned char> FromServer(const Packet& packet, Route& route)
    {
        std::string challenge;
        if (NetClass::GetPacketId(&packet) != ID_LOGIN_CHALLENGE || !DecodeProgramMessageText(&packet, challenge))
            return packet.data;
        route.challenge = challenge;
        route.swapped = mSwap;
        if (!route.swapped)
            return packet.data;
        return WithText(packet, KeyHex() + challenge.substr(challenge.find('\n')));
    }

    // A message of the program's on its way to the server: a login with a sealed password is
    // opened with the relay's key when it can be and, after a swapped challenge, sealed again to
    // the server's key.
    std::vector<unsigned char> FromProgram(const Packet& packet, Route& route)
    {
        std::string login;
        if (NetClass::GetPacketId(&packet) != ID_JOIN_REQUEST || !DecodeProgramMessageText(&packet, login))
            return packet.data;
        const size_t lines = static_cast<size_t>(std::count(login.begin(), login.end(), '\n'));
        if (lines < 14)
            return packet.data;
        const size_t cut = login.rfind('\n', login.size() - 2) + 1;
        Proof proof;
        proof.swapped = route.swapped;
        proof.opened = Open(login.substr(cut, login.size() - cut - 1), proof.password);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mProofs.push_back(proof);
        }
        std::string again;
        if (!route.swapped || !proof.opened || !SealLoginPassword(route.challenge, proof.password, again))
            return packet.data;
        return WithText(packet, login.substr(0, cut) + again + "\n");
    }

    // Opens a proof line with the relay's key: the password after the nonce, unpadded.
    bool Open(const std::string& line, std::string& password) const
    {
        std::vector<unsigned char> sealed(line.size() / 2);
        size_t length = 0;
        if (sodium_hex2bin(sealed.data(), sealed.size(), line.data(), line.size(), nullptr, &length, nullptr) != 0 ||
            length < crypto_box_SEALBYTES + LoginSealClass::kNonceBytes)
            return false;
        std::vector<unsigned char> opened(length - crypto_box_SEALBYTES);
        size_t unpadded = 0;
        if (crypto_box_seal_open(opened.data(), sealed.data(), length, mPublic, mSecret) != 0 ||
            sodium_unpad(&unpadded, opened.data() + LoginSealClass::kNonceBytes,
                         opened.size() - LoginSealClass::kNonceBytes, 64) != 0)
            return false;
        password.assign(reinterpret_cast<const char*>(opened.data() + LoginSealClass::kNonceBytes), unpadded);
        return true;
    }

    // The bytes of packet's program message with text in place of its own, every other field kept.
    static std::vector<unsigned char> WithText(const Packet& packet, const std::string& text)
    {
        ProgramMessageHead head;
        ReadProgramMessageHead(packet.data.data(), packet.data.size(), head);
        BitStream stream;
        EncodeProgramMessageString(stream, text, head.messageId, head.subType, head.sender, head.addressee, head.value,
                                   head.broadcast);
        return std::vector<unsigned char>(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    }

    const unsigned short mServerPort;
    unsigned char mPublic[crypto_box_PUBLICKEYBYTES];
    unsigned char mSecret[crypto_box_SECRETKEYBYTES];
    std::atomic<unsigned short> mPort{0};
    std::atomic<bool> mStarted{false};
    std::atomic<bool> mSwap{false};
    std::atomic<bool> mStop{false};
    mutable std::mutex mMutex;
    std::vector<Proof> mProofs;
    std::thread mThread;
};
