// Tests of the textures: surfaces to power-of-two textures, the four single images, the skin image
// of the phase area, and every texture coming back after a change of the video mode.
#include "ui/draw/Textures.h"

#include "core/Files.h"
#include "core/State.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/ToolkitWindows.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include "DrawTestWindow.h"
#include "WidgetTestWorld.h"
#include "support/PictureFiles.h"
#include "support/TestFolder.h"
#include "support/TestState.h"
#include "support/TestWidgets.h"

#include <GL/gl.h>
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Writes small one-coloured pictures into a work folder, loads them through the program's own
// functions and compares the image objects with what OpenGL and the game log report. TexturesTest
// supplies the window, the state and the widgets that receive log lines and skin images.
// ModeChangeTest loads an image of each kind and takes them through release, a new video mode and
// regeneration, in that order. Asking whether a texture is alive needs a current context, so
// images are deleted before the window closes. An image can exist without a texture, which is why
// loading and liveness are checked apart.
bool IsTextureAlive(const ImageClass* image)
{
    return image != nullptr && image->GetIsLoaded() && image->GetTextureId() != 0 &&
           glIsTexture(image->GetTextureId()) == GL_TRUE;
}

TEST(NextPowerOfTwoTest, SmallestPowerOfTwoNotBelow)
{
    // Values below 1 give 1, and exact powers such as 128 stay as they are while 129 jumps to 256.
    // The 60 and 100 are the sides of the surface in the next test.
    const std::pair<int, int> cases[] = {{-5, 1},  {0, 1},     {1, 1},     {2, 2},    {3, 4},
                                         {60, 64}, {100, 128}, {128, 128}, {129, 256}};
    for (const auto& [n, power] : cases)
        EXPECT_EQ(NextPowerOfTwo(n), power) << n;
}

// A window with an OpenGL context, a state object with the game log and the phase area, and the
// single images emptied afterwards.
class TexturesTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        ConnectGameLogField();
        // The state member is built empty, so Renew has to come before the first use of gState
        // below.
        state.Renew();
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gState->GetDisplaySettings().mainWindowWidth = kWidth;
        gState->GetDisplaySettings().mainWindowHeight = kHeight;
        // The slots point at members of the fixture, so whatever the loading functions log or show
        // ends up in widgets the tests can read.
        gWidgetSlots(gState).gameLogField = &gameLog;
        GetToolkitWindows().phaseArea = &phaseArea;
        GetToolkitWindows().skinImageField = &skinImageField;
    }
    void TearDown() override
    {
        // GoogleTest runs this after a skipped SetUp too, so each step has to cope with nothing
        // having been set up. The images go first because deleting their textures needs the
        // window's context, which closes last.
        DeleteSingleImages();
        state.Drop();
        CloseDrawTestWindow();
    }

    // Returns the whole log in order. Tests compare it with a complete list, so an extra or
    // repeated report fails as surely as a missing one.
    std::vector<std::string> GameLogLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < gameLog.GetNumEntries(); ++i)
            lines.emplace_back(gameLog.GetLineText(i));
        return lines;
    }

    // Draws image over the whole window and reads its middle back.
    Rgb8 DrawAndReadMiddle(ImageClass& image)
    {
        // The size comes from the screen surface and not from kWidth and kHeight, because a mode
        // change gives the window another size.
        const int width = gScreenSurface->w;
        const int height = gScreenSurface->h;
        glViewport(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // White keeps the current colour from tinting the texture.
        glColor3f(1.0f, 1.0f, 1.0f);
        image.DrawStretched(0, 0, width, height);
        return ReadBackPixel(width / 2, height / 2);
    }

    static constexpr int kWidth = 200;
    static constexpr int kHeight = 150;
    TextFieldClass gameLog;
    ViewportClass phaseArea;
    TextInputClass skinImageField;
    // SetUp fills it once the window is open, and TearDown drops it before the window closes.
    TestState state{TestState::Empty{}};
};

