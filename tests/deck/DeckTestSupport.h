// A game model with a small plug-in whose card names need escaping, three deck zones (one with
// "&" in its name, one loading to a shared zone) and a transport that keeps what the game sends.
#pragma once

#include "game/GameTestSupport.h"

#include "deck/Deck.h"
#include "game/SharedDeck.h"
#include "net/BitStream.h"
#include "net/PeerPacket.h"
#include "net/ProgramMessage.h"
#include "plugin/Plugin.h"
#include "support/CardRows.h"
#include "ui/widgets/MessageBox.h"

#include <string>
#include <vector>

// Keeps every message a client game sends toward its host.
class RecordingTransport : public GameTransportClass
{
public:
    struct Sent
    {
        int kind;
        int sender;
        int addressee;
        bool broadcast;
        std::string text;
    };

    bool IsConnected() override { return true; }
    void SendToHost(const BitStream& message) override
    {
        Packet packet;
        packet.data.assign(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
        Sent sent;
        uint32_t length = 0;
        unsigned char kind = 0;
        int value = 0;
        DecodeProgramMessage(&packet, sent.text, length, kind, sent.sender, sent.addressee, value, sent.broadcast);
        sent.kind = kind;
        messages.push_back(sent);
    }
    void SendToPlayer(int, const BitStream&) override {}
    void SendToLobby(const BitStream&) override {}

    std::vector<Sent> messages;
};

class DeckTest : public GameModelTest
{
protected:
    DeckTest()
    {
        // A plug-in of its own: its database is sorted once, with every card in it.
        ReplacePlugin(*gState, new PluginClass());
        PluginClass& plugin = Plugin();
        plugin.SetName("Heathland");
        SetUpCardRows(plugin, {"Ash\tA\ta", "Birch\tA\tb", "Cedar\tA\tc", "Dogwood\tA\td", "Elm\tA\te", "Ash\tB\tash_b",
                               "Birch & Co\tA\tbirch", "Cedar <Old>\tA\tcedar", "Fir \"Tall\"\tA\tfir",
                               "Gorse's\tA\tgorse", "Heath\tA\theath"});
        // Hand hidden, Library seen by its owner, Field by everybody.
        plugin.SetNumGameZones(3);
        plugin.SetGameZoneName(0, "Hand");
        plugin.SetGameZoneName(1, "Library");
        plugin.SetGameZoneName(2, "Field");
        plugin.SetGameZoneVisibleToOwner(1, true);
        plugin.SetGameZoneVisibleToOwner(2, true);
        plugin.SetGameZoneVisibleToOthers(2, true);
        plugin.SetNumSharedZones(1);
        plugin.SetSharedZoneName(0, "Market");
        plugin.SetNumPlayerStats(2);
        plugin.SetPlayerStatInitialValue(0, 20);
        plugin.SetNumDeckZones(3);
        plugin.SetDeckZoneName(0, "Main");
        plugin.SetDeckZoneName(1, "Side & Co");
        plugin.SetDeckZoneName(2, "Market");
        plugin.SetDeckZoneLoadTarget(0, 1, false);
        plugin.SetDeckZoneShuffledOnLoad(0, false);
        plugin.SetDeckZoneLoadTarget(1, 2, false);
        plugin.SetDeckZoneShuffledOnLoad(1, false);
        plugin.SetDeckZoneLoadTarget(2, 0, true);
        plugin.SetDeckZoneShuffledOnLoad(2, false);
    }

    DeckClass& Deck() { return gState->GetDeck(); }

    // Appends count copies of (name, set) to deck zone of deck.
    static void Add(DeckClass& deck, int zone, const char* name, const char* set, int count = 1)
    {
        deck.MatchSuperZonesToPlugin();
        DeckCardClass card;
        card.SetNameAndSet(name, set, "");
        for (int i = 0; i < count; ++i)
            deck.SuperZoneAt(zone).AddCard(card);
    }

    // The cards of a deck zone as "name/set" texts.
    static std::vector<std::string> Cards(const DeckClass& deck, int zone)
    {
        std::vector<std::string> cards;
        const DeckSuperZoneClass& cardsOf = deck.SuperZoneAt(zone);
        for (int i = 0; i < cardsOf.GetNumEntries(); ++i)
            cards.push_back(std::string(cardsOf.CardAt(i).GetName()) + "/" + cardsOf.CardAt(i).GetSet());
        return cards;
    }
};

// Two players in an online game whose messages are recorded, with the plug-in's shared zones, for
// the tests that load decks into the game.
class OnlineDeckTest : public DeckTest
{
protected:
    OnlineDeckTest()
    {
        AddPlayers(Game(), {1, 2});
        Game().SetTransport(&transport);
        Game().SetIsOffline(false);
        Game().GetSharedDecks().CreateFromPlugin();
        Add(Deck(), 0, "Ash", "A");
        Add(Deck(), 0, "Birch & Co", "A");
    }
    ~OnlineDeckTest() override
    {
        Game().SetTransport(nullptr);
        HideMessageBox();
    }

    RecordingTransport transport;
};
