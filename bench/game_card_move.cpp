// Moving one card in a full 10-seat game: forgetting it by its game id everywhere (the table's
// 500 cards, 10 players x 30 zones x 100 cards, the shared zones) and putting it into another
// zone; reports the time per card moved, beside its floor in the same iterations: the same game
// held plainly as a list of card ids per zone and one for the table, each beside a list of the same
// cards' records (a card carries its state from zone to zone, so moving it moves its record), where
// a move searches the id lists in turn, erases the id and the record it finds and inserts both at
// the top of the target zone. Goal: at most 3 times its floor. Also the cost of a new card id in
// that game: the game's counter's next one checked against every card's id, as nothing in the game
// indexes them. A plain scan of the lists does that work no faster and a plain counter does less,
// so that figure stands alone, with no goal.
#include "app/ProgramHooks.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/ItemRecord.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "support/OwnedCard.h"
#include "table/CardViews.h"

#include <benchmark/benchmark.h>

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The spread of a figure's samples, printed once with the goal lines under key.
template <typename... Values>
void SetSpreadLine(const char* key, const char* format, Values... values)
{
    char text[256];
    std::snprintf(text, sizeof text, format, values...);
    bench_run::SetGoalLine(std::string(key) + " spread", text);
}

constexpr int kPlayers = 10;
constexpr int kZones = 30;
constexpr int kCardsPerZone = 100;
constexpr int kTableCards = 500;
constexpr double kGoalRatio = 3.0;
// Moves or ids per timed batch, so that each sample is long enough for the clock.
constexpr int kBatch = 100;

ItemClass MakeCard(int gameId, int owner)
{
    return MakeOwnedCard(gameId, -1, owner);
}

// The floor's game: card ids per zone (player-major) and the table's last, and beside each list
// the cards' records in the same order.
struct PlainGame
{
    std::vector<std::vector<int>> lists;
    std::vector<std::vector<ItemClass>> records;

    explicit PlainGame(const std::vector<int>& zoneIds)
    {
        lists.resize(kPlayers * kZones + 1);
        records.resize(lists.size());
        for (int id : zoneIds) {
            const size_t list = static_cast<size_t>((id / 100000 - 1) * kZones + id % 100000 / kCardsPerZone);
            lists[list].push_back(id);
            records[list].push_back(MakeCard(id, id / 100000));
        }
        for (int i = 0; i < kTableCards; ++i) {
            lists.back().push_back(2000000 + i);
            records.back().push_back(MakeCard(2000000 + i, 1 + i % kPlayers));
        }
    }
    void Move(int id, int owner, int zone)
    {
        ItemClass card;
        for (size_t list = 0; list < lists.size(); ++list) {
            auto found = std::find(lists[list].begin(), lists[list].end(), id);
            if (found != lists[list].end()) {
                const auto at = found - lists[list].begin();
                card = std::move(records[list][static_cast<size_t>(at)]);
                records[list].erase(records[list].begin() + at);
                lists[list].erase(found);
                break;
            }
        }
        const size_t target = static_cast<size_t>((owner - 1) * kZones + zone);
        lists[target].insert(lists[target].begin(), id);
        records[target].insert(records[target].begin(), std::move(card));
    }
};

// The full game; returns the game ids of the zones' cards.
std::vector<int> DealFullGame()
{
    InstallProgramHooks();
    gState = new StateClass();
    PluginClass& plugin = *gState->GetPlugin();
    plugin.SetNumGameZones(kZones);
    plugin.SetNumSharedZones(4);
    GameClass& game = gState->GetGame();
    std::vector<int> ids;
    for (int player = 1; player <= kPlayers; ++player) {
        PlayerClass entry;
        entry.SetId(player);
        entry.SetName("P" + std::to_string(player));
        game.GetPlayerList().AddOrUpdatePlayer(entry);
        game.GetAllDecks().AddCompleteDeck(player);
        for (int zone = 0; zone < kZones; ++zone)
            for (int i = 0; i < kCardsPerZone; ++i) {
                const int id = player * 100000 + zone * kCardsPerZone + i;
                game.GetAllDecks().AddCard(player, zone, AllDecksRecordClass::kBottom, MakeCard(id, player));
                ids.push_back(id);
            }
    }
    game.SetPlayerListOwnId(1);
    game.GetSharedDecks().CreateFromPlugin();
    for (int i = 0; i < kTableCards; ++i)
        GetTableCards().Add(MakeCard(2000000 + i, 1 + i % kPlayers));
    return ids;
}

void BM_MoveOneCardBetweenZones(benchmark::State& state)
{
    const std::vector<int> ids = DealFullGame();
    PlainGame plain(ids);
    AllDecksRecordClass& decks = gState->GetGame().GetAllDecks();
    size_t next = 0;
    int target = 0;
    // Both take the same cards to the same zones.
    auto moves = [&ids](size_t from, int zone, auto move) {
        for (int i = 0; i < kBatch; ++i) {
            // Spread over every player's zones so no one zone stays in the cache.
            from = (from + 7919) % ids.size();
            zone = (zone + 1) % kZones;
            move(ids[from], ids[from] / 100000, zone);
        }
    };
    std::vector<double> program, floor;
    for (auto _ : state) {
        program.push_back(TimeMs([&] {
            moves(next, target, [&decks](int id, int owner, int zone) {
                RemoveCardFromAllViews(id);
                decks.AddCardToZone(owner, zone, AllDecksRecordClass::kTop, 0, MakeCard(id, owner));
            });
        }));
        floor.push_back(TimeMs([&] { moves(next, target, [&plain](int id, int owner, int zone) { plain.Move(id, owner, zone); }); }));
        next = (next + 7919 * kBatch) % ids.size();
        target = (target + kBatch) % kZones;
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    // Wall-clock microseconds per card moved, the figure the target is set in.
    state.counters["us_per_card"] = Median(program) * 1000.0 / kBatch;
    SetSpreadLine("moving 100 cards", "moving 100 cards: spread of %zu batches %.3f-%.3f ms, floor %.3f-%.3f ms", program.size(),
                *std::min_element(program.begin(), program.end()), *std::max_element(program.begin(), program.end()),
                *std::min_element(floor.begin(), floor.end()), *std::max_element(floor.begin(), floor.end()));
    ReportBesideFloor("moving 100 cards between zones (median)", Median(program),
                      "the same moves in plain lists of card ids and records", Median(floor), "ms", kGoalRatio);
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_MoveOneCardBetweenZones)->Unit(benchmark::kMillisecond);

// A new card id in the same game: every card's id is checked so none is handed out twice.
void BM_NewCardIdInFullGame(benchmark::State& state)
{
    const size_t ids = DealFullGame().size() + kTableCards;
    GameClass& game = gState->GetGame();
    std::vector<double> program;
    for (auto _ : state) {
        program.push_back(TimeMs([&game] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(game.MakeNewCardId(1));
        }));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    SetSpreadLine("100 new card ids", "100 new card ids: spread of %zu batches %.3f-%.3f ms", program.size(),
                  *std::min_element(program.begin(), program.end()), *std::max_element(program.begin(), program.end()));
    bench_run::SetGoalLine("100 new card ids",
                           "100 new card ids (median) " + FormatFigure("%.3g", Median(program)) +
                               " ms, each checked against the " + std::to_string(ids) +
                               " ids in play; goal: none (a plain scan of the ids is no faster, and a "
                               "plain counter checks nothing)");
    GetTableCards().Clear();
    delete gState;
    gState = nullptr;
}
BENCHMARK(BM_NewCardIdInFullGame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
