// The load test: the bot accounts of secure/BotRecord.txt and the analysis that logs bots in and
// out and opens and closes their games.
#include "server/Bots.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/PayloadLines.h"
#include "core/Random.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "net/ProgramMessage.h"
#include "server/LobbyLists.h"
#include "server/OperatorFiles.h"
#include "server/Server.h"
#include "server/ServerHooks.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

// Keeps bots and bot games in the lobby in proportion to its people. Load reads the bot records
// into mBots; ManageBots then compares the bots logged in, and the games they created, with
// percentages of the users and games of the most used plugin, and moves each number by at most one
// per call. The counting, finding and picking methods prepare that choice, while LogBotOut takes a
// bot off the list and tells the clients. A bot is known by its account type kAccountBot, so one
// added without it would count as a person.
constexpr const char* kBotRecordPath = "secure/BotRecord.txt";
// The game port and seat count of a bot game.
constexpr int kBotGamePort = 25710;
constexpr int kBotGamePlayers = 2;

// percent of count, cut toward zero.
int PercentOf(int count, int percent)
{
    // The double keeps count times percent from overflowing an int. 7 at 50 percent gives 3, and 3
    // at 30 percent gives 0, so a small crowd may ask for no bot.
    return static_cast<int>(static_cast<double>(count) * percent / 100.0);
}

// A password for bot games, made once per run so that no built-in text opens them.
const std::string& GetBotGamePassword()
{
    static const std::string password = [] {
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
        std::string text;
        // kLetters holds 36 characters and a terminating zero, so sizeof gives 37 and the upper
        // bound is 35, the index of the last character. A bound one higher would take in the zero.
        for (int i = 0; i < 24; ++i)
            text += kLetters[RandomInRange(0, static_cast<int>(sizeof kLetters) - 2)];
        return text;
    }();
    return password;
}

// Picks one of the candidates at random; -1 when there are none.
int PickOne(const std::vector<int>& candidates)
{
    // Without this test an empty list would ask for a random number between 0 and -1.
    if (candidates.empty())
        return -1;
    return candidates[static_cast<size_t>(RandomInRange(0, static_cast<int>(candidates.size()) - 1))];
}

// Of the names, taken once each without regard to case in their order, the one with the highest
// count (the first wins a tie) goes to best; returns its count, 0 and "" for no names.
int PickMostCountedName(const std::vector<const char*>& names, std::string& best,
                        const std::function<int(const std::string&)>& count)
{
    std::vector<std::string> distinct;
    for (const char* name : names) {
        bool known = false;
        for (const std::string& other : distinct)
            known = known || IsEqualNoCaseString(other, name);
        if (!known)
            distinct.emplace_back(name);
    }
    int most = 0;
    best.clear();
    for (size_t n = 0; n < distinct.size(); ++n) {
        const int counted = count(distinct[n]);
        // The test for n == 0 puts the first name into best even when its count is 0, so a list of
        // names with no counted user still yields a name. With counts 2, 5 and 5 the second name
        // wins, as a tie does not replace it.
        if (n == 0 || counted > most) {
            most = counted;
            best = distinct[n];
        }
    }
    return most;
}

}  // namespace

// ---- ServerBotRecordClass ----

void ServerBotRecordClass::Print()
{
    PrintLine("ServerBotRecordClass::Print()");
    for (const ClientClass& bot : mEntries)
        PrintString(std::string("---->Player Name:") + bot.GetName() + " Id:" + std::to_string(bot.GetId()) + " " +
                    bot.GetPluginName() + " " + bot.GetAvatar());
}

int ServerBotRecordClass::Append(const ClientClass& entry)
{
    return AppendEntry(entry);
}

// Returns true on failure. Name and plugin are required, the avatar is optional. When the plugin
// is missing the name is already set, so the caller has to drop the entry.
bool ServerBotRecordClass::ParseBot(ClientClass& entry, const std::string& text)
{
    std::string value;
    if (!GetTagText(text, "name", value))
        return true;
    entry.SetName(value);
    if (!GetTagText(text, "plugin", value))
        return true;
    entry.SetPluginName(value);
    if (GetTagText(text, "avatar", value))
        entry.SetAvatarName(value);
    return false;
}

