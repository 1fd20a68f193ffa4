// Dice, coins, random numbers and a random player, with the commands' parsers.
#include "table/Dice.h"

#include "core/EditionTraits.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/Random.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/NoticeCodec.h"
#include "game/PeerLogLines.h"
#include "game/PlayerRights.h"
#include "ui/sound/EventSounds.h"
#include "ui/draw/Redraw.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

bool IsLocalPlayerListed()
{
    // A negative index means that the local player is not in the list; the actions below then do
    // nothing, as their lines need his name.
    return gState->GetGame().GetYourPlayerIndex() >= 0;
}

std::string LocalName()
{
    return gState->GetGame().GetPlayerList().GetNameById(gState->GetGame().GetYourIdOnNetwork());
}

// A draw from low to high; a range of no values gives low. The bounds come from commands and
// plug-ins, so the span is taken in 64 bits.
int64_t Draw(int64_t low, int64_t high)
{
    // A die with 0 or fewer sides ends here and shows 1, since RollDice draws from 1 to sides.
    if (high <= low)
        return low;
    // The casts are made only when both bounds fit an int; a wider range falls through to low.
    if (low >= INT_MIN && high <= INT_MAX)
        return RandomInRange(static_cast<int>(low), static_cast<int>(high));
    return low;
}

// The value of an integer text (IsIntegerText), held to the int range.
int IntegerValue(std::string_view text)
{
    int64_t value = 0;
    bool negative = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A sign counts only as the first character. The rest must be digits, so callers check the
        // text with IsInteger first.
        if (i == 0 && (c == '+' || c == '-')) {
            negative = c == '-';
            continue;
        }
        // The cap keeps the multiplication from overflowing however long the text is. It lies one
        // above INT_MAX so that "-2147483648" still comes out exactly; "99999999999" is held at
        // 2147483648 here and clamped to 2147483647 below.
        value = std::min<int64_t>(value * 10 + (c - '0'), int64_t(INT_MAX) + 1);
    }
    return static_cast<int>(std::clamp<int64_t>(negative ? -value : value, INT_MIN, INT_MAX));
}

bool IsInteger(std::string_view text)
{
    return IsIntegerString(std::string(text));
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

// Drops the last character (the last separator), cuts the line to its limit and closes it.
void CloseResultLine(std::string& line, const char* ending)
{
    if (!line.empty())
        line.pop_back();
    // The cut comes before the ending is added, so the ending is kept even on a cut line, and the
    // finished line can be longer than the limit by its length.
    if (line.size() > kMaxResultLineLength)
        line.resize(kMaxResultLineLength);
    line += ending;
}

void AppendSumAndAverage(std::string& line, int64_t sum, int count)
{
    line += " (sum:" + std::to_string(sum) + ", avg:" + FormatAverage(sum, count) + ")";
}

// Writes the line, sends it as kind and plays sound.
void AnnounceResult(const std::string& line, int kind, int sound)
{
    // The local log gets the plain line and the other seats the encoded one, both from the same
    // text, so the random draw is made once and not repeated by a receiver.
    WriteGameLogString(line);
    GameClass& game = gState->GetGame();
    const int you = game.GetYourIdOnNetwork();
    game.SendGameMessageString(EncodeText({line}), kind, you, you, true);
    PlayEventSoundIfOn(sound);
    SetNeedsRedraw();
}

// A line without a speaker that goes to the other seats as a plain log line.
void AnnounceLogLine(const std::string& line)
{
    // Unlike AnnounceResult this plays no sound and sends no message kind.
    WriteGameLogForPlayer(line.c_str(), -1);
    SendLogTextToPeers(line.c_str());
    SetNeedsRedraw();
}

void WriteRollSyntaxError()
{
    WriteGameLog("Roll syntax error: Should be /rolldS+A N, where S=number of sides, A=amount to add to each roll, "
                 "and N=number of times to roll.");
    WriteGameLog("Valid examples are /roll, /rolld6, /rolld6 5, /rolld20+3 7, /r, /r+1 5, /rd100 10, /rd20-1 5, "
                 "/rd10+1");
}

void WriteRandomSyntaxError()
{
    WriteGameLog(GetEditionTraits().randomSyntaxError);
}

void WriteLimitError(const char* what)
{
    // what is compared by its text: "Roll" and "Flip" have their own nouns, and other words, such
    // as "Random", get "numbers".
    WriteGameLogString(std::string(what) + " error: the maximum amount of " +
                       (std::strcmp(what, "Roll") == 0   ? "rolls"
                        : std::strcmp(what, "Flip") == 0 ? "flips"
                                                         : "numbers") +
                       " at one time is " + std::to_string(kMaxDrawsAtOnce) + ".");
}

}  // namespace

