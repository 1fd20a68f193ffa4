// The game commands that parse their arguments and hand the work to table play: drawing,
// statistics, shuffles, packs into zones, and saving or loading under a name.
#include "commands/PlayCommands.h"

#include "commands/Chat.h"
#include "commands/LogCommandText.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"
#include "core/ZoneOwners.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "game/PlayerGame.h"
#include "game/PlayerRights.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "table/DrawCards.h"
#include "table/PackOpening.h"
#include "table/SavedGame.h"
#include "table/Shuffles.h"
#include "table/Statistics.h"

#include <cstdio>
#include <string>

namespace {

// The deck the draw commands take from and the shuffle commands shuffle without a zone.
constexpr int kDeckZone = 1;

constexpr const char* kGlobalStatSyntax =
    "Syntax Error. Valid syntax is /globalA=B where A=is which global stat to change and B=value.";
constexpr const char* kPlayerStatSyntax =
    "Syntax Error. Valid syntax is /playerAstatB=C where A=seat of player, B=stat to change, C=value.";

// The operation code of an operator character; 0 for a character that is none.
int StatOperationOf(char c)
{
    // 0 doubles as "no operator" for ReadStatChange, so no kStat code handled here may itself be
    // 0.
    switch (c) {
    case '=':
        return kStatSet;
    case '+':
        return kStatAdd;
    case '-':
        return kStatSubtract;
    case '*':
        return kStatMultiply;
    case '/':
        return kStatDivide;
    case '0':
        return kStatZero;
    default:
        return 0;
    }
}

// Reads "<op> [value]" off the front of rest (blanks before it already gone): false when there
// is no operator, or no value after one other than "0".
bool ReadStatChange(const std::string& rest, int& op, int& value)
{
    // The empty test comes first because rest[0] is only worth reading when something was typed
    // after the statistic.
    op = rest.empty() ? 0 : StatOperationOf(rest[0]);
    if (op == 0)
        return false;
    // The value is whatever follows the one operator character: "+3" gives kStatAdd and 3.
    const std::string text = CommandArgument(rest, 1);
    if (IsIntegerString(text)) {
        value = IntegerTextValue(text, 0);
        return true;
    }
    // Without a number only "0" passes, since setting to zero needs no operand; "=" or "+" alone
    // fails and the caller writes its syntax line.
    value = 0;
    return op == kStatZero;
}

// A statistic named by one digit (the digit minus 1, "0" giving -1); fallback without a digit.
// The digit is taken off rest.
int ReadStatDigit(std::string& rest, int fallback)
{
    if (rest.empty() || !IsDigit(rest[0]))
        return fallback;
    // Typed numbers count from 1 and indexes from 0, so "1" gives 0 and "9" gives 8. Only one
    // digit is read: in "12=5" the "2" stays in front, is no operator, and ends in the syntax
    // line.
    const int index = rest[0] - '0' - 1;
    rest = CommandArgument(rest, 1);
    return index;
}

void ChangeFirstStat(const char* command, int op)
{
    const std::string text = CommandArgument(command, 2);
    if (IsIntegerString(text))
        ChangePlayerStat(YourId(), 0, op, IntegerTextValue(text, 0));
}

// format must hold exactly one "%i", filled with the plug-in's number of game zones; a line longer
// than the buffer is cut off.
void WriteZoneSyntax(const char* format)
{
    char line[256];
    std::snprintf(line, sizeof line, format, gState->GetPlugin()->GetNumGameZones());
    WriteGameLog(line);
}

// The name "/save" and "/load" take: less a leading "saved/" and a final ".txt".
std::string SavedGameName(const char* command)
{
    // Five characters fit both "/save" and "/load", which is why the two handlers can share this.
    std::string name = CommandArgument(command, 5);
    if (StartsWithNoCase(name, "saved/"))
        name.erase(0, 6);
    // A name that is just ".txt" is kept whole, as cutting it would leave an empty name and bring
    // up the dialog instead. "saved/duel.txt" becomes "duel".
    if (name.size() > 4 && EndsWithNoCase(name, ".txt"))
        name.erase(name.size() - 4);
    return name;
}

// The text of the tag long, or of short when that is empty, trimmed of blanks.
std::string PackValue(const std::string& text, const char* longTag, const char* shortTag)
{
    std::string value;
    GetTagText(text, longTag, value);
    // The short tag is only asked for when the long one gave nothing, so the long one wins when
    // both are present.
    if (value.empty())
        GetTagText(text, shortTag, value);
    TrimLeadingWhitespace(value);
    TrimTrailingWhitespace(value);
    return value;
}

}  // namespace