TEST_F(TexturesTest, SurfaceBecomesAPowerOfTwoTextureWithThePictureTopLeft)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 100, 60, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 10, 200, 30));
    // A surface alpha of 77 would blend the copy into the texture and spoil its colours. The
    // texels below must still be opaque, and the surface must have its setting back afterwards.
    SDL_SetAlpha(surface, SDL_SRCALPHA, 77);
    // Starting values no texture corner would have, so that a corner left unwritten shows.
    float corners[4] = {-1, -1, -1, -1};
    const unsigned int texture = MakeTextureFromSurface(surface, corners);
    ASSERT_NE(texture, 0u);
    EXPECT_FLOAT_EQ(corners[0], 0.0f);
    EXPECT_FLOAT_EQ(corners[1], 0.0f);
    // The 100 x 60 picture lies in a 128 x 64 texture, so its far corner is at 100/128 = 0.78125
    // and 60/64 = 0.9375.
    EXPECT_FLOAT_EQ(corners[2], 0.78125f);
    EXPECT_FLOAT_EQ(corners[3], 0.9375f);
    EXPECT_TRUE(surface->flags & SDL_SRCALPHA) << "the surface's blending comes back";
    EXPECT_EQ(surface->format->alpha, 77);
    // The texture holds its own copy of the pixels, so the surface can go before the texels are
    // read.
    SDL_FreeSurface(surface);

    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 0;
    GLint height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 64);
    std::vector<unsigned char> texels(128 * 64 * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    const unsigned char* first = &texels[0];
    EXPECT_EQ(std::vector<int>(first, first + 4), (std::vector<int>{10, 200, 30, 255})) << "row 0 is the picture's top";
    // The last pixel of the picture, column 99 of row 59; a row of the texture is 128 texels of 4
    // bytes.
    const unsigned char* inside = &texels[(59 * 128 + 99) * 4];
    EXPECT_EQ(std::vector<int>(inside, inside + 4), (std::vector<int>{10, 200, 30, 255}));
    // The last texel of the texture, outside the picture, has to be transparent black.
    const unsigned char* padding = &texels[(63 * 128 + 127) * 4];
    EXPECT_EQ(std::vector<int>(padding, padding + 4), (std::vector<int>{0, 0, 0, 0}));
    GLuint name = texture;
    glDeleteTextures(1, &name);

    // One is itself a power of two, so a single pixel needs no padding and its corners reach 1.0.
    SDL_Surface* dot = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 1, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
    const unsigned int dotTexture = MakeTextureFromSurface(dot, corners);
    EXPECT_NE(dotTexture, 0u);
    EXPECT_FLOAT_EQ(corners[2], 1.0f);
    EXPECT_FLOAT_EQ(corners[3], 1.0f);
    SDL_FreeSurface(dot);
    name = dotTexture;
    glDeleteTextures(1, &name);
    EXPECT_EQ(MakeTextureFromSurface(nullptr, corners), 0u);
}

// Every texture of the widget layer as a video mode change finds it: the two image tables, the
// backgrounds, the preview and the skin image; a registered owner's steps (the plug-in's card
// images) are counted.
class ModeChangeTest : public TexturesTest
{
protected:
    void SetUp() override
    {
        TexturesTest::SetUp();
        // These counters are static and outlive the fixture, so each test sets them back.
        gPluginReleases = gPluginRegenerations = 0;
        // Registered twice on purpose: the test expects one call of each step all the same.
        RegisterTextureOwner(CountRelease, CountRegeneration);
        RegisterTextureOwner(CountRelease, CountRegeneration);
    }
    void TearDown() override
    {
        TexturesTest::TearDown();
        // Without this the counting functions would stay registered for the tests that follow in
        // the same process.
        UnregisterTextureOwner(CountRelease, CountRegeneration);
    }

    void LoadEveryKindOfImage()
    {
        WriteBmp("images/avatars/me.bmp", 8, 8, 255, 0, 0);
        WriteBmp("images/phase.bmp", 8, 8, 0, 255, 0);
        WriteBmp("images/backgrounds/felt.bmp", 8, 8, 0, 128, 0);
        WriteBmp("images/zonebackgrounds/wood.bmp", 8, 8, 128, 64, 0);
        WriteBmp("preview.bmp", 8, 8, 255, 255, 0);
        WriteBmp("skins/paper.bmp", 8, 8, 200, 200, 200);
        // Index 0 is required because Images() later asks both tables for their entry 0.
        ASSERT_EQ(gState->GetAvatarImages()->FindOrAddImage("images/avatars/me.bmp"), 0);
        ASSERT_EQ(gState->GetGeneralImages()->FindOrAddImage("images/phase.bmp"), 0);
        LoadBackgroundImage("felt.bmp");
        LoadZoneBackgroundImage("wood.bmp");
        auto* preview = new ImageClass();
        // Load returns false when it succeeds.
        ASSERT_FALSE(preview->Load("preview.bmp"));
        SetPreviewImage(preview);
        LoadSkinImage("paper.bmp");
    }

