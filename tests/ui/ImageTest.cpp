// Tests of ImageClass and the image tables: loading files into textures, the texture's single
// owner, the tables' limits and look-ups, the image load queue, and drawing read back from the
// frame under the test display.
#include "ui/images/Image.h"

#include "core/LoopClock.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/images/ImageLoadQueueRecord.h"
#include "ui/images/ImageRecord.h"

#include "DrawTestWindow.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// ImageClass releases its texture when destroyed, so ownership may pass on by move but must not be
// duplicated. A nothrow move also lets a std::vector relocate its elements by moving them.
static_assert(!std::is_copy_constructible_v<ImageClass> && !std::is_copy_assignable_v<ImageClass>,
              "a copy would share the texture that each copy releases");
static_assert(std::is_nothrow_move_constructible_v<ImageClass>);

namespace {

// Writes a width x height BMP whose quarters are red (top left), green (top right), blue (bottom
// left) and white (bottom right).
void WriteQuarteredBmp(const std::string& path, int width, int height)
{
    // A bare file name such as "a.bmp" has an empty parent path, which is no directory that could
    // be created, so "." stands in for it.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path().empty()
                                            ? std::filesystem::path(".")
                                            : std::filesystem::path(path).parent_path());
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    // A failed ASSERT returns from this helper only; the calling test carries on and then fails at
    // its own load check.
    ASSERT_NE(surface, nullptr);
    // The right and lower quarters take the remainder, so odd sizes are covered fully. A 1 x 1
    // picture has halves of 0: three quarters are empty and the single pixel is white.
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    SDL_Rect quarters[4] = {
        {0, 0, static_cast<Uint16>(halfWidth), static_cast<Uint16>(halfHeight)},
        {static_cast<Sint16>(halfWidth), 0, static_cast<Uint16>(width - halfWidth), static_cast<Uint16>(halfHeight)},
        {0, static_cast<Sint16>(halfHeight), static_cast<Uint16>(halfWidth), static_cast<Uint16>(height - halfHeight)},
        {static_cast<Sint16>(halfWidth), static_cast<Sint16>(halfHeight), static_cast<Uint16>(width - halfWidth),
         static_cast<Uint16>(height - halfHeight)},
    };
    // The colours are in the same order as the rectangles above: top left, top right, bottom left,
    // bottom right.
    const Uint32 colours[4] = {SDL_MapRGB(surface->format, 255, 0, 0), SDL_MapRGB(surface->format, 0, 255, 0),
                               SDL_MapRGB(surface->format, 0, 0, 255), SDL_MapRGB(surface->format, 255, 255, 255)};
    for (int i = 0; i < 4; ++i)
        SDL_FillRect(surface, &quarters[i], colours[i]);
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
}

// glIsTexture needs a current OpenGL context, so call this while the test window is open. It
// accepts a name once a texture has been bound to it and until that texture is deleted.
bool IsTextureAlive(unsigned int texture)
{
    return texture != 0 && glIsTexture(texture) == GL_TRUE;
}

// Image work without a window: nothing can become a texture.
class ImageNoWindowTest : public WorkFolderTest
{
};

TEST_F(ImageNoWindowTest, EmptyImageAndFilesThatDoNotLoad)
{
    ImageClass image;
    // 205 x 285 is the size an image reports while it has no texture; Unload() returns to it too.
    EXPECT_EQ(image.GetWidth(), 205);
    EXPECT_EQ(image.GetHeight(), 285);
    EXPECT_FALSE(image.GetIsLoaded());
    // Load() returns true on failure and false on success, and so does LoadImageAt(). That is why
    // the successful loads in these tests are wrapped in ASSERT_FALSE.
    EXPECT_TRUE(image.Load("missing.jpg"));
    folder.WriteFile("broken.jpg", "not a picture");
    EXPECT_TRUE(image.Load("broken.jpg"));
    // A failed load leaves no path behind, so the regeneration below has nothing to read and
    // reports no error.
    EXPECT_STREQ(image.GetFilePath(), "");
    EXPECT_FALSE(image.RegenerateTexture()) << "no path, nothing to do";

    ImageGenericRecordClass table;
    EXPECT_EQ(table.GetMaxNumEntries(), 50);
    EXPECT_EQ(table.FindOrAddImage("missing.jpg"), -1);
    EXPECT_EQ(table.FindOrAddImage("broken.jpg"), -1);
    EXPECT_EQ(table.GetNumEntries(), 0) << "a file that does not load is not kept";
    EXPECT_EQ(table.GetImage(0), nullptr);
    // The table is empty, so there is no entry 0 to load into, and the call reports failure.
    EXPECT_TRUE(table.LoadImageAt(0, "broken.jpg"));
    EXPECT_FALSE(table.IsImageLoaded(-1));
    // Both fixed indices start at -1, meaning that no fallback image has been chosen.
    EXPECT_EQ(table.GetFixedIndex(0), -1);
    EXPECT_EQ(table.GetFixedIndex(1), -1);
    EXPECT_EQ(ImageRecordClass().GetMaxNumEntries(), 500);
}