std::string FormatAverage(int64_t sum, int count)
{
    char text[64];
    // A count of 0 or less gives 0.0 instead of a division by it.
    std::snprintf(text, sizeof text, "%f", count > 0 ? static_cast<double>(sum) / count : 0.0);
    std::string average = text;
    // Only zeros after a decimal point may go, so text without a point is left whole. 7 over 2 is
    // printed as 3.500000 and becomes "3.5"; 6 over 2 becomes "3.", as the point itself stays.
    if (average.find('.') != std::string::npos)
        while (!average.empty() && average.back() == '0')
            average.pop_back();
    return average;
}

// ---- The actions ----

void RollDice(int sides, int count, int added)
{
    if (!IsLocalPlayerListed())
        return;
    std::string line = LocalName() + " rolls " + std::to_string(count) + " " + std::to_string(sides) +
                       (count == 1 ? "-sided die. The result: " : "-sided dice. The results: ");
    // One die with 3 added shows "(+3) " and several show "(+3 to each) ". A negative amount
    // brings its own minus sign, so only the positive branch writes one.
    const char* closing = count == 1 ? ") " : " to each) ";
    if (added > 0)
        line += "(+" + std::to_string(added) + closing;
    else if (added < 0)
        line += "(" + std::to_string(added) + closing;
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        // The amount is added to each die in 64 bits, so large values cannot overflow. A throw of
        // 14 with 3 added is listed as 17, and the sum and average include the 3 as well.
        const int64_t value = Draw(1, sides) + added;
        line += std::to_string(value) + ",";
        sum += value;
    }
    CloseResultLine(line, ".");
    // The sum is appended after the line was closed, so the length limit cannot cut it off. A
    // single die has no sum, as it would repeat the result.
    if (count > 1)
        AppendSumAndAverage(line, sum, count);
    AnnounceResult(line, GENERICGAMEROLLDIE, kDieSound);
}

void FlipCoins(int count)
{
    if (!IsLocalPlayerListed())
        return;
    std::string line = LocalName() + " flips " + std::to_string(count) +
                       (count == 1 ? " coin. The result: " : " coins. The results: ");
    for (int i = 0; i < count; ++i)
        line += RandomInRange(0, 1) == 1 ? "TAILS," : "HEADS,";
    CloseResultLine(line, ".");
    AnnounceResult(line, GENERICGAMEFLIPCOIN, kCoinSound);
}

void GenerateRandomNumbers(int low, int high, int count)
{
    if (!IsLocalPlayerListed())
        return;
    std::string line = LocalName() + " randomly generates " + std::to_string(count) + " number" +
                       (count > 1 ? "s" : "") + " (between " + std::to_string(low) + " and " + std::to_string(high) +
                       "). The result: ";
    int64_t sum = 0;
    for (int i = 0; i < count; ++i) {
        // The draw relies on low being no greater than high, or it would give low each time;
        // LogCommandRandom swaps the bounds beforehand.
        const int64_t value = Draw(low, high);
        line += std::to_string(value) + ",";
        sum += value;
    }
    CloseResultLine(line, ". ");
    if (count > 1)
        AppendSumAndAverage(line, sum, count);
    AnnounceLogLine(line);
}

void ChooseRandomPlayer()
{
    const PlayerRecordClass& players = gState->GetGame().GetPlayerList();
    // With an empty list the range below would run from 0 to -1.
    if (players.GetNumEntries() == 0)
        return;
    const PlayerClass* chosen = players.GetEntry(RandomInRange(0, players.GetNumEntries() - 1));
    if (!IsLocalPlayerListed() || chosen == nullptr)
        return;
    AnnounceLogLine(LocalName() + " randomly chooses a player: " + chosen->GetName());
}

void RollDieFunction(int sides)
{
    // The player must both be listed and have the right to change the game before a value is
    // drawn.
    if (!IsLocalPlayerListed() || !YouMayChangeGame())
        return;
    AnnounceResult(LocalName() + " rolls a " + std::to_string(sides) +
                       "-sided die... result: " + std::to_string(Draw(1, sides)),
                   GENERICGAMEROLLDIE, kDieSound);
}

void RollDieOfSidesFunction(int sides)
{
    RollDieFunction(sides);
}

void FlipCoinFunction()
{
    if (!IsLocalPlayerListed() || !YouMayChangeGame())
        return;
    AnnounceResult(LocalName() + " flips a coin... result: " + (RandomInRange(0, 1) == 1 ? "HEADS" : "TAILS"),
                   GENERICGAMEFLIPCOIN, kCoinSound);
}

// ---- The commands ----

