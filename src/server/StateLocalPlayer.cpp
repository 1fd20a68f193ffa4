// The state object's local player entry, made from the local lobby entry and the plug-in's player
// statistics.
#include "server/StateLocalPlayer.h"

#include "core/State.h"
#include "net/PlayerEntry.h"
#include "plugin/Plugin.h"
#include "server/Client.h"

#include <algorithm>

// Takes the whole local player record first and then overwrites parts of it, so the copy must stay
// ahead of the setters or it would undo them. The plug-in pointer is dereferenced at once, so a
// plug-in has to be loaded before the call.
void CopyLocalPlayerEntry(StateClass& state, PlayerClass& entry)
{
    entry.CopyFrom(state.GetLocalPlayer());
    const ClientClass& client = state.GetLocalClient();
    const PluginClass& plugin = *state.GetPlugin();
    entry.SetName(client.GetName());
    entry.SetAvatarName(client.GetAvatar());
    entry.SetPluginName(client.GetPluginName());
    entry.SetVersion(client.GetVersion());
    entry.SetWanIp(client.GetWanIp());
    entry.SetLanIp(client.GetLanIp());
    entry.SetId(client.GetId());
    entry.SetAccountType(client.GetAccountType());
    entry.SetColor(client.GetColor());
    // Bounded by the entry's own limit too; statistics past the smaller count keep their copied
    // values.
    const int numStats = std::min(plugin.GetNumPlayerStats(), PlayerClass::kMaxStats);
    for (int stat = 0; stat < numStats; ++stat)
        entry.SetStat(stat, plugin.GetPlayerStatInitialValue(stat));
}