void ServerBotRecordClass::Load()
{
    Clear();
    std::ifstream file;
    if (!OpenOperatorFile(file, kBotRecordPath, kShortOperatorFileCap, false))
        return;
    std::string text;
    if (SkipStreamToTag(file, "<botlist>") < 0 || ReadStreamUntilTag(file, text, "</botlist>") < 0) {
        WriteGameLogString("Invalid test account record format found at " + text);
        return;
    }
    // Each element is found from where the last one ended instead of cutting the text read off the
    // front, which would copy the rest of a long list once per bot. The reading goes on after the
    // first closing tag in any case, as the cut did.
    std::string lowered = text;
    MakeLowerCaseString(lowered);
    std::string element;
    for (size_t from = 0;;) {
        const size_t open = text.find("<bot>", from);
        const size_t close = open == std::string::npos ? open : text.find("</bot>", open);
        // The list ends at the first place without a complete element, or at an empty one; the
        // bots read before it stay.
        if (close == std::string::npos || !GetTagText(text.substr(open, close + 6 - open), "bot", element) ||
            element.empty())
            return;
        ClientClass bot;
        bot.SetId(GetEntryCounter());
        // A bot without a name or plugin stops the whole load: the ones before it stay and the
        // ones after it are not read.
        if (ParseBot(bot, element)) {
            PrintString("error with " + element);
            return;
        }
        Append(bot);
        // The search starts at the old from, not at close, so an earlier closing tag in other case
        // is the one that counts. It finds one, since text has a closing tag at close, and 6 is
        // that tag's length. Positions are carried over from lowered to text, so lowering must not
        // change the length.
        from = lowered.find("</bot>", from) + 6;
    }
}

// ---- The analysis, on the lobby state ----

int ServerClass::CountBotClients()
{
    return mListenerClients.CountBots();
}

// A bot game is recognised by its creator's account type. A game whose creator is no longer in the
// list counts neither here nor in FindPopularGamePlugin.
int ServerClass::CountBotGames()
{
    int count = 0;
    for (int i = 0; i < mGames.GetNumEntries(); ++i) {
        const ClientClass* creator =
            mListenerClients.GetEntry(mListenerClients.FindIndexById(mGames.GetEntry(i)->GetCreatorServerId()));
        if (creator != nullptr && creator->GetAccountType() == kAccountBot)
            ++count;
    }
    return count;
}

// Gives an index into mBots, not a client id. Records and clients are matched by name because
// their ids come from the counters of two different lists.
int ServerClass::PickFreeBotRecord()
{
    std::vector<int> candidates;
    for (int i = 0; i < mBots.GetNumEntries(); ++i)
        if (mListenerClients.FindIndexByName(mBots.GetEntry(i)->GetName()) < 0)
            candidates.push_back(i);
    return PickOne(candidates);
}

// A bot that sits in a game is passed over, so logging out the one picked here does not take a
// player from a running game. The result is an index into mBots, or -1 when each bot is playing or
// logged out.
int ServerClass::PickIdleBotRecord()
{
    std::vector<int> candidates;
    for (int i = 0; i < mBots.GetNumEntries(); ++i) {
        const ClientClass* client =
            mListenerClients.GetEntry(mListenerClients.FindIndexByName(mBots.GetEntry(i)->GetName()));
        if (client != nullptr && mGames.FindGameWithPlayer(client->GetId()) < 0)
            candidates.push_back(i);
    }
    return PickOne(candidates);
}

// Returns 0 when a pair was found and -1 otherwise, leaving both ids as they were. The first match
// in list order is taken, and the two must have the same plugin, since they are to share a game.
int ServerClass::FindIdleBotPair(int& firstId, int& secondId)
{
    auto isIdleBot = [&](const ClientClass& client) {
        return client.GetAccountType() == kAccountBot && mGames.FindGameWithPlayer(client.GetId()) < 0;
    };
    for (int i = 0; i < mListenerClients.GetNumEntries(); ++i) {
        const ClientClass& first = *mListenerClients.GetEntry(i);
        if (!isIdleBot(first))
            continue;
        for (int j = 0; j < mListenerClients.GetNumEntries(); ++j) {
            const ClientClass& second = *mListenerClients.GetEntry(j);
            // The inner loop runs over the whole list, so the id test is needed to keep a bot from
            // being paired with itself.
            if (second.GetId() != first.GetId() && isIdleBot(second) &&
                IsEqualNoCase(first.GetPluginName(), second.GetPluginName())) {
                firstId = first.GetId();
                secondId = second.GetId();
                return 0;
            }
        }
    }
    return -1;
}