TEST(ImageLoadQueueTest, AddOrUpdateKeepsOnePlacePerCard)
{
    const IntFlagPair fresh;
    EXPECT_EQ(fresh.GetValue(), -1);
    EXPECT_TRUE(fresh.GetFlag());

    ImageLoadQueueRecordClass queue;
    EXPECT_EQ(queue.GetMaxNumEntries(), 10000);
    // AddOrUpdate() returns -1 for a newly queued card and the existing position for one that was
    // already queued.
    EXPECT_EQ(queue.AddOrUpdate({7, true}), -1);
    EXPECT_EQ(queue.AddOrUpdate({8, true}), -1);
    EXPECT_EQ(queue.AddOrUpdate({9, true}), -1);
    EXPECT_EQ(queue.GetNumEntries(), 3);
    EXPECT_EQ(queue.AddOrUpdate({8, false}), 1) << "a queued card keeps its place and takes the new flag";
    EXPECT_EQ(queue.GetNumEntries(), 3);
    EXPECT_FALSE(queue.GetEntry(1)->GetFlag());
    EXPECT_EQ(queue.FindEntry(9), 2);
    EXPECT_EQ(queue.FindEntry(10), -1);
    // The counter counts additions: three cards were added, and the update of card 8 did not raise
    // it.
    EXPECT_EQ(queue.GetEntryCounter(), 3);

    queue.RemoveAt(1);
    ASSERT_EQ(queue.GetNumEntries(), 2);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(), 7);
    EXPECT_EQ(queue.GetEntry(1)->GetValue(), 9);
    // Indices outside the queue are ignored, so the two remaining entries survive both calls.
    queue.RemoveAt(5);
    queue.RemoveAt(-1);
    EXPECT_EQ(queue.GetNumEntries(), 2);
    queue.RemoveAt(1);
    queue.RemoveAt(0);
    EXPECT_EQ(queue.GetNumEntries(), 0);
    EXPECT_EQ(queue.GetEntry(0), nullptr);
}

// The queue finds a card by its value however entries left it: from the front as the main loop
// takes them, from the middle, or all at once.
TEST(ImageLoadQueueTest, CardsAreFoundAtTheirPlacesAfterRemovals)
{
    ImageLoadQueueRecordClass queue;
    for (int card : {10, 11, 12, 13, 14, 15})
        queue.AddOrUpdate({card, true});
    // Two removals from the front leave 12, 13, 14, 15, so each remaining card's position drops by
    // two and card 15 is found at 3.
    queue.RemoveAt(0);
    queue.RemoveAt(0);
    EXPECT_EQ(queue.FindEntry(10), -1);
    EXPECT_EQ(queue.FindEntry(12), 0);
    EXPECT_EQ(queue.AddOrUpdate({15, false}), 3);
    EXPECT_FALSE(queue.GetEntry(3)->GetFlag());
    // This takes out card 13 and leaves 12, 14, 15. Cards behind the gap move up by one while card
    // 12 stays at 0.
    queue.RemoveAt(1);
    EXPECT_EQ(queue.FindEntry(13), -1);
    EXPECT_EQ(queue.FindEntry(14), 1);
    EXPECT_EQ(queue.FindEntry(15), 2);
    EXPECT_EQ(queue.AddOrUpdate({13, true}), -1) << "a removed card is queued again, at the back";
    EXPECT_EQ(queue.FindEntry(13), 3);
    // The queue was 12, 14, 15, 13; without its front, card 14 is at 0 and the re-queued 13 at 2.
    queue.RemoveAt(0);
    EXPECT_EQ(queue.FindEntry(14), 0);
    EXPECT_EQ(queue.FindEntry(13), 2);
    // Clearing must also forget the positions used for look-ups; otherwise card 14 would still be
    // found, and adding it again would count as an update.
    queue.Clear();
    EXPECT_EQ(queue.FindEntry(14), -1);
    queue.AddOrUpdate({14, true});
    EXPECT_EQ(queue.FindEntry(14), 0);
    EXPECT_EQ(queue.GetEntry(0)->GetValue(), 14);
}

