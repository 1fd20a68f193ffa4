// Tests of the frame and the window on a real OpenGL window: frames only on request and one per
// pass, frames that make no textures of their own, the skins-missing line and the skin's colours
// in the frame, the layout and projection after a resize and full-screen toggles, and images that
// still draw after every mode change.
#include "table/Screenshots.h"
#include "ui/draw/Frame.h"
#include "app/EventPump.h"
#include "app/MainLoop.h"
#include "core/CoreHooks.h"
#include "core/LoopClock.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "platform/Display.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "screens/Screens.h"
#include "ui/widgets/Button.h"
#include "ui/draw/DrawBatch.h"
#include "ui/images/Image.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/widgets/Label.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/draw/Skin.h"
#include "ui/widgets/Tab.h"
#include "ui/widgets/TextField.h"
#include "ui/draw/Textures.h"
#include "ui/draw/Video.h"
#include "ui/widgets/Viewport.h"

#include "ui/DrawTestWindow.h"
#include "support/HttpTestServer.h"
#include "support/Process.h"
#include "support/TestFolder.h"
#include "support/TestState.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;

bool IsRed(const Rgb8& p)
{
    return p.red > 200 && p.green < 60 && p.blue < 60;
}

// Counts how often the frame drew it.
class CountingWidget : public ObjectClass
{
public:
    void Draw() override { ++draws; }
    int draws = 0;
};

// Draws each image it is given at (10 + 70 i, 10), 64 x 32, in window coordinates.
class ImageStrip : public ObjectClass
{
public:
    std::vector<std::function<ImageClass*()>> images;

    void Draw() override
    {
        for (size_t i = 0; i < images.size(); ++i) {
            if (ImageClass* image = images[i]()) {
                glColor3f(1.0f, 1.0f, 1.0f);
                image->DrawAt(10 + 70 * static_cast<int>(i), 10, 64, 32, 0);
            }
        }
    }
};

// A window of 400 x 300, a state object with its windows built and a skin.
class FrameTest : public WorkFolderTest
{
protected:
    void SetUp() override
    {
        if (!DrawTestHasDisplay())
            GTEST_SKIP() << "needs an X display";
        ASSERT_TRUE(OpenDrawTestWindow(kWidth, kHeight)) << SDL_GetError();
        state.Renew();
        gState->SetScreenWidth(kWidth);
        gState->SetScreenHeight(kHeight);
        gSkin = new SkinClass();
        SetLoopClock(&clock);
        BuildAllWindows();
        ResizeWindow(kWidth, kHeight);
        ClearNeedsRedraw();
    }

    void TearDown() override
    {
        SetVideoModeFunctionForTests(nullptr);
        SetLoopClock(nullptr);
        SetIsSkinsMissing(false);
        DeleteSingleImages();
        state.Drop();
        delete gSkin;
        gSkin = nullptr;
        ClearNeedsRedraw();
        CloseDrawTestWindow();
    }

    static ViewportClass* MainWindow() { return GetWidgets().mainWindow; }

    // The plug-in creator's view holds nothing: the window shows the views' background colour
    // where the game view would show its table.
    // View 3 is empty; without a plug-in the preferences stay shown, so they are hidden by hand.
    static void ShowEmptyView()
    {
        gCoreHooks.SetMainWindowView(3);
        if (ViewportClass* preferences = GetWidgets().preferencesWindow)
            preferences->SetIsVisible(false);
    }

    // Red pixels in the band of the skins-missing line (10, window height - 40) and in the whole
    // window.
    static std::pair<int, int> CountErrorLinePixels()
    {
        const int height = gState->GetScreenHeight();
        const int band = CountBackPixels(8, height - 46, gState->GetScreenWidth() - 8, 20, IsRed);
        return {band, CountBackPixels(0, 0, gState->GetScreenWidth(), height, IsRed)};
    }

    FakeLoopClock clock{100000, 1700000000};
    MainLoopState loop;
    TestState state{TestState::Empty{}};
};