// Unlike the two record pickers, this gives a game's id and not an index.
int ServerClass::PickBotGame()
{
    std::vector<int> candidates;
    for (int i = 0; i < mGames.GetNumEntries(); ++i) {
        const GameInfoClass& game = *mGames.GetEntry(i);
        const ClientClass* creator = mListenerClients.GetEntry(mListenerClients.FindIndexById(game.GetCreatorServerId()));
        if (creator != nullptr && creator->GetAccountType() == kAccountBot)
            candidates.push_back(game.GetId());
    }
    return PickOne(candidates);
}

// The names come from all clients, bots included, but only people are counted. With nobody but
// bots in the list the result is 0 with a plugin name, so ManageBots still goes on to its test for
// too many bots.
int ServerClass::FindPopularClientPlugin(std::string& plugin)
{
    std::vector<const char*> names;
    for (int i = 0; i < mListenerClients.GetNumEntries(); ++i)
        names.push_back(mListenerClients.GetEntry(i)->GetPluginName());
    return PickMostCountedName(names, plugin, [&](const std::string& name) {
        int count = 0;
        for (int i = 0; i < mListenerClients.GetNumEntries(); ++i) {
            const ClientClass& client = *mListenerClients.GetEntry(i);
            if (client.GetAccountType() != kAccountBot && IsEqualNoCaseString(name, client.GetPluginName()))
                ++count;
        }
        return count;
    });
}

// Games of bots add a name but no count, so the result is 0 when only bots have games.
int ServerClass::FindPopularGamePlugin(std::string& plugin)
{
    std::vector<const char*> names;
    for (int i = 0; i < mGames.GetNumEntries(); ++i)
        names.push_back(mGames.GetEntry(i)->GetPluginName());
    return PickMostCountedName(names, plugin, [&](const std::string& name) {
        int count = 0;
        for (int i = 0; i < mGames.GetNumEntries(); ++i) {
            const ClientClass* creator =
                mListenerClients.GetEntry(mListenerClients.FindIndexById(mGames.GetEntry(i)->GetCreatorServerId()));
            if (creator != nullptr && creator->GetAccountType() != kAccountBot &&
                IsEqualNoCaseString(name, creator->GetPluginName()))
                ++count;
        }
        return count;
    });
}

// The id comes by value, so callers may read it from the very entry that is removed here.
void ServerClass::LogBotOut(int botId)
{
    RemoveLobbyUser(botId);
    // The index is looked up after RemoveLobbyUser, so a change which that call makes to the list
    // cannot leave it stale. A bot that is not in the list is not announced as gone.
    const int index = mListenerClients.FindIndexById(botId);
    if (index >= 0) {
        mListenerClients.RemoveAt(index);
        std::string text;
        AppendInt(text, botId);
        const int ownId = GetYourClientId();
        mTransport->SendToClients(text, GENERICSERVERREMOVEPLAYER, ownId, ownId, true);
    }
    RemoveLobbyUser(botId);
}