TEST(ImageLoadQueueTest, FullQueueRefusesNewCardsButUpdatesQueuedOnes)
{
    ImageLoadQueueRecordClass queue;
    for (int card = 0; card < 10000; ++card)
        queue.AddOrUpdate({card, true});
    ASSERT_EQ(queue.GetNumEntries(), 10000);
    // A refused card gives -1, just like a newly added one, so the return value alone cannot tell
    // the two apart; the entry count or FindEntry() can.
    EXPECT_EQ(queue.AddOrUpdate({10000, true}), -1);
    EXPECT_EQ(queue.GetNumEntries(), 10000);
    EXPECT_EQ(queue.FindEntry(10000), -1);
    // Cards were queued in the order of their values, so card 9999 sits at position 9999. Updating
    // it needs no free place, so the full queue accepts it.
    EXPECT_EQ(queue.AddOrUpdate({9999, false}), 9999);
    queue.Clear();
    EXPECT_EQ(queue.GetNumEntries(), 0);
}

// A window with an OpenGL context, so images become textures, and a state object, whose display
// settings the drawing reads.
class ImageTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        // GoogleTest calls TearDown() even after a skip or a failed assertion here, so TearDown()
        // has to cope with a window that was not opened.
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        // The state is built after the window has opened, so the OpenGL context exists by then.
        state.Renew();
        SetLoopClock(&clock);
    }
    void TearDown() override
    {
        // The steps of SetUp() are undone in reverse: the global clock pointer goes first, and the
        // state is dropped while the OpenGL context still exists.
        SetLoopClock(nullptr);
        state.Drop();
        CloseDrawTestWindow();
    }

    // Clears to black with the window's pixel projection (y upward), as the frame does.
    void StartFrame()
    {
        SetPixelProjection(kWidth, kHeight);
        // With the depth test off, a later shape covers an earlier one whatever its z, so the
        // pixels read back depend on drawing order alone.
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;
    // The first number is the running time in milliseconds, the second the calendar time in
    // seconds. Advancing by 5000 moves the calendar on by 5.
    FakeLoopClock clock{1000, 1700000000};
    // Starts without a state object; SetUp() creates it with Renew().
    TestState state{TestState::Empty{}};
};