TEST_F(FrameTest, ManyRequestsInOnePassGiveOneFrameAndNoRequestNone)
{
    auto* counter = new CountingWidget();
    MainWindow()->AddChild(counter);
    // The window's own events (exposure, the pointer of other tests) ask for frames of their own
    // at any time; here only the requests the test makes count.
    SDL_EventState(0xFF, SDL_IGNORE);
    RunMainLoopPass(loop);
    counter->draws = 0;

    RunMainLoopPass(loop);
    RunMainLoopPass(loop);
    EXPECT_EQ(counter->draws, 0) << "nothing asked for a frame";

    for (int i = 0; i < 100; ++i)
        SetNeedsRedraw();
    // The download worker asks from its own thread.
    std::thread worker([] {
        for (int i = 0; i < 100; ++i)
            SetNeedsRedraw();
    });
    worker.join();
    RunMainLoopPass(loop);
    EXPECT_EQ(counter->draws, 1);
    EXPECT_FALSE(GetNeedsRedraw());
    RunMainLoopPass(loop);
    EXPECT_EQ(counter->draws, 1) << "no new request, no new frame";

    SetNeedsRedraw();
    EXPECT_TRUE(DrawFrameIfNeeded(clock.GetTicks()));
    EXPECT_FALSE(DrawFrameIfNeeded(clock.GetTicks()));
    EXPECT_EQ(counter->draws, 2);
}

TEST_F(FrameTest, WithoutSkinsFolderEveryFrameShowsTheErrorLineAndTheBuiltInColours)
{
    EXPECT_TRUE(LoadSkinByName("default"));
    ASSERT_TRUE(GetIsSkinsMissing());
    ShowEmptyView();
    for (int frame = 0; frame < 2; ++frame) {
        DrawFrame();
        const auto [band, all] = CountErrorLinePixels();
        EXPECT_GT(band, 100) << "frame " << frame << ": the red line at (10, height - 40)";
        EXPECT_EQ(all, band) << "frame " << frame << ": and no red elsewhere";
        // The root viewport in the built-in GENERAL DEFAULT body colour (0.274, 0.501, 1).
        EXPECT_TRUE(IsNear(ReadBackPixel(200, 100), 69, 127, 255)) << ReadBackPixel(200, 100);
    }

    // The line follows the window's upper edge.
    ResizeWindow(kWidth, kHeight - 60);
    DrawFrame();
    const auto [band, all] = CountErrorLinePixels();
    EXPECT_GT(band, 100);
    EXPECT_EQ(all, band);
}

// The texture names in use in the current context, among the first few thousand.
std::vector<GLuint> LiveTextureNames()
{
    std::vector<GLuint> names;
    for (GLuint name = 1; name < 4096; ++name) {
        if (glIsTexture(name))
            names.push_back(name);
    }
    return names;
}

TEST_F(FrameTest, FramesKeepOneGlyphTextureAndMakeNoOther)
{
    auto* label = new LabelClass();
    MainWindow()->AddChild(label);
    label->Setup(MainWindow(), 20, 20, "Text in every frame");
    const std::vector<GLuint> before = LiveTextureNames();
    // The process's first frame draws its text directly and a later one captures the glyphs; by
    // the second frame the glyphs' texture is there either way.
    DrawFrame();
    DrawFrame();
    const std::vector<GLuint> afterSecond = LiveTextureNames();
    EXPECT_EQ(afterSecond.size(), before.size() + 1) << "the glyphs' texture, kept for the next frames";
    for (int frame = 0; frame < 100; ++frame)
        DrawFrame();
    EXPECT_EQ(LiveTextureNames(), afterSecond) << "a frame makes no texture of its own";
}

// Records the images-this-frame flag of every frame it is drawn in.
class ImageFlagWidget : public ObjectClass
{
public:
    void Draw() override { flags.push_back(gState->GetIsImagesThisFrame()); }
    std::vector<bool> flags;
};

