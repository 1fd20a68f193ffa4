// Viewed zones: the registry of the zone copies that views hold.
#include "game/ViewedZones.h"

#include "game/Item.h"

#include <algorithm>
#include <vector>

namespace {

// Never destroyed: a view may leave after the program's statics are gone.
std::vector<const ItemClass*>& ViewedZones()
{
    static auto* zones = new std::vector<const ItemClass*>();
    return *zones;
}

}  // namespace

void RegisterViewedZone(const ItemClass& zone)
{
    std::vector<const ItemClass*>& zones = ViewedZones();
    if (std::find(zones.begin(), zones.end(), &zone) == zones.end())
        zones.push_back(&zone);
}

void UnregisterViewedZone(const ItemClass& zone)
{
    std::erase(ViewedZones(), &zone);
}

bool IsCardGameIdInViewedZones(int gameId)
{
    return std::any_of(ViewedZones().begin(), ViewedZones().end(),
                       [gameId](const ItemClass* zone) { return zone->FindChildByGameId(gameId) >= 0; });
}

void AddViewedZoneGameIds(std::vector<int>& ids)
{
    for (const ItemClass* zone : ViewedZones())
        ids.insert(ids.end(), zone->GetChildGameIds().begin(), zone->GetChildGameIds().end());
}
