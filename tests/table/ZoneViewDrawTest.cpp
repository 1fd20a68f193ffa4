// Zone strips drawn into a real window through the program's own view set-up: a zone the player
// may not see shows card backs, one he may see shows the faces; cards overlap with a smaller
// spacing and the pointer finds the card drawn on top.
#include "ZoneViewTestSupport.h"

#include "plugin/Plugin.h"
#include "table/TableDispatch.h"
#include "ui/images/ImageRecord.h"
#include "ui/draw/Skin.h"

#include <SDL/SDL.h>

#include <string>

namespace {

// A picture of width x height in one colour, as a BMP in the working folder.
std::string WritePicture(const std::string& name, int width, int height, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xff, 0xff00, 0xff0000, 0);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, green, blue));
    SDL_SaveBMP(surface, name.c_str());
    SDL_FreeSurface(surface);
    return name;
}

bool IsBack(const Rgb8& pixel)
{
    return IsNear(pixel, 0, 0, 200, 8);
}

bool IsFace(const Rgb8& pixel)
{
    return IsNear(pixel, 0, 180, 0, 8);
}

// Card backs 50 x 70 (blue) and every card's face (green); a bottom slot is then 57 pixels wide
// and a right slot 70 high.
class ZoneViewDrawTest : public ZoneViewFixture<TableDrawTest>
{
protected:
    static constexpr int kBottomSlot = 57;
    static constexpr int kRightSlot = 70;

    void SetUp() override
    {
        ZoneViewFixture<TableDrawTest>::SetUp();
        if (IsSkipped())
            return;
        ImageRecordClass& images = Plugin().GetCardImages();
        const int back = images.FindOrAddImage(WritePicture("back.bmp", 50, 70, 0, 0, 200).c_str());
        const int face = images.FindOrAddImage(WritePicture("face.bmp", 50, 70, 0, 180, 0).c_str());
        ASSERT_GE(back, 0);
        ASSERT_GE(face, 0);
        Plugin().SetCardBackImageSlot(back);
        for (int card = 0; card < Plugin().GetNumEntries(); ++card)
            Plugin().SetCardImageSlot(0, card, face);
    }

    void DrawPanel()
    {
        BeginDrawBatch(kWidth, kHeight);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (ZoneViewportClass* view : {this->bottom, this->right}) {
            // The views draw in the panel's coordinates, as the panel sets them for its children.
            SetDrawViewport(kPanelLeft, 0, kWidth, kHeight);
            view->Draw();
        }
        EndDrawBatch();
        glFinish();
    }
};

TEST_F(ZoneViewDrawTest, AHiddenZoneShowsBacksAndASeenZoneShowsFaces)
{
    gState->SetZoneListSelectedZone(0);
    Fill(1, 2, {11, 12, 13});
    Fill(1, 0, {41, 42});
    ItemClass turned = ModelCard(1, 2, 13);
    turned.SetIsTurnedOver(true);
    Decks().ClearZone(1, 2);
    for (int id : {11, 12})
        Decks().AddCard(1, 2, AllDecksRecordClass::kBottom, Card(id, 1, id % 5));
    Decks().AddCard(1, 2, AllDecksRecordClass::kBottom, turned);
    RefreshBothZoneViewers();
    gState->GetTableSettings().isCardNamesAlwaysDisplayed = true;
    gState->GetTableSettings().cardLabelColor = 5;  // yellow
    DrawPanel();

    struct Case
    {
        const char* what;
        int x, y;
        bool face;
    };
    const Case cases[] = {
        {"first card of the seen zone", kBottomLeft + kBottomSlot / 2, BottomY(), true},
        {"second card of the seen zone", kBottomLeft + kBottomSlot + kBottomSlot / 2, BottomY(), true},
        {"a face-down card of the seen zone", kBottomLeft + 2 * kBottomSlot + kBottomSlot / 2, BottomY(), false},
        {"first card of the hidden zone", RightX(), kRightBottom + kRightHeight - kRightSlot / 2, false},
        {"second card of the hidden zone", RightX(), kRightBottom + kRightHeight - kRightSlot * 3 / 2, false},
    };
    for (const Case& c : cases) {
        const Rgb8 pixel = ReadBackPixel(c.x, c.y);
        EXPECT_TRUE(c.face ? IsFace(pixel) : IsBack(pixel)) << c.what << ": " << pixel;
    }
    EXPECT_EQ(CountBackPixels(kRightLeft, kRightBottom, kRightWidth, kRightHeight, IsFace), 0)
        << "no face anywhere in the hidden zone";
    const auto isName = [](const Rgb8& p) { return IsNear(p, 255, 255, 0, 8); };
    const int top = kBottomBottom + kBottomHeight;
    EXPECT_GT(CountBackPixels(kBottomLeft, top - 16, kBottomSlot, 16, isName), 0) << "a seen card's name along its top";
    EXPECT_EQ(CountBackPixels(kBottomLeft, kBottomBottom, kBottomSlot, kBottomHeight - 16, isName), 0);
    EXPECT_EQ(CountBackPixels(kRightLeft, kRightBottom, kRightWidth, kRightHeight, isName), 0)
        << "no name in the hidden zone";
    EXPECT_FALSE(IsFace(ReadBackPixel(kBottomLeft + 3 * kBottomSlot + 10, BottomY()))) << "nothing after the cards";
}