TEST_F(FrameTest, ImagesAreLeftOutOfFramesDrawnDuringADragOnlyWhenTheSwitchIsOff)
{
    auto* widget = new ImageFlagWidget();
    MainWindow()->AddChild(widget);
    InputState& input = gState->GetInputState();
    bool& useImagesDuringMotion = gState->GetDisplaySettings().isUsingNoImagesOnMotion;

    const struct
    {
        bool useImagesDuringMotion;
        bool dragging;
        bool imagesDrawn;
    } cases[] = {{true, false, true}, {true, true, true}, {false, true, false}, {false, false, true}};
    for (const auto& c : cases) {
        useImagesDuringMotion = c.useImagesDuringMotion;
        input.isDragInProgress = c.dragging;
        widget->flags.clear();
        DrawFrame();
        ASSERT_EQ(widget->flags.size(), 1u);
        EXPECT_EQ(widget->flags[0], c.imagesDrawn) << "switch " << c.useImagesDuringMotion << ", drag " << c.dragging;
    }
}

TEST_F(FrameTest, ARequestedScreenshotHoldsTheFrameButNotTheErrorLine)
{
    EXPECT_TRUE(LoadSkinByName("default"));
    ASSERT_TRUE(GetIsSkinsMissing());
    ShowEmptyView();
    gState->SetIsScreenshotRequested(true);
    DrawFrame();
    EXPECT_FALSE(gState->GetIsScreenshotRequested()) << "the request is honoured once";
    const auto [band, frameRed] = CountErrorLinePixels();
    EXPECT_GT(band, 100) << "the frame itself still shows the line";
    const int frameBody = CountBackPixels(0, 0, kWidth, kHeight, [](const Rgb8& p) { return IsNear(p, 69, 127, 255); });

    std::vector<std::string> names;
    const std::string folder = GetScreenshotsFolder();
    // The folder also holds the gallery page the screenshot rewrote.
    const auto listShots = [&] {
        std::vector<std::string> all;
        EXPECT_TRUE(PlatformListFolder(folder, all));
        names.clear();
        std::copy_if(all.begin(), all.end(), std::back_inserter(names),
                     [](const std::string& name) { return name.ends_with(".bmp"); });
    };
    listShots();
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].size(), 21u) << names[0];
    SDL_Surface* shot = SDL_LoadBMP((folder + names[0]).c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, kWidth);
    EXPECT_EQ(shot->h, kHeight);
    int red = 0;
    int body = 0;
    SDL_LockSurface(shot);
    for (int y = 0; y < shot->h; ++y) {
        for (int x = 0; x < shot->w; ++x) {
            const int bytes = shot->format->BytesPerPixel;
            const Uint8* at = static_cast<Uint8*>(shot->pixels) + y * shot->pitch + x * bytes;
            Uint32 value = 0;
            for (int k = bytes - 1; k >= 0; --k)
                value = (value << 8) | at[k];
            Uint8 r, g, b;
            SDL_GetRGB(value, shot->format, &r, &g, &b);
            const Rgb8 pixel{r, g, b};
            red += IsRed(pixel) ? 1 : 0;
            body += IsNear(pixel, 69, 127, 255) ? 1 : 0;
        }
    }
    SDL_UnlockSurface(shot);
    SDL_FreeSurface(shot);
    EXPECT_EQ(red, 0);
    EXPECT_GT(body, 1000);
    EXPECT_EQ(body, frameBody + frameRed) << "the frame as drawn, with root viewport colour where the line is";

    DrawFrame();
    listShots();
    EXPECT_EQ(names.size(), 1u) << "no request, no screenshot";
}

// The screenshot is saved, and its line written, after the log was drawn in that frame: the next
// frame, which shows the line, comes without any other request.
TEST_F(FrameTest, TheFrameThatSavesAScreenshotAsksForTheNextOne)
{
    ShowEmptyView();
    gState->SetIsScreenshotRequested(true);
    SetNeedsRedraw();
    ASSERT_TRUE(DrawFrameIfNeeded(0));
    EXPECT_FALSE(gState->GetIsScreenshotRequested());
    EXPECT_TRUE(GetNeedsRedraw()) << "the screenshot's line waits for an unrelated redraw";
    ASSERT_TRUE(DrawFrameIfNeeded(0));
    EXPECT_FALSE(GetNeedsRedraw()) << "one more frame only";
}