    // Text drawn as a frame draws it, through the batch, at the lower-left corner; the pixels
    // around it.
    static std::vector<unsigned char> DrawTextFrame()
    {
        const int width = gScreenSurface->w;
        const int height = gScreenSurface->h;
        SetPixelProjection(width, height);
        BeginDrawBatch(width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Red and green are full and blue is zero, so a fully lit pixel adds two bytes of 255 to
        // the count made in the test.
        DrawText("Glyphs kept", 5, 5, 1.0f, 1.0f, 0.0f, 2);
        // The batch has to end before the pixels are read, so that the collected text has reached
        // the back buffer.
        EndDrawBatch();
        std::vector<unsigned char> pixels(120 * 30 * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 120, 30, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }

    // The texture names alive in the current context, among the first few thousand.
    static std::vector<GLuint> LiveTextureNames()
    {
        std::vector<GLuint> names;
        // OpenGL reports a name as a texture once it has been bound, and 0 is never one. A texture
        // with a name of 4096 or more would not be counted.
        for (GLuint name = 1; name < 4096; ++name)
            if (glIsTexture(name))
                names.push_back(name);
        return names;
    }

    std::vector<ImageClass*> Images()
    {
        // The pointers are fetched anew on each call, so a check after the regeneration looks at
        // the images in use then.
        return {gState->GetAvatarImages()->GetImage(0),
                gState->GetGeneralImages()->GetImage(0),
                GetTableBackgroundImage(),
                GetZoneBackgroundImage(),
                GetPreviewImage(),
                GetSkinImage()};
    }

    static void CountRelease() { ++gPluginReleases; }
    static void CountRegeneration() { ++gPluginRegenerations; }

    static inline int gPluginReleases = 0;
    static inline int gPluginRegenerations = 0;
};

TEST_F(ModeChangeTest, EveryTextureComesBackAfterAResize)
{
    LoadEveryKindOfImage();
    for (ImageClass* image : Images())
        ASSERT_TRUE(IsTextureAlive(image));
    DrawTextFrame();  // the window's first frame draws its text directly
    const std::vector<unsigned char> text = DrawTextFrame();
    ASSERT_GT(std::count(text.begin(), text.end(), 255), 50) << "the text shows";
    // Six images and one texture for the glyphs make seven names; a leaked or doubled texture
    // would change the count.
    ASSERT_EQ(LiveTextureNames().size(), Images().size() + 1) << "the glyphs' texture beside the images'";

    testing::internal::CaptureStdout();
    // The textures are released while their context still exists, since SDL may replace it when
    // the mode changes and the old names would then mean nothing.
    ReleaseTextures();
    for (ImageClass* image : Images())
        EXPECT_FALSE(image->GetIsLoaded());
    EXPECT_TRUE(LiveTextureNames().empty()) << "the glyphs' texture goes with the others";
    EXPECT_EQ(gPluginReleases, 1) << "an owner registered twice is called once";
    ASSERT_TRUE(ChangeVideoMode(260, 180, 0));
    RegenerateTextures();
    // The regeneration prints a line for the preview, so the output is captured and checked word
    // for word.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "gState->PreviewImage->RegenerateTexture\n");
    EXPECT_EQ(gPluginRegenerations, 1);

    for (ImageClass* image : Images())
        EXPECT_TRUE(IsTextureAlive(image)) << image->GetFilePath();
    EXPECT_STREQ(GetSkinImage()->GetFilePath(), "skins/paper.bmp");
    // The phase area holds a pointer to the skin image, so it must name the image that is current
    // after the regeneration.
    EXPECT_EQ(phaseArea.GetBackgroundImage(), GetSkinImage());
    EXPECT_TRUE(IsNear(DrawAndReadMiddle(*GetTableBackgroundImage()), 0, 128, 0)) << "the background draws";
    // The pixels can match byte for byte although the window grew from 200 x 150 to 260 x 180,
    // because the text is placed in pixels from the lower-left corner.
    EXPECT_EQ(DrawTextFrame(), text) << "the text draws as before";
    EXPECT_EQ(LiveTextureNames().size(), Images().size() + 1) << "with one glyphs' texture made again";
}

TEST_F(TexturesTest, BackgroundsLoadOnceAndReportMissingFiles)
{
    WriteBmp("images/backgrounds/felt.jpg", 4, 4, 0, 128, 0);  // a BMP under a JPEG name still decodes
    LoadBackgroundImage("felt");
    ImageClass* first = GetTableBackgroundImage();
    ASSERT_TRUE(IsTextureAlive(first));
    EXPECT_STREQ(first->GetFilePath(), "images/backgrounds/felt.jpg");
    // With the file gone, a second read would fail and add a log line. Both "felt" and "felt.jpg"
    // lead to the same path, so neither happens.
    std::filesystem::remove("images/backgrounds/felt.jpg");
    LoadBackgroundImage("felt.jpg");
    EXPECT_EQ(GetTableBackgroundImage(), first) << "the same path is not read again";

    LoadBackgroundImage("nothere");
    // With the table image switched off a missing table background goes unreported, which is why
    // nothere.png is absent from the expected lines.
    gState->GetTableSettings().isUsingTableImage = false;
    LoadBackgroundImage("nothere.png");
    EXPECT_EQ(GetTableBackgroundImage(), first) << "a missing file keeps the old background";
    gState->GetTableSettings().isUsingTableImage = true;

    // A playmat name from another player that leaves its folder is refused like a missing file.
    folder.WriteFile("secret.jpg", "x");
    LoadBackgroundImage("../../secret.jpg");
    EXPECT_EQ(GetTableBackgroundImage(), first);

    folder.WriteFile("images/backgrounds/broken.jpg", "no picture");
    LoadBackgroundImage("broken");
    ASSERT_NE(GetTableBackgroundImage(), nullptr);
    // An undecodable file does replace the old background, unlike a missing one, and adds no line
    // to the game log.
    EXPECT_FALSE(GetTableBackgroundImage()->GetIsLoaded()) << "present but undecodable: kept without texture";

    LoadZoneBackgroundImage("nothere");
    EXPECT_EQ(GetZoneBackgroundImage(), nullptr);
    // The switch silences reports for the table background alone: the missing zone background
    // below is still logged.
    gState->GetTableSettings().isUsingTableImage = false;
    LoadZoneBackgroundImage("gone.png");

    const std::vector<std::string> expected = {
        "BackgroundImage file not found: images/backgrounds/nothere.jpg",
        "BackgroundImage file not found: images/backgrounds/../../secret.jpg",
        "ZoneBackgroundImage file not found: images/zonebackgrounds/nothere.jpg",
        "ZoneBackgroundImage file not found: images/zonebackgrounds/gone.png",
    };
    EXPECT_EQ(GameLogLines(), expected);
}

// A playmat larger than the program decodes, as another player may send one, is never decoded:
// the table keeps the playmat it shows.
TEST_F(TexturesTest, APlaymatTooLargeToDecodeKeepsTheShownOne)
{
    WriteBmp("images/backgrounds/felt.jpg", 4, 4, 0, 128, 0);
    LoadBackgroundImage("felt");
    ImageClass* shown = GetTableBackgroundImage();
    ASSERT_TRUE(IsTextureAlive(shown));
    // At four bytes a pixel this comes to 2,147,287,044 bytes, just under the limit of a signed
    // 32-bit number, so the refusal cannot rest on an overflow.
    folder.WriteFile("images/backgrounds/huge.png", picture_files::BlackPng(16383, 32767));
    LoadBackgroundImage("huge.png");
    EXPECT_EQ(GetTableBackgroundImage(), shown);
    EXPECT_TRUE(IsNear(DrawAndReadMiddle(*GetTableBackgroundImage()), 0, 128, 0));
    // The refusal goes to the debug file, with the path and the picture's size in it.
    EXPECT_NE(folder.ReadFile("000Debug.txt")
                  .find("Skipped the file \"images/backgrounds/huge.png\": its picture of 16383 x 32767 pixels"),
              std::string::npos);
    ForgetLoggedFileRefusals();
}

TEST_F(TexturesTest, SkinImageFieldLoadsTheSkinImageIntoThePhaseArea)
{
    WriteBmp("skins/paper.jpg", 4, 4, 200, 200, 200);
    WriteBmp("skins/paper.png", 4, 4, 100, 100, 100);
    // Both a JPEG and a PNG name exist, so a name without a suffix shows which one is tried: .jpg
    // is added, and the state keeps the completed name.
    skinImageField.SetText("paper");
    SkinImageFieldFunction();
    ASSERT_TRUE(IsTextureAlive(GetSkinImage()));
    EXPECT_STREQ(GetSkinImage()->GetFilePath(), "skins/paper.jpg");
    EXPECT_STREQ(gState->GetSkinName(), "paper.jpg");
    EXPECT_STREQ(gState->GetLoadedSkinImageName(), "paper.jpg");
    EXPECT_EQ(phaseArea.GetBackgroundImage(), GetSkinImage());

    skinImageField.SetText("paper.png");
    SkinImageFieldFunction();
    EXPECT_STREQ(GetSkinImage()->GetFilePath(), "skins/paper.png");
    EXPECT_EQ(phaseArea.GetBackgroundImage(), GetSkinImage());

    // A missing file keeps the old image and counts as loaded, so it is reported once.
    ImageClass* kept = GetSkinImage();
    LoadSkinImage("nothere.jpg");
    LoadSkinImage("nothere.jpg");
    LoadSkinImage("../secret.jpg");
    EXPECT_EQ(GetSkinImage(), kept);
    EXPECT_EQ(phaseArea.GetBackgroundImage(), kept);
    // The loaded name follows the last request even when it failed. The second call for
    // nothere.jpg therefore finds it done, and three calls leave two log lines.
    EXPECT_STREQ(gState->GetLoadedSkinImageName(), "../secret.jpg");
    const std::vector<std::string> expected = {"SkinImage file not found: skins/nothere.jpg",
                                               "SkinImage file not found: skins/../secret.jpg"};
    EXPECT_EQ(GameLogLines(), expected);

    folder.WriteFile("skins/broken.jpg", "no picture");
    LoadSkinImage("broken.jpg");
    // The phase area drops its picture instead of keeping the previous one, which differs from the
    // missing file above.
    EXPECT_EQ(phaseArea.GetBackgroundImage(), nullptr) << "an image that does not load is not shown";

    LoadSkinImage("paper.jpg");
    EXPECT_EQ(phaseArea.GetBackgroundImage(), GetSkinImage());
    gState->SetSkinName("");
    // Goes by the skin name in the state and here takes away the image, the phase area's pointer
    // to it and the loaded name together, so that no pointer to a deleted image stays behind.
    LoadCurrentSkinImage();
    EXPECT_EQ(GetSkinImage(), nullptr);
    EXPECT_EQ(phaseArea.GetBackgroundImage(), nullptr);
    EXPECT_STREQ(gState->GetLoadedSkinImageName(), "");
}

TEST_F(TexturesTest, PreviewImageIsReplacedAndDeleted)
{
    WriteBmp("a.bmp", 4, 4, 1, 2, 3);
    auto* first = new ImageClass();
    ASSERT_FALSE(first->Load("a.bmp"));
    // The texture name is kept as a number because the image object must not be touched once the
    // preview has been replaced.
    const unsigned int texture = first->GetTextureId();
    SetPreviewImage(first);
    EXPECT_EQ(GetPreviewImage(), first);
    // Setting the image that is already shown must not delete it, or the preview would point at a
    // dead object.
    SetPreviewImage(first);  // the same image stays
    EXPECT_TRUE(glIsTexture(texture));
    // SetPreviewImage took the image over, so the test does not delete it; the vanished texture
    // shows that the replacement did.
    SetPreviewImage(nullptr);
    EXPECT_EQ(GetPreviewImage(), nullptr);
    EXPECT_FALSE(glIsTexture(texture)) << "the replaced preview released its texture";
}

}  // namespace
