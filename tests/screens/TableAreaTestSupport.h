// A game window's table area on its own: the table with its tool row under the root, the zone
// viewer under the table and the right area's zones page, over a two-player game whose plug-in
// has three game zones and two shared zones.
#pragma once

#include "core/State.h"
#include "screens/StateWidgets.h"
#include "game/Game.h"
#include "game/SharedDeck.h"
#include "plugin/Plugin.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/tableview/TableArea.h"
#include "ui/widgets/Viewport.h"

#include "support/TestFolder.h"
#include "support/TestState.h"
#include "support/TwoPlayers.h"

#include <gtest/gtest.h>

class TableAreaTest : public WorkFolderTest
{
protected:
    static constexpr int kCentreHeight = 400;

    TableAreaTest()
    {
        PluginClass& plugin = *gState->GetPlugin();
        plugin.SetNumGameZones(3);
        plugin.SetGameZoneName(0, "Hand");
        plugin.SetGameZoneName(1, "Library");
        plugin.SetGameZoneName(2, "Field");
        plugin.SetNumSharedZones(2);
        plugin.SetSharedZoneName(0, "Market");
        plugin.SetSharedZoneName(1, "Pool");
        plugin.SetSharedZoneVisible(1, true);
        GameClass& game = gState->GetGame();
        AddAnnAndBob(game);
        for (int id : {1, 2})
            game.GetAllDecks().AddCompleteDeck(id);
        game.SetNumSeats(2);
        game.SitPlayerInSeat(1, 0);
        game.SitPlayerInSeat(2, 1);
        game.GetSharedDecks().CreateFromPlugin();
        gState->SetZoneListOwnerId(1);
        gState->SetZoneListSelectedOwnerId(1);
    }

    // The three builders on their own viewports under one root.
    void Build()
    {
        auto* root = new ViewportClass();
        root->Setup(nullptr, 0, 0, 800, 600);
        GetWidgets().mainWindow = root;
        centre = AddViewport(root, 0, 200, 600, kCentreHeight);
        BuildTableToolButtons(centre);
        zonePane = AddViewport(root, 0, 0, 600, 200);
        BuildZoneViewerBelowTable(zonePane);
        zonesPage = AddViewport(root, 600, 0, 200, 600);
        BuildRightAreaZoneViewer(zonesPage);
        // As the window set does once its builders are done.
        RefreshPlayerSelectors();
    }

    TableAreaWidgets& Area() { return GetWidgets().tableArea; }

    TestState state;
    ViewportClass* centre = nullptr;
    ViewportClass* zonePane = nullptr;
    ViewportClass* zonesPage = nullptr;

private:
    static ViewportClass* AddViewport(ViewportClass* root, int x, int y, int width, int height)
    {
        auto* view = new ViewportClass();
        view->Setup(root, x, y, width, height);
        root->AddChild(view);
        return view;
    }
};