TEST_F(FrameTest, DownloadProgressShowsBesideTheStopButtonOnlyWhileADownloadRuns)
{
    auto* stopButton = new ButtonClass();
    stopButton->SetX(100);
    stopButton->SetY(250);
    stopButton->SetWidth(12);
    stopButton->SetHeight(12);
    MainWindow()->AddChild(stopButton);
    auto* preferencesTab = new ObjectClass();
    MainWindow()->AddChild(preferencesTab);
    StateWidgets& widgets = GetWidgets();
    widgets.downloadStopButton = stopButton;
    widgets.preferencesTab = preferencesTab;
    const auto countGreen = [] {
        return CountBackPixels(115, 245, 250, 25,
                               [](const Rgb8& p) { return p.green > 200 && p.red < 60 && p.blue < 60; });
    };

    // The button's square as the frame drew it.
    const auto buttonSquare = [] {
        std::vector<int> pixels;
        CountBackPixels(100, 250, 12, 12, [&](const Rgb8& p) {
            pixels.push_back(p.red << 16 | p.green << 8 | p.blue);
            return true;
        });
        return pixels;
    };

    stopButton->SetIsVisible(true);
    DrawFrame();
    EXPECT_FALSE(stopButton->GetIsVisibleFlag()) << "no download, no stop button";
    EXPECT_EQ(countGreen(), 0);
    DrawFrame();
    const std::vector<int> withoutButton = buttonSquare();

    HttpTestServer server;
    HttpTestServer::Reply reply;
    reply.body = std::string(10000, 'x');
    reply.stallForever = true;
    server.Set("/card.jpg", reply);
    ASSERT_EQ(QueueDownload(server.Url("/card.jpg").c_str(), "card.jpg", nullptr, nullptr, 0, 0, 0, 0, 0), 0);
    PumpDownloads();
    ASSERT_TRUE(WaitUntil([] { return gState->GetDownloadQueue()->GetBytesDone() == 5000; }, std::chrono::seconds(20)));
    DrawFrame();
    EXPECT_TRUE(stopButton->GetIsVisibleFlag());
    EXPECT_NE(buttonSquare(), withoutButton) << "the frame draws the button";
    EXPECT_GT(countGreen(), 20) << "the progress text in green beside the button";

    // The very frame after the download ended shows neither: it may be the last one drawn.
    StopDownloadsFunction();
    DrawFrame();
    EXPECT_FALSE(stopButton->GetIsVisibleFlag());
    EXPECT_EQ(buttonSquare(), withoutButton) << "a stop button left in the frame";
    EXPECT_EQ(countGreen(), 0);
}

TEST_F(FrameTest, SkinFileColoursAppearInTheWidgetsAndNoErrorLine)
{
    // A skin file as the skin editor writes it, with its own GENERAL DEFAULT body colour.
    std::string skin;
    char type[kSkinNameBufferSize];
    char state[kSkinNameBufferSize];
    char component[kSkinNameBufferSize];
    for (int t = 0; t < kNumObjectTypes; ++t) {
        GetSkinObjectTypeName(t, type);
        for (int s = 0; s < kNumObjectStates; ++s) {
            GetSkinStateName(s, state);
            for (int c = 0; c < kNumObjectComponents; ++c) {
                GetSkinComponentName(c, component);
                const bool body = t == kSkinGeneral && s == kSkinDefault && c == kSkinBody;
                skin += std::string(type) + "-" + state + "-" + component + ":\t" +
                        (body ? "0.2\t0.8\t0.4" : "0.1\t0.2\t0.3") + "\n";
            }
        }
        skin += "\n";
    }
    folder.WriteFile("skins/mine.txt", skin);

    ASSERT_FALSE(LoadSkinByName("mine"));
    EXPECT_FALSE(GetIsSkinsMissing());
    ShowEmptyView();
    DrawFrame();
    EXPECT_TRUE(IsNear(ReadBackPixel(200, 100), 51, 204, 102)) << ReadBackPixel(200, 100);
    EXPECT_EQ(CountErrorLinePixels().second, 0);

    // A nested panel draws in the same skin colour at its own place.
    auto* panel = new ViewportClass();
    panel->Setup(MainWindow(), 50, 60, 80, 40);
    MainWindow()->AddChild(panel);
    gSkin->GetColor(kSkinGeneral, kSkinDefault, kSkinBody)->SetRGB(0.0f, 0.0f, 1.0f);
    DrawFrame();
    EXPECT_TRUE(IsNear(ReadBackPixel(90, 80), 0, 0, 255)) << ReadBackPixel(90, 80);
}