void DrawCardsCommand(const char* command)
{
    const PlayerRecordClass& players = Game().GetPlayerList();
    // A local player without a record in the player list is reported as having no deck loaded,
    // before the deck's cards are counted.
    if (players.FindIndexById(YourId()) < 0) {
        WriteGameLog("Error: No deck is loaded, so you can't draw X cards.");
        return;
    }
    const int inDeck = Game().GetAllDecks().GetZoneCardCount(YourId(), kDeckZone);
    if (inDeck <= 0) {
        WriteGameLog("Your deck is empty, so you can't draw X cards.");
        return;
    }
    int count = IntegerTextValue(CommandArgument(command, 5), 1);
    // Asking for more than the deck holds draws the rest: "/draw 9" with 4 cards left draws 4.
    if (count > inDeck)
        count = inDeck;
    LogPlayerDrawsCards(YourId(), DrawCards(count));
}

void LogCommandD(const char* command)
{
    // DrawCardsCommand cuts off the length of "/draw", so the short form has to be written out
    // before it is passed on. The temporary string lives until the call returns.
    DrawCardsCommand(ExpandShortCommand(command, 2, "/draw").c_str());
}

void LogCommandGlobalStat(const char* command)
{
    if (gState->GetPlugin()->GetNumGlobalStats() <= 0) {
        WriteGameLog("Syntax Error. The currently loaded plugin doesn't have any global stats.");
        return;
    }
    std::string rest = CommandArgument(command, 7);
    // Without a digit the first global statistic is meant. "/global2+3" gives statistic 1,
    // kStatAdd and 3; "/global10" gives statistic 0 and the operator "0".
    const int stat = ReadStatDigit(rest, 0);
    int op = 0;
    int value = 0;
    if (!ReadStatChange(rest, op, value)) {
        WriteGameLog(kGlobalStatSyntax);
        return;
    }
    // The value goes before the operation here, the reverse of ChangePlayerStat; both are plain
    // numbers, so a swap would be easy to miss.
    ChangeGlobalStat(YourId(), stat, value, op);
}

void LogCommandG(const char* command)
{
    LogCommandGlobalStat(ExpandShortCommand(command, 2, "/global").c_str());
}

// Reads seat, statistic, operator and value from left to right, each step taking its part off
// rest. "/player2stat3-4" gives seat 1, statistic 2, kStatSubtract and 4. Without a seat digit it
// is the local player's seat, without a statistic the first one.
void LogCommandPlayerStat(const char* command)
{
    std::string rest = CommandArgument(command, 7);
    const int seat = ReadStatDigit(rest, GetYourSeat());
    int stat = 0;
    const bool named = StartsWithNoCase(rest, "stat") || (!rest.empty() && rest[0] == 's');
    if (named) {
        // The long word is tested again because "stat" also begins with "s"; cutting one character
        // from it would leave "tat" in front of the digit.
        rest = CommandArgument(rest, StartsWithNoCase(rest, "stat") ? 4 : 1);
        // Once a statistic is announced its digit is required; ReadStatDigit alone would quietly
        // fall back to the first one.
        if (rest.empty() || !IsDigit(rest[0])) {
            WriteGameLog(kPlayerStatSyntax);
            return;
        }
        stat = ReadStatDigit(rest, 0);
    }
    int op = 0;
    int value = 0;
    if (!ReadStatChange(rest, op, value)) {
        WriteGameLog(kPlayerStatSyntax);
        return;
    }
    const int player = Game().GetSeatPlayerId(seat);
    // The new value is worked out here from the old one and then set as a whole, whereas
    // ChangeGlobalStat is handed the operation.
    const int old = Game().GetPlayerList().GetStatById(player, stat);
    SetPlayerStatValue(YourId(), player, stat, ApplyStatOperation(old, value, op));
}

void LogCommandP(const char* command)
{
    LogCommandPlayerStat(ExpandShortCommand(command, 2, "/player").c_str());
}

void LogCommandStatSet(const char* command)
{
    ChangeFirstStat(command, kStatSet);
}

void LogCommandStatAdd(const char* command)
{
    ChangeFirstStat(command, kStatAdd);
}

void LogCommandStatSubtract(const char* command)
{
    ChangeFirstStat(command, kStatSubtract);
}

void LogCommandStatMultiply(const char* command)
{
    ChangeFirstStat(command, kStatMultiply);
}

