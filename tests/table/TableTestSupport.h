// The table view in a game of two seated players (the local player 1 at seat 0, player 2 at
// seat 1) whose messages go to a fake transport, for the table's tests. The drawing tests open a
// window and set OpenGL up through the program's own start-up view.
#pragma once

#include "game/GameTestSupport.h"
#include "ui/DrawTestWindow.h"

#include "net/ProgramMessage.h"
#include "table/TableView.h"
#include "ui/draw/DrawBatch.h"
#include "ui/draw/Frame.h"

#include "support/TestWidgets.h"

#include <SDL/SDL.h>

#include <string>
#include <vector>

// Keeps every game message the local game sends, decoded.
class SentMessages : public GameTransportClass
{
public:
    struct Sent
    {
        int kind;
        std::string text;
    };

    bool IsConnected() override { return true; }
    void SendToHost(const BitStream& message) override { Keep(message); }
    void SendToPlayer(int, const BitStream& message) override { Keep(message); }
    void SendToLobby(const BitStream& message) override { Keep(message); }

    // The messages of kind, in order.
    std::vector<std::string> OfKind(int kind) const
    {
        std::vector<std::string> texts;
        for (const Sent& sent : all)
            if (sent.kind == kind)
                texts.push_back(sent.text);
        return texts;
    }

    // The messages of kind as the receiving side reads them, without the NUL that ends a text on
    // the wire; a text the decoder refuses fails the test. With encode, each text must be its
    // payload's encoding: no line past what the decoder reads.
    template <typename Payload>
    std::vector<Payload> Decoded(int kind, const char* (*decode)(const std::string&, Payload&),
                                 std::string (*encode)(const Payload&) = nullptr) const
    {
        std::vector<Payload> payloads;
        for (std::string text : OfKind(kind)) {
            if (!text.empty() && text.back() == '\0')
                text.pop_back();
            Payload payload;
            const char* reason = decode(text, payload);
            EXPECT_EQ(reason, nullptr) << reason;
            if (encode != nullptr) {
                EXPECT_EQ(encode(payload), text) << "a line past the payload";
            }
            payloads.push_back(payload);
        }
        return payloads;
    }

    std::vector<Sent> all;

private:
    void Keep(const BitStream& message)
    {
        Packet packet;
        packet.data.assign(message.GetData(), message.GetData() + message.GetNumberOfBytesUsed());
        std::string text;
        uint32_t length = 0;
        unsigned char subType = 0;
        int sender = 0, addressee = 0, value = 0;
        bool broadcast = false;
        DecodeProgramMessage(&packet, text, length, subType, sender, addressee, value, broadcast);
        all.push_back({GameKindFromWire(subType), text});
    }
};

// Lines of a payload.
inline std::vector<std::string> PayloadLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class TableTest : public GameModelTest
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    TableTest()
    {
        AddPlayers(Game(), {1, 2});
        Game().SetNumSeats(2);
        Game().SitPlayerInSeat(1, 0);
        Game().SitPlayerInSeat(2, 1);
        Game().SetTransport(&sent);
        Game().SetIsOffline(false);
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gState->GetTableSettings().angle = 0.0f;
        view.Setup(0, 0, kWidth, kHeight);
        gWidgetSlots(gState).tableView = &view;
    }
    ~TableTest() override
    {
        gWidgetSlots(gState).tableView = nullptr;
        Game().SetTransport(nullptr);
    }

    ItemRecordClass& Cards() { return view.GetCards(); }

    // A card on the table at (x, y), its size the table's card size, filled with red while it has
    // no image.
    ItemClass TableCard(int gameId, float x, float y, int owner = 1)
    {
        ItemClass card = Card(gameId, owner);
        ColorClass red;
        red.SetRGB(1.0f, 0.0f, 0.0f);
        card.SetColour(red);
        card.SetX(x);
        card.SetY(y);
        card.SetIsOnTable(true);
        card.SetWidthOnTable(view.GetCardWidthUnits());
        card.SetHeightOnTable(view.GetCardHeightUnits());
        return card;
    }
    // Puts cards on the table as they are, in order.
    void Lay(std::initializer_list<ItemClass> cards)
    {
        for (const ItemClass& card : cards)
            Cards().Add(card);
        Cards().RenumberIds();
    }
    void Select(std::initializer_list<int> gameIds)
    {
        for (int id : gameIds)
            Cards().At(view.FindItemByGameId(id)).SetIsSelected(true);
    }
    const ItemClass& OnTable(int gameId) { return Cards().At(view.FindItemByGameId(gameId)); }

    static SDL_MouseButtonEvent Button(int button, bool press)
    {
        SDL_MouseButtonEvent event = {};
        event.type = press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button = static_cast<Uint8>(button);
        event.state = press ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    static SDL_KeyboardEvent Key(SDLKey key)
    {
        SDL_KeyboardEvent event = {};
        event.type = SDL_KEYDOWN;
        event.keysym.sym = key;
        return event;
    }
    // The window pixel of table point (x, y) on a flat table with pan 0.
    int PixelX(float x) const { return static_cast<int>((1.0f + view.GetZoomFactor() * x) * kWidth / 2.0f); }
    int PixelY(float y) const { return static_cast<int>((1.0f + view.GetZoomFactor() * y) * kHeight / 2.0f); }
    void Click(int x, int y, int button = SDL_BUTTON_LEFT)
    {
        view.OnMouseButton(Button(button, true), x, y);
        view.OnMouseButton(Button(button, false), x, y);
    }

    SentMessages sent;
    TableViewportClass view;
};

// The same with a window: OpenGL is set up as start-up sets it (InitOpenGLView, then the pixel
// projection of the window's layout pass).
class TableDrawTest : public TableTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        InstallPixelProjection(kWidth, kHeight);
        view.SetIsMouseOver(true);
    }
    void TearDown() override { CloseDrawTestWindow(); }

    // A frame of the table into the back buffer, gathered into the frame's batch as the frame
    // gathers the widgets it draws.
    void DrawFrameOfTable()
    {
        DrawFrameOnBlack(kWidth, kHeight, [this] { view.Draw(); });
    }
};