// Writes a 64 x 32 BMP file of one colour.
void WriteImageFile(const std::string& path, Uint8 red, Uint8 green, Uint8 blue)
{
    SDL_Surface* surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 64, 32, 24, 0x0000FF, 0x00FF00, 0xFF0000, 0);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, red, green, blue));
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos)
        std::system(("mkdir -p '" + path.substr(0, slash) + "'").c_str());
    ASSERT_EQ(SDL_SaveBMP(surface, path.c_str()), 0) << path;
    SDL_FreeSurface(surface);
}

void ExpectPixelProjection(int width, int height)
{
    GLfloat matrix[16] = {};
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    EXPECT_NEAR(matrix[0], 2.0f / static_cast<float>(width), 1e-6);
    EXPECT_NEAR(matrix[5], 2.0f / static_cast<float>(height), 1e-6);
    EXPECT_NEAR(matrix[10], -2.0f / 1000.0f, 1e-6);
    EXPECT_NEAR(matrix[12], -1.0f, 1e-6);
    EXPECT_NEAR(matrix[13], -1.0f, 1e-6);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], width);
    EXPECT_EQ(viewport[3], height);
}

// Every kind of image the program keeps, each in its own colour, drawn by a widget of the tree.
class FrameImagesTest : public FrameTest
{
protected:
    struct Probe
    {
        const char* name;
        Uint8 red, green, blue;
    };
    static constexpr Probe kProbes[] = {
        {"avatar", 200, 40, 120},          {"general image", 40, 200, 120}, {"table background", 120, 40, 200},
        {"zone background", 200, 200, 40}, {"preview", 40, 120, 200},       {"skin image", 120, 200, 40},
    };

    void SetUp() override
    {
        FrameTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        const std::string paths[] = {"images/avatars/probe.bmp",     "images/general.bmp",
                                     "images/backgrounds/probe.bmp", "images/zonebackgrounds/probe.bmp",
                                     "images/preview.bmp",           "skins/probe.bmp"};
        for (size_t i = 0; i < std::size(kProbes); ++i)
            WriteImageFile(folder.Path() + "/" + paths[i], kProbes[i].red, kProbes[i].green, kProbes[i].blue);

        const int avatar = gState->GetAvatarImages()->FindOrAddImage("images/avatars/probe.bmp");
        const int general = gState->GetGeneralImages()->FindOrAddImage("images/general.bmp");
        ASSERT_GE(avatar, 0);
        ASSERT_GE(general, 0);
        LoadBackgroundImage("probe.bmp");
        LoadZoneBackgroundImage("probe.bmp");
        auto* preview = new ImageClass();
        ASSERT_FALSE(preview->Load("images/preview.bmp"));
        SetPreviewImage(preview);
        LoadSkinImage("probe.bmp");

        strip = new ImageStrip();
        strip->images = {
            [avatar] { return gState->GetAvatarImages()->GetImage(avatar); },
            [general] { return gState->GetGeneralImages()->GetImage(general); },
            [] { return GetTableBackgroundImage(); },
            [] { return GetZoneBackgroundImage(); },
            [] { return GetPreviewImage(); },
            [] { return GetSkinImage(); },
        };
        MainWindow()->AddChild(strip);
    }

    // Draws a frame and checks every image's colour at its place.
    void ExpectEveryImageDraws(const char* when)
    {
        DrawFrame();
        for (size_t i = 0; i < std::size(kProbes); ++i) {
            const Rgb8 pixel = ReadBackPixel(10 + 70 * static_cast<int>(i) + 32, 10 + 16);
            EXPECT_TRUE(IsNear(pixel, kProbes[i].red, kProbes[i].green, kProbes[i].blue, 4))
                << kProbes[i].name << ' ' << when << ": " << pixel;
        }
    }

    ImageStrip* strip = nullptr;
};