void LogCommandShuffle(const char* command)
{
    constexpr const char* kSyntax =
        "Error: Syntax should be /shuffle N, where N is the number of the zone (between 1 and %i). N can be omitted.";
    const PluginClass& plugin = *gState->GetPlugin();
    const std::string rest = CommandArgument(command, 8);
    // Stays the deck unless a branch below picks another zone.
    int zone = kDeckZone;
    if (IsIntegerString(rest)) {
        // Zones are typed from 1, so "/shuffle 2" means index 1, the deck. The range is checked
        // further down.
        zone = IntegerTextValue(rest, 0) - 1;
    } else if (plugin.FindGameZone(rest.c_str()) >= 0) {
        // The player's own zones are searched before the shared ones, so a name found in both
        // means the player's own.
        zone = plugin.FindGameZone(rest.c_str());
    } else if (const int shared = plugin.FindSharedZone(rest.c_str()); shared >= 0) {
        if (!plugin.IsValidSharedZoneIndex(shared)) {
            WriteZoneSyntax(kSyntax);
            return;
        }
        // Shared zones have their own owner and range check, so this branch returns before the
        // game zone check below.
        ShuffleZone(kSharedOwner, shared, true);
        return;
    }
    if (!plugin.IsValidGameZoneIndex(zone)) {
        WriteZoneSyntax(kSyntax);
        return;
    }
    ShuffleZone(YourId(), zone, true);
}

void LogCommandShuffleSeat(const char* command)
{
    std::string rest = CommandArgument(command, 12);
    int player = YourId();
    if (!rest.empty() && IsDigit(rest[0])) {
        // One digit is the seat, counted from 1; without it the local player is kept.
        // "/shuffleseat 3 2" shuffles zone index 1 of the player in seat index 2.
        player = Game().GetSeatPlayerId(rest[0] - '0' - 1);
        rest = CommandArgument(rest, 1);
    }
    // The default is written as a typed number, so that taking 1 off leads back to kDeckZone.
    const int zone = IntegerTextValue(rest, kDeckZone + 1) - 1;
    // The player is looked up too, so a seat whose id is not in the player list gets the syntax
    // line and no shuffle.
    if (!gState->GetPlugin()->IsValidGameZoneIndex(zone) || Game().GetPlayerList().FindIndexById(player) < 0) {
        WriteZoneSyntax("Error: Syntax should be /shuffleseat S N, where S is the seat of the player, and N is the "
                        "number of the zone (between 1 and %i).");
        return;
    }
    ShuffleZone(player, zone, true);
}

void ShuffleAllDecks()
{
    GameClass& game = Game();
    const PlayerRecordClass& players = game.GetPlayerList();
    if (players.FindIndexById(YourId()) < 0)
        return;
    // Announced once, ahead of the shuffles, which go through the shared zones first and then each
    // player's.
    SendChatString(std::string(players.GetYourName()) + " is shuffling all decks.", -1);
    SharedDeckRecordClass& shared = game.GetSharedDecks();
    for (int i = 0; i < shared.GetNumEntries(); ++i)
        if (shared.ZoneAt(i).GetNumEntries() > 0)
            ShuffleZone(kSharedOwner, i, true);
    const int zones = gState->GetPlugin()->GetNumGameZones();
    for (int p = 0; p < players.GetNumEntries(); ++p) {
        const PlayerClass* player = players.GetEntry(p);
        // Players who take no part are passed over, whatever their zones hold.
        if (!TakesPart(*player))
            continue;
        for (int z = 0; z < zones; ++z) {
            if (game.GetAllDecks().GetZoneCardCount(player->GetId(), z) > 0)
                ShuffleZone(player->GetId(), z, true);
        }
    }
}

void LogCommandAddPack(const char* command)
{
    const std::string text = command;
    // All seven arguments are strings, so the compiler cannot catch a wrong order: kind, player,
    // zone, quantity, checksum, shuffle, erase.
    AddPackOrDeckToZone(PackValue(text, "kind", "k"), PackValue(text, "player", "p"), PackValue(text, "zone", "z"),
                        PackValue(text, "quantity", "q"), PackValue(text, "checksum", "c"),
                        PackValue(text, "shuffle", "s"), PackValue(text, "erase", "e"));
}

void LogCommandSave(const char* command)
{
    const std::string name = SavedGameName(command);
    if (name.empty())
        SaveGameFunction();
    else
        SaveNamedGame(name);
}

void LogCommandLoad(const char* command)
{
    const std::string name = SavedGameName(command);
    if (name.empty())
        LoadSavedGameFunction();
    else
        LoadNamedGame(name);
}
