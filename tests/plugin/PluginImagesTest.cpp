// The plug-in's card images: their file names, the load queue's passes, giving up old images when
// the table is full, refused downloads, the sample plug-in's images and their textures across a
// video mode change.
#include "PluginImagesTestSupport.h"

#include "plugin/PluginQueries.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Follows card images from the card row to the texture. ReadCards takes rows of name, set and
// image name and sorts the cards; QueueCardImageLoad or RequestCardImage then asks for a picture,
// and PumpImageLoadQueue works the queue off one entry per pass. A loaded picture takes a slot in
// the plug-in's image table and its cards point to that slot, with -1 for no image. The fake clock
// moves only when a test advances it, so image ages are exact.
TEST_F(PluginImagesTest, FileNamesAndFoldersOfCardImages)
{
    // The names are already in alphabetical order, so sorting leaves row n at card index n.
    ReadCards({"A\tBase\tgoblin", "B\tBase\tx.png", "C\tBase\tx.TGA", "D\tBase\tx.jpe", "E\t../../..\tevil",
               "F\tBase\t../../../evil"});
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 0), "plugins/Game/sets/setimages/Base/goblin.jpg");
    EXPECT_EQ(plugin().GetCardImageGeneralFolderPath(0, 0), "plugins/Game/sets/setimages/general/goblin.jpg");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 1), "x.png");
    EXPECT_EQ(plugin().GetCardImageFileName(0, 2), "x.TGA");
    // Only a known image extension is kept, in its own case; jpe is not one, so .jpg is added
    // behind it.
    EXPECT_EQ(plugin().GetCardImageFileName(0, 3), "x.jpe.jpg");
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 4), "") << "a set name may not leave the plug-in's folder";
    // Climbing three folders from Base would end in plugins/Game, still inside the plug-in, yet
    // the path is refused: a ".." step is enough, wherever it leads.
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 5), "");
    EXPECT_EQ(plugin().GetCardImageGeneralFolderPath(0, 5), "");
    plugin().SetReuseCardImages(true);
    EXPECT_EQ(plugin().GetCardImageSetFolderPath(0, 0), "plugins/Game/sets/setimages/general/goblin.jpg");
}

TEST_F(PluginImagesTest, OnlyImageNamesLeavingThePluginAreLogged)
{
    // Dots inside a name are harmless, as in "a..b" or "x."; what counts is ".." as a whole step,
    // with either kind of slash, or a colon. "up/../x" is logged although it would lead back to x.
    struct Case
    {
        const char* set;
        const char* image;
        bool logged;
    } cases[] = {
        {"Base", "goblin", false}, {"Base", "a..b", false},  {"Base", "x.", false},        {"Base", ".", false},
        {"Base", "../x", true},    {"Base", "up/../x", true}, {"Base", "..\\..\\x", true}, {"Base", "c:x", true},
        {"..", "goblin", true},    {"Ba:se", "goblin", true},
    };
    int card = 0;
    for (const Case& c : cases) {
        // PluginLog returns the lines of earlier cases too, so each case needs a card name of its
        // own to find just its own line.
        const std::string name = "Card" + std::to_string(card++);
        SCOPED_TRACE(std::string(c.set) + " " + c.image);
        ReadCards({name + "\t" + c.set + "\t" + c.image});
        bool logged = false;
        for (const std::string& line : PluginLog())
            logged = logged || line.find("of the card \"" + name + "\": it leads outside") != std::string::npos;
        EXPECT_EQ(logged, c.logged);
    }
}

TEST_F(PluginImagesTest, ThePumpLoadsOneCardPerPassAndSharesFiles)
{
    folder.WriteFile("plugins/Game/sets/setimages/Base/elf.bmp", MakeBmp(8, 12));
    folder.WriteFile("plugins/Game/sets/setimages/general/orc.bmp", MakeBmp(12, 8));
    ReadCards({"Elf\tBase\telf.bmp", "Orc\tBase\torc.bmp", "Twin\tBase\telf.bmp", "Ghost\tBase\tnone.bmp"});
    // Sorting puts Ghost before Orc, so the row order cannot serve as card index here.
    const int elf = plugin().FindCardByName("Elf");
    const int orc = plugin().FindCardByName("Orc");
    const int twin = plugin().FindCardByName("Twin");
    const int ghost = plugin().FindCardByName("Ghost");
    // Five calls make four entries because Elf comes twice.
    for (int card : {elf, orc, elf, twin, ghost})
        plugin().QueueCardImageLoad(card, false);
    EXPECT_EQ(plugin().GetImageLoadQueue().GetNumEntries(), 4) << "a card is queued once";
    // 999 is put straight into the queue, past QueueCardImageLoad, and stands last, so the passes
    // below go elf, orc, twin, ghost, 999.
    plugin().GetImageLoadQueue().AddOrUpdate({999, true});

    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(elf));
    EXPECT_FALSE(IsLoaded(orc)) << "one card per pass";
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(orc)) << "found in the general folder";
    // The orc picture is 12 x 8 and the elf picture 8 x 12, so just the first is wider than high.
    EXPECT_TRUE(plugin().IsFirstCardImageLandscape(orc));
    EXPECT_FALSE(plugin().IsFirstCardImageLandscape(elf));
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetCardFirstImageSlot(twin), plugin().GetCardFirstImageSlot(elf)) << "one file, one entry";
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetCardFirstImageSlot(ghost), -1);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(plugin().GetImageLoadQueue().GetNumEntries(), 0) << "an index that is no card is dropped";

    plugin().UnloadCardImages(twin);
    EXPECT_EQ(plugin().GetCardFirstImageSlot(elf), -1) << "unloading one card clears every card sharing the file";
    EXPECT_EQ(plugin().GetCardFirstImageSlot(twin), -1);
}