TEST_F(ImageTest, LoadSizeUnloadAndRegenerate)
{
    WriteQuarteredBmp("images/card.bmp", 200, 280);
    ImageClass image;
    ASSERT_FALSE(image.Load("images/card.bmp"));
    EXPECT_TRUE(image.GetIsLoaded());
    EXPECT_EQ(image.GetWidth(), 200);
    EXPECT_EQ(image.GetHeight(), 280);
    EXPECT_EQ(image.GetBytesPerPixel(), 3);
    EXPECT_FALSE(image.GetIsTransparent());
    // Loading stamps the last draw time with the calendar time, so a fresh image does not look
    // long unused.
    EXPECT_EQ(image.GetLastDrawTime(), 1700000000);
    EXPECT_FLOAT_EQ(image.GetTextureLeft(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetTextureTop(), 0.0f);
    // The texture's sides are powers of two, 256 x 512 for a 200 x 280 picture. The picture fills
    // part of it, and these fractions mark where it ends.
    EXPECT_FLOAT_EQ(image.GetTextureRight(), 200.0f / 256.0f);
    EXPECT_FLOAT_EQ(image.GetTextureBottom(), 280.0f / 512.0f);
    const unsigned int texture = image.GetTextureId();
    EXPECT_TRUE(IsTextureAlive(texture));
    // Paths are compared without regard to case.
    EXPECT_TRUE(image.IsLoadedFrom("IMAGES/Card.BMP"));
    EXPECT_FALSE(image.IsLoadedFrom("images/other.bmp"));

    WriteQuarteredBmp("images/other.bmp", 4, 4);
    // Loading over a live texture reports success but changes nothing; to show another file, the
    // image has to be unloaded or reset first.
    EXPECT_FALSE(image.Load("images/other.bmp")) << "a texture is present: nothing is read";
    EXPECT_EQ(image.GetWidth(), 200);
    EXPECT_STREQ(image.GetFilePath(), "images/card.bmp");

    // Unload() drops the texture and the size but keeps the path, which RegenerateTexture() needs.
    // IsLoadedFrom() asks for both a matching path and a texture, so it now says no.
    image.Unload();
    EXPECT_FALSE(IsTextureAlive(texture));
    EXPECT_EQ(image.GetTextureId(), 0u);
    EXPECT_EQ(image.GetWidth(), 205);
    EXPECT_EQ(image.GetHeight(), 285);
    EXPECT_STREQ(image.GetFilePath(), "images/card.bmp");
    EXPECT_FALSE(image.IsLoadedFrom("images/card.bmp"));

    EXPECT_FALSE(image.RegenerateTexture());
    EXPECT_TRUE(image.GetIsLoaded());
    EXPECT_EQ(image.GetWidth(), 200);
    EXPECT_TRUE(IsTextureAlive(image.GetTextureId()));

    // Unlike Unload(), Reset() forgets the path as well, so the image cannot be regenerated
    // afterwards.
    image.Reset();
    EXPECT_FALSE(image.GetIsLoaded());
    EXPECT_STREQ(image.GetFilePath(), "");
}

TEST_F(ImageTest, GifAndPngNamesAreTransparent)
{
    // The PNG gets an upper-case name, so recognising it as transparent must not depend on the
    // case of the extension.
    folder.CopyFixture("plugins/Quillmoor/images/arrow.png", "ARROW.PNG");
    folder.CopyFixture("plugins/Quillmoor/images/cardback.jpg", "cardback.jpg");
    ImageClass png;
    ASSERT_FALSE(png.Load("ARROW.PNG"));
    EXPECT_TRUE(png.GetIsTransparent());
    ImageClass jpeg;
    ASSERT_FALSE(jpeg.Load("cardback.jpg"));
    EXPECT_FALSE(jpeg.GetIsTransparent());
    EXPECT_GT(jpeg.GetWidth(), 0);
}

TEST_F(ImageTest, ATextureHasOneOwnerThroughMoves)
{
    WriteQuarteredBmp("a.bmp", 8, 8);
    WriteQuarteredBmp("b.bmp", 8, 8);
    ImageClass first;
    ASSERT_FALSE(first.Load("a.bmp"));
    const unsigned int texture = first.GetTextureId();
    {
        ImageClass second(std::move(first));
        // The move leaves the source with texture 0, so its destructor has nothing to delete.
        EXPECT_EQ(first.GetTextureId(), 0u);
        EXPECT_FALSE(first.GetIsLoaded());
        EXPECT_EQ(second.GetTextureId(), texture);
        EXPECT_STREQ(second.GetFilePath(), "a.bmp");

        ImageClass third;
        ASSERT_FALSE(third.Load("b.bmp"));
        const unsigned int thirdTexture = third.GetTextureId();
        // Move assignment has two duties: delete the texture that the target held, then take over
        // the source's. Omitting the first would leak the texture of b.bmp.
        third = std::move(second);
        EXPECT_FALSE(IsTextureAlive(thirdTexture)) << "the overwritten image released its own texture";
        EXPECT_TRUE(IsTextureAlive(texture)) << "the moved-from image released nothing";
        EXPECT_EQ(third.GetTextureId(), texture);
    }
    // At the end of the block both second and third were destroyed, but third alone still held the
    // texture.
    EXPECT_FALSE(IsTextureAlive(texture)) << "released once, by its last owner";
    first.Release();  // the emptied image has nothing to release

    // Images kept in a table stay usable while the table grows and drops failed loads.
    ImageGenericRecordClass table;
    ASSERT_EQ(table.FindOrAddImage("a.bmp"), 0);
    // The texture id is noted before the table changes, so the check below shows that the first
    // image's texture outlived the later additions.
    const unsigned int kept = table.GetImage(0)->GetTextureId();
    folder.WriteFile("broken.bmp", "no picture");
    EXPECT_EQ(table.FindOrAddImage("broken.bmp"), -1);
    // The failed load gave its place back, so the next good image gets index 1 and no gap remains.
    ASSERT_EQ(table.FindOrAddImage("b.bmp"), 1);
    EXPECT_TRUE(IsTextureAlive(kept));
    EXPECT_TRUE(table.IsImageLoaded(0));
}

TEST_F(ImageTest, TableLimitsAndLookUps)
{
    WriteQuarteredBmp("pics/one.bmp", 1, 1);
    ImageGenericRecordClass generic;
    for (int i = 0; i < 50; ++i) {
        const std::string path = "pics/copy" + std::to_string(i) + ".bmp";
        // Images are identified by path rather than content, so copies of one tiny file under
        // different names fill the table.
        std::filesystem::copy_file("pics/one.bmp", path);
        ASSERT_EQ(generic.FindOrAddImage(path.c_str()), i);
    }
    std::filesystem::copy_file("pics/one.bmp", "pics/extra.bmp");
    EXPECT_EQ(generic.FindOrAddImage("pics/extra.bmp"), -1) << "50 images: full";
    // The look-up comes before the limit check, so a full table still answers for paths that it
    // holds.
    EXPECT_EQ(generic.FindOrAddImage("PICS/COPY7.BMP"), 7) << "a known path, any case, still answers";
    EXPECT_EQ(generic.GetNumEntries(), 50);
    EXPECT_EQ(generic.GetEntryCounter(), 50);
    EXPECT_EQ(generic.FindImage("pics/copy49.bmp"), 49);
    EXPECT_EQ(generic.FindLoadedImage("pics/copy3.bmp"), 3);
    EXPECT_EQ(generic.FindLoadedImage("pics/extra.bmp"), -1);
    // A 1 x 1 picture already has power-of-two sides and fills its texture, so both fractions are
    // 1.
    EXPECT_FLOAT_EQ(generic.GetImage(0)->GetTextureRight(), 1.0f);
    EXPECT_FLOAT_EQ(generic.GetImage(0)->GetTextureBottom(), 1.0f);

    const unsigned int texture = generic.GetImage(3)->GetTextureId();
    // Releasing the textures keeps the entries and their paths. FindImage() still finds them,
    // while FindLoadedImage() also wants a texture and gives -1 until they are regenerated.
    generic.ReleaseTextures();
    EXPECT_FALSE(IsTextureAlive(texture));
    EXPECT_FALSE(generic.IsImageLoaded(3));
    EXPECT_EQ(generic.FindImage("pics/copy3.bmp"), 3) << "paths stay";
    EXPECT_EQ(generic.FindLoadedImage("pics/copy3.bmp"), -1);
    generic.RegenerateTextures();
    EXPECT_TRUE(generic.IsImageLoaded(3));
    EXPECT_TRUE(IsTextureAlive(generic.GetImage(3)->GetTextureId()));

    // An unloaded entry keeps its index and can be loaded again in place, without going through
    // FindOrAddImage().
    generic.GetImage(4)->Unload();
    EXPECT_FALSE(generic.LoadImageAt(4, "pics/copy4.bmp"));
    EXPECT_TRUE(generic.IsImageLoaded(4));
    // The id has to be read before the table is cleared, since the entry is gone afterwards.
    const unsigned int last = generic.GetImage(49)->GetTextureId();
    generic.ReleaseAndClear();
    EXPECT_EQ(generic.GetNumEntries(), 0);
    EXPECT_FALSE(IsTextureAlive(last));

    ImageRecordClass cards;
    for (int i = 0; i < 500; ++i) {
        const std::string path = "pics/card" + std::to_string(i) + ".bmp";
        std::filesystem::copy_file("pics/one.bmp", path);
        ASSERT_EQ(cards.FindOrAddImage(path.c_str()), i);
    }
    EXPECT_EQ(cards.FindOrAddImage("pics/extra.bmp"), -1) << "500 images: full";
    EXPECT_EQ(cards.FindOrAddImage("pics/card499.bmp"), 499);
}

TEST_F(ImageTest, DrawAtPutsThePictureUprightAtItsLowerLeftCorner)
{
    WriteQuarteredBmp("quarters.bmp", 12, 10);  // not a power of two: drawn from part of its texture
    ImageClass image;
    ASSERT_FALSE(image.Load("quarters.bmp"));
    StartFrame();
    glColor3f(1.0f, 1.0f, 1.0f);  // an opaque image takes the current colour
    // The draw comes five seconds after loading, so the stamp 1700000005 can only come from the
    // drawing.
    clock.Advance(5000);
    // The picture covers x 40 to 120 and y 30 to 90, with its centre at (80, 60). The four points
    // read below lie in one quarter each, away from the blended borders between colours.
    image.DrawStretched(40, 30, 80, 60);
    EXPECT_EQ(image.GetLastDrawTime(), 1700000005);

    EXPECT_TRUE(IsNear(ReadBackPixel(55, 40), 0, 0, 255)) << ReadBackPixel(55, 40) << " lower left: blue";
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 40), 255, 255, 255)) << ReadBackPixel(105, 40) << " lower right: white";
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 80), 255, 0, 0)) << ReadBackPixel(55, 80) << " upper left: red";
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 80), 0, 255, 0)) << ReadBackPixel(105, 80) << " upper right: green";
    EXPECT_TRUE(IsNear(ReadBackPixel(35, 40), 0, 0, 0)) << "nothing left of the picture";
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 95), 0, 0, 0)) << "nothing above it";
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // Element 2 of the viewport is its width.
    EXPECT_EQ(viewport[2], kWidth) << "image drawing leaves the whole window as viewport";
}

