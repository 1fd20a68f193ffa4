// The legacy program's zone menus: four of them, two per zone viewer (over its zone and over a
// card of it), with "Shuffle", "Discard X at Random", "Reveal to Owner" and "Reveal to Others",
// and "Reveal to All" in the two opened over the zone. Its viewers store no menu context, so each
// menu's entries act on the zone that its own viewer shows.
#include "legacy/LegacyZoneMenus.h"

#include "core/LogWriters.h"
#include "core/State.h"
#include "game/Game.h"
#include "game/GameShortcuts.h"
#include "table/PopupMenus.h"
#include "table/ZoneMenus.h"
#include "table/ZoneView.h"
#include "ui/menus/MenuPopRecord.h"

#include <algorithm>
#include <string>

namespace {

constexpr int kDiscardZone = 2;
constexpr int kBottomViewer = 1;
constexpr int kRightViewer = 2;
// Menu kinds of the viewers' zone menus; each viewer's card menu is the next kind.
constexpr int kBottomZoneMenu = 3;
constexpr int kRightZoneMenu = 5;

// The zone the viewer shows becomes the clicked zone (none without a viewer).
void TakeViewerZone(int viewer)
{
    const ZoneViewportClass* shown = viewer == kBottomViewer ? GetZoneViewer() : GetRightZoneViewer();
    gState->SetClickedZoneOwner(shown != nullptr ? shown->GetMoveOwnerCode() : -1);
    gState->SetClickedZoneIndex(shown != nullptr ? shown->GetZoneIndex() : -1);
}

template <int Viewer, MenuPopCallback Action>
void OnViewer(int value)
{
    TakeViewerZone(Viewer);
    Action(value);
}

template <bool ToOwner, bool ToOthers, bool Top>
void Reveal(int count)
{
    if (ToOwner && ToOthers)
        RevealClickedZone(Top, count);
    else if (ToOwner)
        RevealClickedZoneToOwner(Top, count);
    else
        RevealClickedZoneToOthers(Top, count);
}

// Spellings of one menu's entries.
struct Labels
{
    const char* discard;
    const char* all;
    const char* owner;
    const char* others;
};

constexpr Labels kLabels = {"Discard X at Random", "Reveal to All", "Reveal to Owner", "Reveal to Others"};
constexpr Labels kLowerCaseLabels = {"Discard X at random", "Reveal to all", "Reveal to owner", "Reveal to others"};

// The viewer's two menus, kinds zoneKind (with "Reveal to All") and cardKind.
template <int Viewer>
void BuildViewerMenus(int zoneKind, int cardKind, const Labels& zoneLabels)
{
    const int discard = BuildDiscardCountMenu(&OnViewer<Viewer, &DiscardAtRandomFromMenu>);
    const int all =
        BuildAudienceMenu(&OnViewer<Viewer, &SetClickedZoneVisibilityForAll>,
                          &OnViewer<Viewer, &Reveal<true, true, true>>, &OnViewer<Viewer, &Reveal<true, true, false>>);
    const int owner = BuildAudienceMenu(&OnViewer<Viewer, &SetClickedZoneVisibilityForOwner>,
                                        &OnViewer<Viewer, &Reveal<true, false, true>>,
                                        &OnViewer<Viewer, &Reveal<true, false, false>>);
    const int others = BuildAudienceMenu(&OnViewer<Viewer, &SetClickedZoneVisibilityForOthers>,
                                         &OnViewer<Viewer, &Reveal<false, true, true>>,
                                         &OnViewer<Viewer, &Reveal<false, true, false>>);
    for (const int kind : {zoneKind, cardKind}) {
        const Labels& labels = kind == zoneKind ? zoneLabels : kLabels;
        const int menu = CreatePopupMenu(&OnViewer<Viewer, &ShuffleClickedZoneFromMenu>);
        AddPopupMenuEntry("Shuffle", 0);
        AddPopupSubmenuEntry(labels.discard, discard);
        if (kind == zoneKind)
            AddPopupSubmenuEntry(labels.all, all);
        AddPopupSubmenuEntry(labels.owner, owner);
        AddPopupSubmenuEntry(labels.others, others);
        SetPopupMenuForKind(kind, menu);
    }
}

}  // namespace

void BuildLegacyZoneMenus()
{
    BuildViewerMenus<kBottomViewer>(kBottomZoneMenu, kBottomZoneMenu + 1, kLabels);
    BuildViewerMenus<kRightViewer>(kRightZoneMenu, kRightZoneMenu + 1, kLowerCaseLabels);
}

void OpenLegacyZoneViewerMenu(bool horizontal, bool onCard)
{
    OpenPopupMenuAtMouse((horizontal ? kBottomZoneMenu : kRightZoneMenu) + (onCard ? 1 : 0));
}

void DiscardAtRandomOneByOne(int owner, int zone, int count)
{
    const ItemClass* source = Game().FindNamedZone(owner, zone);
    const int n = std::min(count, source != nullptr ? source->GetNumEntries() : 0);
    if (n <= 0)
        return;
    WriteGameLogString(std::string(Game().GetPlayerList().GetNameById(YourId())) + " randomly discards " +
                       std::to_string(n) + (n == 1 ? " card." : " cards."));
    for (int i = 0; i < n; ++i)
        MoveCardsToYourZone(owner, zone, ChooseCards(*source, kMoveFromRandom, 1), true, kDiscardZone, 1);
}
