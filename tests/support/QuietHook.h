// A hook's stand-in for the tests of a library whose code calls up to something the test does not
// check (a refresher of a panel above it): it does nothing and returns a value-initialised result.
//     gGameHooks.IsLobbyConnected = QuietHook;
#pragma once

template <typename Result, typename... Arguments>
Result QuietHook(Arguments...)
{
    return Result();
}