// Takes one step per call, so the numbers near their bounds over repeated calls. Between minimum
// and maximum nothing happens, which keeps bots from going in and out by turns. With 10 users, a
// minimum of 30 and a maximum of 50 percent, 2 bots bring in a third, 3 to 5 stay, and 6 send one
// out.
void ServerClass::ManageBots()
{
    if (mBots.GetNumEntries() == 0)
        return;
    const int ownId = GetYourClientId();

    std::string plugin;
    const int users = FindPopularClientPlugin(plugin);
    if (!plugin.empty()) {
        const int bots = CountBotClients();
        if (bots < PercentOf(users, GetMinBotClientPercent()) && bots < mBots.GetNumEntries()) {
            const ClientClass* record = mBots.GetEntry(PickFreeBotRecord());
            // The server's own client entry supplies the bot's version, which ParseBot does not
            // read from the record. Without that entry no bot is logged in.
            const ClientClass* own = mListenerClients.GetEntry(mListenerClients.FindIndexById(ownId));
            if (record != nullptr && own != nullptr && mListenerClients.FindIndexByName(record->GetName()) < 0) {
                ClientClass bot;
                bot.SetName(record->GetName());
                bot.SetPluginName(record->GetPluginName());
                bot.SetAvatarName(record->GetAvatar());
                bot.SetEmail(record->GetEmail());
                bot.SetNote(record->GetNote());
                bot.SetVersion(own->GetVersion());
                bot.SetId(mListenerClients.GetEntryCounter() + 1);
                bot.SetAccountType(kAccountBot);
                // The bot goes into the listener's list and from there into mClients before the
                // join is announced, so both lists hold it by the time clients hear of it.
                mListenerClients.AddOrReplace(bot);
                mClients.CopyFrom(mListenerClients);
                std::string text;
                bot.Serialise(text);
                mTransport->SendToClients(text, GENERICSERVERCLIENTJOIN, ownId, ownId, true);
                RefreshLobbyPlayerList();
            }
        } else if (bots > PercentOf(users, GetMaxBotClientPercent())) {
            const ClientClass* record = mBots.GetEntry(PickIdleBotRecord());
            const ClientClass* client =
                record != nullptr ? mListenerClients.GetEntry(mListenerClients.FindIndexByName(record->GetName()))
                                  : nullptr;
            if (client != nullptr)
                LogBotOut(client->GetId());
        }
    }
    // Done here and not at the end, because the games part below can return early.
    gServerHooks.SetServerStatusLine(mClients.GetNumEntries());

    std::string gamePlugin;
    const int games = FindPopularGamePlugin(gamePlugin);
    const int botGames = CountBotGames();
    if (botGames < PercentOf(games, GetMinBotGamePercent()) && games > 0) {
        int firstId = -1;
        int secondId = -1;
        if (FindIdleBotPair(firstId, secondId) != 0)
            return;
        const ClientClass* first = mListenerClients.GetEntry(mListenerClients.FindIndexById(firstId));
        if (first == nullptr)
            return;
        GameInfoClass game;
        game.SetName(std::string(first->GetName()) + "'s Game");
        game.SetPassword(GetBotGamePassword().c_str());
        game.SetPluginName(first->GetPluginName());
        game.SetCreatorServerId(firstId);
        game.AddPlayer(firstId);
        game.AddPlayer(secondId);
        // Must follow both AddPlayer calls, as it takes over the player count that they have built
        // up.
        game.SetNumNonSpectators(game.GetNumPlayers());
        game.SetSpectatorsAllowed(false);
        game.SetCreatorPluginCheckSum(0);
        game.SetMaxPlayers(kBotGamePlayers);
        game.SetPort(kBotGamePort);
        game.SetType(1);
        game.SetWanIp("");
        game.SetLanIp("");
        game.SetId(-1);
        // The server lists it as it lists a host's advertisement; the creator is the bot.
        ListAdvertisedGame(game, ownId);
    } else if (mGames.GetNumEntries() > 0 && botGames > PercentOf(games, GetMaxBotGamePercent())) {
        // When people have no games left, games is 0 and a single bot game is already above the
        // maximum, so one is closed per call. The pick may be -1, hence the check that the id is
        // listed.
        const int gameId = PickBotGame();
        if (mClients.FindIndexById(ownId) >= 0 && mGames.GetIndexFromId(gameId) >= 0)
            RemoveLobbyGame(gameId);
    }
}

int ServerClass::RemoveAllBots()
{
    int count = 0;
    // Runs backwards because LogBotOut removes the entry: going forwards, the entry that moves
    // into the freed place would be skipped.
    for (int i = mListenerClients.GetNumEntries() - 1; i >= 0; --i) {
        const ClientClass* client = mListenerClients.GetEntry(i);
        if (client == nullptr || client->GetAccountType() != kAccountBot)
            continue;
        LogBotOut(client->GetId());
        ++count;
    }
    gServerHooks.SetServerStatusLine(mClients.GetNumEntries());
    // Their games stay listed, now without a creator to name.
    if (count > 0)
        RefreshGameListSpreadsheet();
    return count;
}
