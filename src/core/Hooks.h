// Hook tables: how a lower library reaches a higher one without naming it. A library that must
// call up (refresh the panels after a move, play a sound, write a log line) owns a struct of plain
// function pointers, its import table; the program's wiring (app/) installs the real functions at
// start-up and tests install fakes. Each member starts as MissingHook, which aborts with the
// hook's name: a hook that was never installed fails loudly, it never does nothing.
//
//     struct TableHooks
//     {
//         void (*RefreshSeats)() = MissingHook<"RefreshSeats">;
//         int (*CountCards)(int owner) = MissingHook<"CountCards">;
//     };
//     extern TableHooks gTableHooks;
//     ...
//     gTableHooks.RefreshSeats();
#pragma once

#include <algorithm>
#include <cstddef>

// A hook's name as a template argument.
template <size_t N>
struct HookName
{
    constexpr HookName(const char (&text)[N]) { std::copy_n(text, N, name); }
    char name[N];
};

// Writes "hook <name> was never installed" to standard error and aborts.
[[noreturn]] void AbortMissingHook(const char* name);

// Records standIn, the stand-in of the hook called name; returns true.
bool RecordMissingHook(void (*standIn)(), const char* name);
// The name of the hook whose stand-in is standIn; null for any other function.
const char* FindMissingHookName(void (*standIn)());

// The stand-in every hook starts as; its signature is taken from the member it initialises.
template <HookName Name, typename Result, typename... Arguments>
[[noreturn]] Result MissingHook(Arguments...);

// Every stand-in that a hook table starts with is recorded before main runs (its definition reads
// this), so that the start-up check (core/HookCheck.h) names a hook that was left out.
template <HookName Name, typename Result, typename... Arguments>
inline const bool kMissingHookRecorded =
    RecordMissingHook(reinterpret_cast<void (*)()>(&MissingHook<Name, Result, Arguments...>), Name.name);

template <HookName Name, typename Result, typename... Arguments>
[[noreturn]] Result MissingHook(Arguments...)
{
    static_cast<void>(kMissingHookRecorded<Name, Result, Arguments...>);
    AbortMissingHook(Name.name);
}