TEST_F(FrameImagesTest, ImagesDrawAfterAResizeAndTwoFullScreenTogglesWithoutAPlugin)
{
    ASSERT_FALSE(gState->GetIsPluginLoaded());
    // A panel 50 pixels below the upper edge that keeps that distance and widens with the window.
    auto* panel = new ViewportClass();
    panel->Setup(MainWindow(), 10, kHeight - 70, 100, 20);
    panel->SetResizeMode(2);
    panel->SetResizeMode(6);
    MainWindow()->AddChild(panel);
    auto expectLayout = [&](int width, int height, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_NE(gScreenSurface, nullptr);
        EXPECT_EQ(gScreenSurface->w, width);
        EXPECT_EQ(gScreenSurface->h, height);
        EXPECT_EQ(gState->GetScreenWidth(), width);
        EXPECT_EQ(gState->GetScreenHeight(), height);
        EXPECT_EQ(MainWindow()->GetWidth(), width);
        EXPECT_EQ(MainWindow()->GetHeight(), height);
        EXPECT_EQ(panel->GetTop(), height - 50);
        EXPECT_EQ(panel->GetWidth(), 100 + width - kWidth);
        EXPECT_EQ(panel->GetHeight(), 20);
        ExpectPixelProjection(width, height);
    };

    ExpectEveryImageDraws("at first");

    ASSERT_TRUE(ResizeVideoMode(600, 450));
    expectLayout(600, 450, "after a resize");
    ExpectEveryImageDraws("after a resize");

    int desktopWidth = 0;
    int desktopHeight = 0;
    GetDesktopSize(desktopWidth, desktopHeight);
    ClearNeedsRedraw();
    ToggleFullScreen();
    EXPECT_TRUE(GetNeedsRedraw());
    EXPECT_TRUE(gState->GetDisplaySettings().isFullScreen);
    EXPECT_TRUE(gVideoFlags & SDL_FULLSCREEN);
    expectLayout(desktopWidth, desktopHeight, "in full screen");
    ExpectEveryImageDraws("in full screen");

    ToggleFullScreen();
    EXPECT_FALSE(gState->GetDisplaySettings().isFullScreen);
    EXPECT_FALSE(gVideoFlags & SDL_FULLSCREEN);
    expectLayout(600, 450, "back from full screen: the windowed size of before");
    EXPECT_EQ(gState->GetDisplaySettings().mainWindowWidth, 600);
    EXPECT_EQ(gState->GetDisplaySettings().mainWindowHeight, 450);
    ExpectEveryImageDraws("back from full screen");
}

// Refuses every full-screen mode.
SDL_Surface* RefuseFullScreen(int width, int height, int bpp, Uint32 flags)
{
    return (flags & SDL_FULLSCREEN) != 0 ? nullptr : SDL_SetVideoMode(width, height, bpp, flags);
}

TEST_F(FrameImagesTest, FullScreenThatCannotBeSetKeepsTheWindowedMode)
{
    SetVideoModeFunctionForTests(RefuseFullScreen);
    ClearNeedsRedraw();
    ToggleFullScreen();
    EXPECT_FALSE(gState->GetDisplaySettings().isFullScreen);
    EXPECT_FALSE(gVideoFlags & SDL_FULLSCREEN);
    ASSERT_NE(gScreenSurface, nullptr);
    EXPECT_FALSE(gScreenSurface->flags & SDL_FULLSCREEN);
    EXPECT_EQ(gScreenSurface->w, kWidth);
    EXPECT_EQ(gScreenSurface->h, kHeight);
    EXPECT_EQ(gState->GetScreenWidth(), kWidth);
    EXPECT_EQ(gState->GetScreenHeight(), kHeight);
    EXPECT_TRUE(GetNeedsRedraw());
    ExpectPixelProjection(kWidth, kHeight);
    ExpectEveryImageDraws("after the refused mode");

    SetVideoModeFunctionForTests(nullptr);
    ToggleFullScreen();
    EXPECT_TRUE(gState->GetDisplaySettings().isFullScreen) << "a later toggle still works";
    ToggleFullScreen();
    EXPECT_EQ(gScreenSurface->w, kWidth);
}