TEST_F(PluginImagesTest, AFullTableGivesUpOnlyImagesNotDrawnForMoreThanTenSeconds)
{
    for (const char* name : {"a", "b", "c"})
        folder.WriteFile(std::string("plugins/Game/sets/setimages/Base/") + name + ".bmp", MakeBmp(4, 4));
    ReadCards({"A\tBase\ta.bmp", "B\tBase\tb.bmp", "C\tBase\tc.bmp"});
    // Two places for three cards, so C can load only if A or B is given up.
    plugin().GetCardImages().SetMaxNumEntries(2);
    plugin().QueueCardImageLoad(0, false);
    plugin().QueueCardImageLoad(1, false);
    plugin().PumpImageLoadQueue();
    // Puts 5 s between the two loads: A is loaded at the start and B 5 s later.
    clock.Advance(5000);
    plugin().PumpImageLoadQueue();
    const int slotOfA = plugin().GetCardFirstImageSlot(0);

    clock.Advance(5000);  // A was loaded 10 s ago: not yet
    plugin().QueueCardImageLoad(2, false);
    plugin().PumpImageLoadQueue();
    // A is exactly 10 s old and B 5 s. The limit is more than 10 s, so neither gives way and C
    // gets no slot.
    EXPECT_EQ(plugin().GetCardFirstImageSlot(2), -1);
    EXPECT_TRUE(IsLoaded(0));

    clock.Advance(6000);
    plugin().TouchCardImage(0);  // drawn now: B, loaded 11 s ago, becomes the oldest
    plugin().QueueCardImageLoad(2, false);
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(2));
    EXPECT_EQ(plugin().GetCardFirstImageSlot(1), -1);
    EXPECT_TRUE(IsLoaded(0));
    // C took the place of B, not of A, and the table still holds two images.
    EXPECT_NE(plugin().GetCardFirstImageSlot(2), slotOfA);
    EXPECT_EQ(plugin().GetCardImages().GetNumEntries(), 2);
}

TEST_F(PluginImagesTest, ASetNameLeadingOutOfThePluginIsNeverDownloaded)
{
    // An image address and a picture to fetch are both set up, so the empty download queue below
    // comes from the refused set name and not from having nothing to download.
    folder.WriteFile("plugins/Game/updatelist.txt", "CardGeneralURLs: " + server.Url("/img/") + "\n");
    server.SetFile("/img/bad.bmp", MakeBmp(4, 4));
    ReadCards({"Bad\t../../..\tbad.bmp"});
    plugin().RequestCardImage(0);
    plugin().PumpImageLoadQueue();
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);
    EXPECT_EQ(plugin().GetCardImageFailures(0, 0), 1);
    EXPECT_EQ(PluginLog().back(),
              "Skipped the image download of Bad: its set or image name is not inside the plugin's folder.");
}

TEST_F(PluginImagesTest, TheSamplePluginsJpegCardsAndUsedCounterImagesLoad)
{
    folder.CopyFixture("plugins/Quillmoor");
    plugin().Load("Quillmoor");
    const int adept = plugin().FindCardByNameAndSet("Inkwell Adept", "Tidewater");
    plugin().RequestCardImage(adept);
    plugin().PumpImageLoadQueue();
    EXPECT_TRUE(IsLoaded(adept)) << plugin().GetCardImageSetFolderPath(0, adept);
    // The picture came from the fixture's own files, so nothing was queued for download.
    EXPECT_EQ(gState->GetDownloadQueue()->GetNumEntries(), 0);

    plugin().LoadCounterImages();
    // Indexes into the counter colours. Violet stays at -1 after LoadCounterImages, which shows
    // that not each counter gets an image.
    const int green = 6;
    const int violet = 9;
    EXPECT_TRUE(plugin().GetCardImages().IsImageLoaded(plugin().GetCounterImageSlot(green)));
    EXPECT_EQ(plugin().GetCounterImageSlot(violet), -1);
}

}  // namespace

TEST_F(PluginImagesTest, CardTexturesGoAndComeBackWithAModeChangeOnlyWhileAPluginIsLoaded)
{
    WriteBmp("plugins/Quill/images/card.bmp", 8, 8, 0, 0, 255);
    ImageRecordClass& cards = gState->GetPlugin()->GetCardImages();
    ASSERT_EQ(cards.FindOrAddImage("plugins/Quill/images/card.bmp"), 0);
    ImageClass* image = cards.GetImage(0);
    ASSERT_TRUE(image->GetIsLoaded());
    // Kept to show that neither call replaces the texture while no plug-in is loaded.
    const unsigned int texture = image->GetTextureId();

    gState->SetIsPluginLoaded(false);
    ReleasePluginCardTextures();
    EXPECT_TRUE(image->GetIsLoaded()) << "left alone without a plug-in";
    RegeneratePluginCardTextures();
    EXPECT_EQ(image->GetTextureId(), texture);

    gState->SetIsPluginLoaded(true);
    ReleasePluginCardTextures();
    EXPECT_FALSE(image->GetIsLoaded());
    RegeneratePluginCardTextures();
    ASSERT_TRUE(image->GetIsLoaded());
    // The new texture may have a different id or the old one again, so the check asks OpenGL
    // whether the current id names a texture instead of comparing ids.
    EXPECT_EQ(glIsTexture(image->GetTextureId()), GL_TRUE);
}
