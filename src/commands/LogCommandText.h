// The text of "/" commands: a command file split into its command lines, a typed line split into
// its chained commands, and the word that picks the command a text runs. The start-up readers,
// the chain runner and the dispatcher all go through these, so a command is found the same way
// wherever it comes from.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The command lines of a start-up command file, in lines. A line ends at LF, CR or CR LF. Blanks,
// tabs, line ends and bytes of 128 or more are removed from the front of each line, and only the
// lines that then begin with "/" are kept, whole: a line is one command, not split at ";/".
void SplitStartUpLogCommands(const std::string& text, std::vector<std::string>& lines);

// The most times a typed line is split at ";/"; what follows the last split runs as one command.
inline constexpr size_t kMaxCommandChainSplits = 10;

// The commands of a chain: the text is cut before each ";/" (the ";" is dropped, so every command
// after the first begins with its "/"), at most maxSplits times; the last command keeps any
// further ";/" inside it.
std::vector<std::string> SplitCommandChain(std::string_view text, size_t maxSplits = kMaxCommandChainSplits);

// The word a command is matched by: from its leading "/" up to the first blank or control byte
// (bytes of 128 or more belong to the word). Empty when the command does not begin with "/" or the
// "/" is followed by a blank, a control byte or nothing; such a command matches no command word.
// The dispatcher compares its command words with this word without regard to case; a prefix word
// takes every word that begins with it.
std::string_view FindCommandWord(std::string_view command);

// What a handler reads after its command word: the command with its first cut characters
// removed (all of them when it is shorter), then the blanks in front. With tabs, tabs in front
// go too.
std::string CommandArgument(std::string_view command, size_t cut, bool tabs = false);

// The long form of a short command: longWord followed by the command less its first shortLength
// characters ("/z150" with "/zoom" gives "/zoom150").
std::string ExpandShortCommand(std::string_view command, size_t shortLength, const char* longWord);

// The value of an integer text (a sign or digit, then digits), held to the int range; fallback
// for any other text.
int IntegerTextValue(const std::string& text, int fallback);
