// Start-up files from a plug-in, each hiding a command that a plug-in may not run. Whatever reads
// and runs a plug-in's start-up file must run none of these commands; mayRun is the one line of
// the file that may still run ("" when none).
#pragma once

struct RefusedCommandSpelling
{
    const char* fileText;
    const char* mayRun;
};

inline constexpr RefusedCommandSpelling kRefusedCommandSpellings[] = {
    {"/delete x", ""},
    // lines that end at a lone CR
    {"/roll\r/delete x", "/roll"},
    {"/roll\r\r\n/mkdir z", "/roll"},
    {"say hello\r/download http://x.example/y plugins/a", ""},
    // blanks and controls before the line or after its "/"
    {"  \t/delete x", ""},
    {"\xef\xbb\xbf/delete x", ""},
    {"/ delete y", ""},
    {"/\tmkdir z", ""},
    {"/\x0bmkdir z", ""},
    // case
    {"/DELETE x", ""},
    {"/DownLoad http://x.example/y z", ""},
    {"/SendDeck 1 a.txt", ""},
    // chains, also past the number of splits a typed line gets
    {"/roll;/delete x", ""},
    {"/roll;/ mkdir z", ""},
    {"/flip;/roll;/DL http://x.example/y z", ""},
    {"/roll;/roll;/roll;/roll;/roll;/roll;/roll;/roll;/roll;/roll;/roll;/delete x", ""},
    // words that begin with a refused command
    {"/deletex", ""},
    {"/logfile", ""},
    {"/ruler", ""},
    {"/Screenshots", ""},
    {"/load mygame", ""},
    {"/serverconnect", ""},
    // quitting, in either word, and the watchdog that starts the program anew
    {"/exit", ""},
    {"/Quit", ""},
    {"/roll\n/EXIT", "/roll"},
    {"/dcmonitor", ""},
};