TEST_F(ImageTest, AJpegDrawsItsOwnPixels)
{
    folder.CopyFixture("plugins/Quillmoor/images/Phase1.jpg", "phase.jpg");
    ImageClass image;
    ASSERT_FALSE(image.Load("phase.jpg"));
    // The same file is decoded a second time directly through SDL_image, which gives an expected
    // colour independent of ImageClass.
    SDL_Surface* decoded = IMG_Load("phase.jpg");
    ASSERT_NE(decoded, nullptr);
    // The decoded pixel at the picture's middle, and where it lands when drawn at natural size.
    const int column = decoded->w / 2;
    const int row = decoded->h / 2;
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    // SDL requires some surfaces to be locked before their pixels are read directly. The row
    // offset uses pitch, not width times pixel size, because rows may be padded.
    SDL_LockSurface(decoded);
    const Uint8* pixel =
        static_cast<const Uint8*>(decoded->pixels) + row * decoded->pitch + column * decoded->format->BytesPerPixel;
    // The value starts at zero because a 3-byte pixel fills just part of it; the remaining byte
    // must not hold garbage.
    Uint32 value = 0;
    std::memcpy(&value, pixel, decoded->format->BytesPerPixel);
    SDL_GetRGB(value, decoded->format, &red, &green, &blue);
    SDL_UnlockSurface(decoded);
    SDL_FreeSurface(decoded);

    StartFrame();
    glColor3f(1.0f, 1.0f, 1.0f);
    const int x = 5;
    const int y = kHeight - image.GetHeight() - 5;  // drawn from the top so the middle is on screen
    image.DrawAtNaturalSize(x, y, 0);
    // Surface rows count down from the top, window rows up from the bottom. As y + height is 145,
    // this comes to 144 - row: for a picture 100 high, row 50 lands on window row 94.
    const int windowY = y + image.GetHeight() - 1 - row;
    if (windowY >= 0 && x + column < kWidth) {
        const Rgb8 drawn = ReadBackPixel(x + column, windowY);
        EXPECT_TRUE(IsNear(drawn, red, green, blue, 24))
            << drawn << " against " << int(red) << "," << int(green) << "," << int(blue);
    } else {
        ADD_FAILURE() << "the picture does not fit the test window";
    }
}