void LogCommandRoll(const char* command)
{
    std::string_view rest = command != nullptr ? command : "";
    // The command word "/roll" is dropped by length and not compared. The min keeps a shorter text
    // from being cut past its end.
    rest.remove_prefix(std::min<size_t>(5, rest.size()));
    rest = SkipBlanks(rest);
    int sides = 6;
    if (!rest.empty() && (rest.front() == 'd' || rest.front() == 'D')) {
        rest.remove_prefix(1);
        size_t end = rest.find('+');
        // The side count ends at the first "+", else the first "-", or at a blank if that comes
        // earlier. A search that finds nothing gives npos, the largest size_t, so min ignores it,
        // and substr then takes the whole rest.
        if (end == std::string_view::npos)
            end = rest.find('-');
        end = std::min(end, rest.find(' '));
        const std::string_view sideText = rest.substr(0, end);
        if (!IsInteger(sideText)) {
            WriteRollSyntaxError();
            return;
        }
        sides = IntegerValue(sideText);
        rest.remove_prefix(sideText.size());
    }
    std::string_view countText = rest;
    // What follows the last blank is the count and what precedes it the amount. "/rolld20+3 7" has
    // "+3 7" left here, which splits into "+3" and "7": seven 20-sided dice with 3 added to each.
    const size_t blank = rest.rfind(' ');
    if (blank != std::string_view::npos) {
        countText = rest.substr(blank + 1);
        rest = rest.substr(0, blank);
    } else {
        // Without a blank the text is a count on its own, as in "/roll4", and the amount is
        // emptied so that the digits are not read twice.
        rest = rest.substr(0, 0);
        // A lone "+A" or "-A" is the amount, not a count.
        if (!countText.empty() && (countText.front() == '+' || countText.front() == '-')) {
            rest = countText;
            countText = {};
        }
    }
    int count = 1;
    if (!countText.empty() && countText.front() != '+' && countText.front() != '-') {
        if (!IsInteger(countText)) {
            WriteRollSyntaxError();
            return;
        }
        count = IntegerValue(countText);
    }
    rest = SkipBlanks(rest);
    int added = 0;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        const std::string_view amount = rest.substr(1);
        if (!IsInteger(amount)) {
            WriteRollSyntaxError();
            return;
        }
        // The sign was split off to check the digits, so it is put back here: "-1" gives -1.
        added = rest.front() == '-' ? -IntegerValue(amount) : IntegerValue(amount);
    }
    // IntegerValue holds huge counts at INT_MAX instead of wrapping, so they still exceed the
    // limit and are refused before RollDice loops.
    if (count > kMaxDrawsAtOnce) {
        WriteLimitError("Roll");
        return;
    }
    RollDice(sides, count, added);
}

void LogCommandR(const char* command)
{
    // "/r" is replaced by "/roll", so "/rd20-1 5" becomes "/rolld20-1 5" and one parser serves
    // both forms.
    const std::string text = command != nullptr && std::strlen(command) >= 2 ? command + 2 : "";
    LogCommandRoll(("/roll" + text).c_str());
}

void LogCommandFlip(const char* command)
{
    std::string_view rest = command != nullptr ? command : "";
    rest.remove_prefix(std::min<size_t>(5, rest.size()));
    rest = SkipBlanks(rest);
    // Text that is not an integer flips one coin; there is no syntax error for this command.
    const int count = IsInteger(rest) ? IntegerValue(rest) : 1;
    if (count > kMaxDrawsAtOnce) {
        WriteLimitError("Flip");
        return;
    }
    FlipCoins(count);
}

void LogCommandRandom(const char* command)
{
    std::string_view rest = command != nullptr ? command : "";
    rest.remove_prefix(std::min<size_t>(7, rest.size()));
    rest = SkipBlanks(rest);
    while (!rest.empty() && rest.front() == '(')
        rest.remove_prefix(1);
    const size_t comma = rest.find(',');
    if (comma == std::string_view::npos) {
        WriteRandomSyntaxError();
        return;
    }
    int low = StringToInt(std::string(rest.substr(0, comma)));
    const std::string_view afterComma = rest.substr(comma + 1);
    // A closing bracket ends the upper bound, or a blank when there is none. "/random(1,20) 5"
    // leaves "20) 5" after the comma, which gives high 20 and count 5; "/random 1,20 5" gives the
    // same by its blank.
    size_t end = afterComma.find(')');
    if (end == std::string_view::npos)
        end = afterComma.find(' ');
    std::string_view highText = afterComma;
    std::string_view countText;
    bool hasCount = false;
    if (end != std::string_view::npos) {
        highText = afterComma.substr(0, end);
        countText = SkipBlanks(afterComma.substr(end + 1));
        hasCount = true;
    }
    // A count is checked only if something ended the upper bound; "/random 1,20" has no such mark
    // and draws one number.
    if (!IsInteger(highText) || (hasCount && !IsInteger(countText))) {
        WriteRandomSyntaxError();
        return;
    }
    int high = IntegerValue(highText);
    const int count = hasCount ? IntegerValue(countText) : 1;
    if (high < low)
        std::swap(low, high);
    if (count > kMaxDrawsAtOnce) {
        WriteLimitError("Random");
        return;
    }
    GenerateRandomNumbers(low, high, count);
}

void LogCommandRand(const char* command)
{
    // "/rand" is replaced by "/random" in the same way, so "/rand 1,6" is read as "/random 1,6". A
    // null or shorter text leaves the bare command, which has no comma and gets the syntax error.
    const std::string text = command != nullptr && std::strlen(command) >= 5 ? command + 5 : "";
    LogCommandRandom(("/random" + text).c_str());
}
