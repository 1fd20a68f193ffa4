// Raw lobby clients that flood a lobby server with logins under a registered name and wrong
// passwords: each sends one more at every answer it gets, so the flood lasts as long as it is polled.
#pragma once

#include "support/RawLobbyClient.h"

#include <memory>
#include <string>
#include <vector>

class LoginFlood
{
public:
    // Adds count clients of the name from the loopback address ip, each connected to port with
    // burst logins sent at once; false when one does not connect.
    bool Add(int count, const std::string& ip, unsigned short port, int burst = 1, const std::string& name = "Moda")
    {
        for (int i = 0; i < count; ++i) {
            auto client = std::make_unique<RawLobbyClient>(name);
            client->Entry().SetAccountPassword("guess-" + std::to_string(mClients.size()));
            client->ComeFrom(ip);
            // The server's challenge first, as a program's first login brings it, so that every
            // login of the burst carries its sealed password.
            if (!client->Connect(port) || !client->TakeChallenge())
                return false;
            for (int k = 0; k < burst; ++k)
                client->SendLogin();
            mAnswered.push_back(client->Messages().size());
            mClients.push_back(std::move(client));
        }
        return true;
    }
    RawLobbyClient& operator[](size_t index) { return *mClients[index]; }
    size_t Size() const { return mClients.size(); }

    // Takes what came and sends a login for each answer.
    void Poll()
    {
        for (size_t i = 0; i < mClients.size(); ++i) {
            mClients[i]->Poll();
            for (; mAnswered[i] < mClients[i]->Messages().size(); ++mAnswered[i])
                mClients[i]->SendLogin();
        }
    }

    // The answers the clients have had.
    size_t Answers() const
    {
        size_t total = 0;
        for (size_t answered : mAnswered)
            total += answered;
        return total;
    }
    // The refusals with exactly text over the clients from first on.
    int CountDenied(const std::string& text, size_t first = 0) const
    {
        int count = 0;
        for (size_t i = first; i < mClients.size(); ++i)
            count += mClients[i]->CountDenied(text);
        return count;
    }

private:
    std::vector<std::unique_ptr<RawLobbyClient>> mClients;
    std::vector<size_t> mAnswered;
};