TEST_F(ImageTest, FlatFormsTurnThePictureByQuarterTurns)
{
    WriteQuarteredBmp("quarters.bmp", 16, 16);
    ImageClass image;
    ASSERT_FALSE(image.Load("quarters.bmp"));

    StartFrame();
    // The upright form keeps the file's orientation, which gives the turned forms below something
    // to compare with: blue lower left, green upper right.
    image.DrawFlatUpright(40, 30, 80, 60);
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 40), 0, 0, 255)) << ReadBackPixel(55, 40);
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 80), 0, 255, 0)) << ReadBackPixel(105, 80);

    // A quarter turn clockwise: the picture's top edge (red to green) runs down the right side.
    StartFrame();
    // The last argument is the number of quarter turns. One clockwise turn takes red from upper
    // left to upper right, and the other colours follow round.
    image.DrawFlatRotated(40, 30, 80, 60, 1);
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 80), 255, 0, 0)) << ReadBackPixel(105, 80) << " upper right: red";
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 40), 0, 255, 0)) << ReadBackPixel(105, 40) << " lower right: green";
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 80), 0, 0, 255)) << ReadBackPixel(55, 80) << " upper left: blue";
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 40), 255, 255, 255)) << ReadBackPixel(55, 40) << " lower left: white";

    StartFrame();
    image.DrawFlatRotated(40, 30, 80, 60, 4);
    // With a tolerance of 0, a single pixel that is not pure black fails the check. Rotation 4 is
    // therefore not treated as a full turn back to 0.
    EXPECT_EQ(CountBackPixels(0, 0, kWidth, kHeight, [](const Rgb8& p) { return !IsNear(p, 0, 0, 0, 0); }), 0)
        << "rotation 4 draws nothing";

    // Without a texture a grey shape stands in.
    ImageClass empty;
    StartFrame();
    empty.DrawFlat(40, 30, 80, 60, 0, false);
    EXPECT_TRUE(IsNearF(ReadBackPixel(60, 50), 0.8f, 0.8f, 0.8f)) << ReadBackPixel(60, 50);
    // The corners run anticlockwise from the lower left. This square ends at x = 30, clear of the
    // shape above that starts at 40, so each check reads its own shape.
    const ImagePoint3D corners[4] = {{10, 10, 0}, {30, 10, 0}, {30, 30, 0}, {10, 30, 0}};
    empty.DrawQuad3DPlain(corners);
    EXPECT_TRUE(IsNearF(ReadBackPixel(20, 20), 0.8f, 0.8f, 0.8f)) << ReadBackPixel(20, 20);
}

