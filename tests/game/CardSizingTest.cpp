// A card's size on the table: the rule both seats apply to a card put on the table. The images
// are real files, which load only with an OpenGL window.
#include "game/CardSizing.h"

#include "GameTestSupport.h"
#include "ui/DrawTestWindow.h"
#include "ui/images/ImageRecord.h"

#include <gtest/gtest.h>

namespace {

class CardSizingTest : public GameModelTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(64, 64)) << SDL_GetError();
        AddPlayers(Game(), {1, 2});
        // The back is 50 x 70 and the reference back 40 x 35; Ash's face is 75 x 140, larger than
        // the back and in proportions of its own; Birch's image is not loaded.
        Plugin().SetCardBackImageSlot(LoadedSlot("back.bmp", 50, 70));
        // Counter slot 0 holds the reference back, whose size stands in for a face that has no
        // loaded image.
        Plugin().SetCounterImageSlot(0, LoadedSlot("reference.bmp", 40, 35));
        Plugin().SetCardImageSlot(0, Index("Ash"), LoadedSlot("ash.bmp", 75, 140));
        Plugin().SetCardImageSlot(0, Index("Birch"), LoadedSlot("birch.bmp", 50, 70));
        // Birch keeps its slot but has no loaded image, a different case from Cedar, which is
        // given no slot here.
        Plugin().GetCardImages().GetImage(Plugin().GetCardImageSlot(0, Index("Birch")))->Unload();
        gState->SetScaleFactor(1.0f);
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so it also runs when no window
    // was opened.
    void TearDown() override
    {
        // The units live outside the fixture; empty ones bring back 0.23 x 0.32, so the 0.3 x 0.4
        // set by one test can't reach the next.
        SetTableCardUnits({});
        Plugin().GetCardImages().ReleaseAndClear();
        CloseDrawTestWindow();
    }

    int LoadedSlot(const char* path, int width, int height)
    {
        WriteBmp(path, width, height, 0, 0, 200);
        const int slot = Plugin().GetCardImages().FindOrAddImage(path);
        // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_GE(slot, 0) << path;
        return slot;
    }

    int Index(const char* name) { return Plugin().FindCardByName(name); }

    ItemClass SizingCard(const char* name, int rotation = 0, bool turnedOver = false)
    {
        ItemClass card = Card(1, 1, Index(name));
        card.SetIsVisibleToYou(true);
        card.SetRotation(rotation);
        card.SetIsTurnedOver(turnedOver);
        return card;
    }
};

TEST_F(CardSizingTest, SizesFollowTheShownImageAgainstTheBackInTheTablesCardUnits)
{
    struct Case
    {
        const char* what;
        const char* name;
        int rotation;
        bool turnedOver;
        float scale;
        float width;
        float height;
    };
    // Without a table view the card units are 0.23 x 0.32.
    const Case cases[] = {
        {"upright, image larger than the back", "Ash", 0, false, 1.0f, 0.23f * 1.5f, 0.32f * 2.0f},
        {"upside down measures as upright", "Ash", 2, false, 1.0f, 0.23f * 1.5f, 0.32f * 2.0f},
        {"sideways: the width measures the image's height", "Ash", 1, false, 1.0f, 0.32f * 2.0f, 0.23f * 1.5f},
        {"sideways the other way", "Ash", 3, false, 1.0f, 0.32f * 2.0f, 0.23f * 1.5f},
        {"face down shows the back", "Ash", 0, true, 1.0f, 0.23f, 0.32f},
        {"image not loaded: the reference back", "Birch", 0, false, 1.0f, 0.23f * 0.8f, 0.32f * 0.5f},
        {"no image named: the reference back", "Cedar", 1, false, 1.0f, 0.32f * 0.5f, 0.23f * 0.8f},
        {"scale factor", "Ash", 0, false, 2.0f, 2.0f * 0.23f * 1.5f, 2.0f * 0.32f * 2.0f},
        {"scale factor past 3 counts as 3", "Ash", 0, true, 5.0f, 3.0f * 0.23f, 3.0f * 0.32f},
        {"scale factor below 0.2 counts as 0.2", "Ash", 0, true, 0.0f, 0.2f * 0.23f, 0.2f * 0.32f},
    };
    for (const Case& c : cases) {
        gState->SetScaleFactor(c.scale);
        ItemClass card = SizingCard(c.name, c.rotation, c.turnedOver);
        PrepareCardForTable(card);
        EXPECT_FLOAT_EQ(card.GetWidthOnTable(), c.width) << c.what;
        EXPECT_FLOAT_EQ(card.GetHeightOnTable(), c.height) << c.what;
        EXPECT_FLOAT_EQ(card.GetElevation(), 0.005f) << c.what;
    }
}

// Face down, the image ratio is 1, so only units and scale count: 0.3 * 0.5 = 0.15 and 0.4 * 0.5 =
// 0.2. PrepareCardForTable stores the size on the card, which is why the first one stays at 0.23.
TEST_F(CardSizingTest, TheTablesCardUnitsAndThePluginsScaleApplyFromWhenTheyChange)
{
    ItemClass before = SizingCard("Ash", 0, true);
    PrepareCardForTable(before);
    SetTableCardUnits({0.3f, 0.4f});
    Plugin().SetGlobalTableItemScale(0.5f);
    ItemClass after = SizingCard("Ash", 0, true);
    PrepareCardForTable(after);
    EXPECT_FLOAT_EQ(before.GetWidthOnTable(), 0.23f) << "a card sized before keeps its size";
    EXPECT_FLOAT_EQ(after.GetWidthOnTable(), 0.15f);
    EXPECT_FLOAT_EQ(after.GetHeightOnTable(), 0.2f);
}

// With a scale factor of 2 the stored 0.1 x 0.2 becomes 0.2 x 0.4. The zone takes this path while
// the reference back is still set; the card takes it once that slot is -1, even though Ash has a
// loaded image.
TEST_F(CardSizingTest, WithoutAReferenceBackOrForAnItemThatIsNoCardTheStoredSizeIsScaled)
{
    gState->SetScaleFactor(2.0f);
    ItemClass zone = Zone();
    zone.SetWidthOnTable(0.1f);
    zone.SetHeightOnTable(0.2f);
    EXPECT_FLOAT_EQ(ComputeWidthOnTable(zone), 0.2f);
    EXPECT_FLOAT_EQ(ComputeHeightOnTable(zone), 0.4f);

    Plugin().SetCounterImageSlot(0, -1);
    ItemClass card = SizingCard("Ash");
    card.SetWidthOnTable(0.1f);
    card.SetHeightOnTable(0.2f);
    EXPECT_FLOAT_EQ(ComputeWidthOnTable(card), 0.2f);
    EXPECT_FLOAT_EQ(ComputeHeightOnTable(card), 0.4f);
    // The two Compute calls left the stored size alone, or this would give 0.4 x 0.8.
    PrepareCardForTable(card);
    EXPECT_FLOAT_EQ(card.GetWidthOnTable(), 0.2f);
    EXPECT_FLOAT_EQ(card.GetHeightOnTable(), 0.4f) << "each axis scales its own stored size once";
}

}  // namespace