TEST_F(ZoneViewDrawTest, WithHalfSpacingCardsOverlapAndThePointerFindsTheUpperOne)
{
    gState->SetZoneSpacingBottom(0.5f);
    Fill(1, 2, {11, 12, 13});
    const float step = 0.5f * 50.0f / 70.0f * kBottomHeight;  // half the slot width
    // x inside the view: the overlap of cards 0 and 1, card 0 alone, the overlap of 1 and 2,
    // card 2's uncovered right part, and past the cards.
    const struct
    {
        float x;
        int gameId;
    } cases[] = {{1.2f * step, 12}, {0.5f * step, 11}, {2.5f * step, 13}, {3.5f * step, 13}, {4.5f * step, -1}};
    for (const auto& c : cases) {
        bottom->OnMouseMotion(kBottomLeft + static_cast<int>(c.x), BottomY());
        EXPECT_EQ(bottom->GetHoveredGameId(), c.gameId) << "at " << c.x;
    }
    DrawPanel();
    EXPECT_TRUE(IsFace(ReadBackPixel(kBottomLeft + static_cast<int>(3.5f * step), BottomY())));
    EXPECT_FALSE(IsFace(ReadBackPixel(kBottomLeft + static_cast<int>(4.5f * step), BottomY())));
}

TEST_F(ZoneViewDrawTest, AScrolledStripIsPulledBackWhenCardsGoAndShowsTheDropMarker)
{
    Fill(1, 2, {11, 12, 13, 14, 15, 16, 17});  // 5 whole cards of 57 fit in 300
    bottom->SetScrollPosition(2);
    Decks().ClearZone(1, 2);
    Fill(1, 2, {11, 12, 13, 14, 15, 16});
    DrawPanel();
    EXPECT_EQ(bottom->GetScrollPosition(), 1) << "the card count minus the cards that fit";

    // While cards are carried over the strip the green bar marks where they would land.
    gState->GetSelectedItems().Add(Card(99));
    bottom->OnMouseDrag(BottomX(1), BottomY());
    EXPECT_EQ(bottom->GetZone().GetDropMarker(), 1);
    DrawPanel();
    const int barX = kBottomLeft + kBottomSlot;
    int green = 0;
    for (int dx = -3; dx <= 3; ++dx) {
        const Rgb8 pixel = ReadBackPixel(barX + dx, BottomY());
        green += IsNear(pixel, 0, 255, 0, 10) ? 1 : 0;
    }
    EXPECT_GT(green, 0) << "the bright green bar between the first and the second shown card";
    gState->GetSelectedItems().Clear();
}

TEST_F(ZoneViewDrawTest, APaneLitForAPointedSeatTabHalfShowsAFrameUntilTheNextHoverClearsIt)
{
    SkinClass skin;
    skin.SetDefaultColors();
    gSkin = &skin;
    Fill(1, 2, {11, 12});
    const ColorClass lit = SkinColor(kSkinTab, kSkinMouseOver, kSkinBorder);
    const auto isLit = [&](const Rgb8& p) { return IsNearF(p, lit.GetRed(), lit.GetGreen(), lit.GetBlue(), 6); };
    // The frame runs over the first card's left edge and along the empty end of the strip.
    const auto litPixels = [&](int left, int bottomEdge, int width, int height) {
        return CountBackPixels(left, bottomEdge, 3, height, isLit) + CountBackPixels(left, bottomEdge, width, 3, isLit);
    };
    bottom->SetIsHoverHighlighted(true);
    DrawPanel();
    EXPECT_GT(litPixels(kBottomLeft, kBottomBottom, kBottomWidth, kBottomHeight), kBottomHeight * 2);
    EXPECT_EQ(litPixels(kRightLeft, kRightBottom, kRightWidth, kRightHeight), 0) << "the other pane stays";

    ClearZoneViewHoverHighlights();
    DrawPanel();
    EXPECT_EQ(litPixels(kBottomLeft, kBottomBottom, kBottomWidth, kBottomHeight), 0);
    gSkin = nullptr;
}

}  // namespace