// Draws with the primitives no common widget uses, overlapping one another and the widgets.
class EveryPrimitiveWidget : public ObjectClass
{
public:
    void Draw() override
    {
        ColorClass fill;
        fill.SetRGB(0.61f, 0.33f, 0.12f);
        ColorClass outline;
        outline.SetRGB(0.1f, 0.9f, 0.8f);
        DrawMenuBoxColor(150, 150, 120, 60, fill, outline);
        DrawTabShapePartColor(160, 200, 50, 20, outline, fill, 1);
        DrawUpperTabShapeColor(200, 120, 80, 30, fill, outline);
        DrawStarMark(300, 80, 25, true, 0.9f, 0.9f, 0.1f);
        DrawCheckMark(180, 160, 20, 20, 0.2f, 0.8f, 0.2f, 0, 0, 0);
        DrawTriangle(260, 180, 15, 15, 1, 1, 1, 0, 0, 0, 2);
        DrawTextAt("Outlined over the panel", 155, 170, 0, 0, 0, 2, true);
        DrawTextThreeColors(155, 185, 6, "one ", 1, 0, 0, "two ", 0, 1, 0, "three", 0, 0, 1);
        DrawShadedQuad(330, 30, 390, 30, 390, 70, 330, 70, 1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1);
        DrawTooltip("A balloon over everything else", 220, 220, 150, 800);
    }
};

// Panels at odd places, one partly off the window, holding buttons, labels, tabs, a log and an
// open pull-down list; the primitives above; and the images strip of the fixture.
TEST_F(FrameImagesTest, TheFrameComesOutTheSameBatchedAndInImmediateMode)
{
    gSkin->SetDefaultColors();
    gState->GetDisplaySettings().isTransparent = true;
    const int places[3][2] = {{13, 57}, {-25, 161}, {217, 149}};
    for (const auto& place : places) {
        auto* panel = new ViewportClass();
        MainWindow()->AddChild(panel);
        panel->Setup(MainWindow(), place[0], place[1], 170, 130);
        for (int row = 0; row < 4; ++row) {
            auto* button = new ButtonClass();
            panel->AddChild(button);
            button->Setup(panel, 0, row * 17, 80, 16, ("Button " + std::to_string(row)).c_str(), nullptr, nullptr);
            auto* label = new LabelClass();
            panel->AddChild(label);
            label->Setup(panel, 84, row * 17 + 3, "Label text");
        }
        auto* tab = new TabClass();
        panel->AddChild(tab);
        tab->Setup(panel, 0, 70, -1, 16, "A tab", nullptr, nullptr, 0, nullptr);
        auto* log = new TextFieldClass();
        panel->AddChild(log);
        SetupTextField(log, panel, 60, 70, 100, 50);
        for (const char* line : {"First line of the log", "Second, longer line that runs past the edge", "Third"})
            log->AddLine(line);
        auto* selector = new PullDownSelectorClass();
        panel->AddChild(selector);
        selector->Setup(panel, 100, 110, 60, 16, nullptr);
        for (const char* entry : {"Alpha", "Beta", "Gamma"})
            selector->FindOrAddEntry(entry);
        selector->SetIsOpen(true);
    }
    MainWindow()->AddChild(new EveryPrimitiveWidget());

    SetDrawBatching(false);
    DrawFrame();
    const std::vector<unsigned char> immediate = ReadBackPixels(kWidth, kHeight);
    SetDrawBatching(true);
    DrawFrame();
    const std::vector<unsigned char> batched = ReadBackPixels(kWidth, kHeight);
    int differing = 0;
    for (size_t i = 0; i < immediate.size(); ++i)
        differing += immediate[i] != batched[i] ? 1 : 0;
    EXPECT_EQ(differing, 0) << "colour channels that differ";

    // A frame with something in it: the images, the white outline and the balloon's text.
    EXPECT_TRUE(IsNear(ReadBackPixel(10 + 32, 10 + 16), kProbes[0].red, kProbes[0].green, kProbes[0].blue, 4));
    EXPECT_GT(CountBackPixels(150, 165, 120, 20, [](const Rgb8& p) { return IsNear(p, 255, 255, 255, 0); }), 20);
}

}  // namespace