TEST_F(ImageTest, MirroredQuadSwapsLeftAndRight)
{
    WriteQuarteredBmp("quarters.bmp", 16, 16);
    ImageClass image;
    ASSERT_FALSE(image.Load("quarters.bmp"));
    // Same corner order as before, lower left first; the picture's red quarter therefore belongs
    // at the upper left when not mirrored.
    const ImagePoint3D corners[4] = {{40, 30, 0}, {120, 30, 0}, {120, 90, 0}, {40, 90, 0}};

    StartFrame();
    image.DrawQuad3DPlain(corners);
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 80), 255, 0, 0)) << ReadBackPixel(55, 80);

    // The mirrored form draws in black; with the replace mode the picture shows, mirrored.
    StartFrame();
    // The default modulate mode multiplies the texture by the current colour, so drawing in black
    // would give black on black. The mode belongs to the context and is put back right after the
    // draw.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    image.DrawQuad3DMirrored(corners);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    // Left and right are exchanged while top and bottom stay: green moves from upper right to
    // upper left, blue from lower left to lower right.
    EXPECT_TRUE(IsNear(ReadBackPixel(55, 80), 0, 255, 0)) << ReadBackPixel(55, 80) << " green now upper left";
    EXPECT_TRUE(IsNear(ReadBackPixel(105, 40), 0, 0, 255)) << ReadBackPixel(105, 40) << " blue now lower right";
}

}  // namespace
