// The SoundShare page on the real program's window: the right area's last tab shows it, its rows
// name the recent sounds kept in the plug-in's preferences, and a row's listen button plays that
// sound (heard through SDL's disk audio driver).
#include "support/OwnDisplayTest.h"
#include "support/WindowImage.h"
#include "ui/SoundTestWav.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = kRunFolderWindowWidth;
constexpr int kHeight = kRunFolderWindowHeight;
constexpr int kMenuBar = 14;
constexpr int kTabHeight = 14;
constexpr int kAreaWidth = 300;  // ZONELISTWIDTH below
constexpr int kAreaLeft = kWidth - kAreaWidth;
constexpr int kPageTop = kMenuBar + kTabHeight;
// "Outgoing recent:" lies 100 above the page's bottom edge and the first row 18 under it: counted
// from the page's top, the first row's buttons (14 high) begin 104 down, each next row 18 lower.
constexpr int kFirstRowTop = kPageTop + 104;
constexpr int kRowStep = 18;
constexpr int16_t kDing = 1234;

int CountDing(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int count = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        int16_t v = 0;
        memcpy(&v, bytes.data() + i, 2);
        count += v == kDing;
    }
    return count;
}

bool Differs(const Pixel& a, const Pixel& b)
{
    return std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 60;
}

// Pixels inside a row's send button that stand out from its body: the caption's ink.
int CaptionInk(const WindowImage& image, int row)
{
    const int top = kFirstRowTop + kRowStep * row + 3;
    const int left = kAreaLeft + 5 + 14 + 2 + 3;
    const int right = kWidth - 3 - 3;
    const Pixel body = image.At(left, top);
    return image.Count(left, top, right - left, 8,
                       [&](const Pixel& p) { return Differs(p, body); });
}

void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

using SoundShareWindow = RunFolderWindowTest;

TEST_F(SoundShareWindow, ThePageNamesTheRecentSoundsAndAListenButtonPlaysOne)
{
    std::string preferences = folder.ReadFile("secure/Preferences.txt");
    Replace(preferences, "ZONELISTWIDTH:100\r\n", "ZONELISTWIDTH:300\r\nISRIGHTAREACOLLAPSED:0\r\n");
    folder.WriteFile("secure/Preferences.txt", preferences);
    std::string pluginPreferences = folder.ReadFile("plugins/Quillmoor/pluginpreferences.txt");
    Replace(pluginPreferences, "</recentzonebackgrounds>\n",
            "</recentzonebackgrounds>\n<recentoutgoingsound>plugins/Quillmoor/sounds/ding.wav</recentoutgoingsound>\n");
    folder.WriteFile("plugins/Quillmoor/pluginpreferences.txt", pluginPreferences);
    WriteConstantWav(folder.Path() + "/plugins/Quillmoor/sounds/ding.wav", 4410, kDing);

    ScopedEnvironment environment;
    const std::string audio = folder.Path() + "/audio.raw";
    SetTestDrivers(environment, "disk");
    environment.Set("SDL_DISKAUDIOFILE", audio.c_str());
    environment.Set("SDL_DISKAUDIODELAY", "10");
    auto program = StartProgram(folder);
    ASSERT_TRUE(program && program->Started());
    TestDisplay display;
    Window window = WaitForProgramWindow(display, program->Pid(), {kWidth, kHeight});
    ASSERT_NE(window, 0u) << folder.ReadFile("stderr.txt");
    auto grab = [&] {
        window = display.FindProgramWindow(program->Pid());
        return WindowImage(display, window, kWidth, kHeight);
    };

    // The tabs sit at the right area's top; the last one drawn is "SoundShare".
    WindowImage image = SettledWindowImage(grab, 2, 12s);
    ASSERT_FALSE(image.IsEmpty());
    const int tabRow = kMenuBar + kTabHeight / 2;
    const Pixel free = image.At(kWidth - 3, tabRow);
    int tabsEnd = 0;
    for (int x = kAreaLeft; x < kWidth - 3; ++x)
        for (int y = kMenuBar + 1; y < kMenuBar + kTabHeight - 1; ++y)
            if (Differs(image.At(x, y), free))
                tabsEnd = x;
    ASSERT_GT(tabsEnd, kAreaLeft + 60) << "three tabs drawn";
    ASSERT_TRUE(ClickWindowAt(window, tabsEnd - 12, tabRow));

    // The first row's send button names ding; the rows under it are empty.
    int ink[3] = {};
    EXPECT_TRUE(WaitUntil(
        [&] {
            image = grab();
            for (int row = 0; row < 3; ++row)
                ink[row] = CaptionInk(image, row);
            return ink[0] > 15 && ink[1] == 0 && ink[2] == 0;
        },
        10s))
        << ink[0] << " " << ink[1] << " " << ink[2];
    const int before = CountDing(audio);
    ASSERT_TRUE(ClickWindowAt(window, kAreaLeft + 12, kFirstRowTop + 7));
    EXPECT_TRUE(WaitUntil([&] { return CountDing(audio) >= before + 4410 * 2; }, 10s))
        << "ding.wav heard whole once: " << CountDing(audio) - before << " samples";

    EXPECT_TRUE(CloseProgramWindow(display, *program, 20s));
}

}  // namespace

}  // namespace E2E_FILE
