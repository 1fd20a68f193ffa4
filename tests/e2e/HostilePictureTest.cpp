// A player whose avatar is a picture that would cost a seat gigabytes or minutes to decode,
// answered by a raw client to the avatar request a real seat sends by itself: a picture of 1.6 GB
// in a file of 1.6 MB, a 2048 x 2048 progressive JPEG that repeats a scan 20,000 times (328 KB),
// and a 2048 x 2048 TIFF of 300 samples a pixel (1.2 MB, 1.2 GB in one strip). The seat stores the
// file it asked for, refuses the picture before decoding it with one line in its debug file, shows
// the default avatar in the player's place and goes on answering.
#include "support/BmpFile.h"
#include "support/GameDriver.h"
#include "support/OwnDisplayTest.h"
#include "support/PictureFiles.h"
#include "support/RawGameClient.h"
#include "support/WindowImage.h"

#include "core/PeerPaths.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace E2E_FILE {

using namespace std::chrono_literals;

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 700;
// The default avatar's colour, the empty seat's and Ann's own avatar's, which nothing else on the
// table has.
constexpr Pixel kDefaultColour = {230, 20, 200};
constexpr Pixel kEmptyColour = {120, 120, 20};
constexpr Pixel kOwnColour = {20, 200, 230};

bool IsNear(const Pixel& p, const Pixel& colour)
{
    return std::abs(p.red - colour.red) < 10 && std::abs(p.green - colour.green) < 10 &&
           std::abs(p.blue - colour.blue) < 10;
}

class HostilePicture : public OwnDisplayConnectionTest
{
protected:
    int ColourPixels(const Pixel& colour)
    {
        const WindowImage image(*display, display->FindProgramWindow(ann.Pid()), kWidth, kHeight);
        return image.Count(0, 0, kWidth, kHeight, [&](const Pixel& p) { return IsNear(p, colour); });
    }

    // Eve joins Ann's game with the avatar name, answers Ann's request for it with picture, and
    // Ann refuses it for why.
    void ExpectRefused(const std::string& name, const std::string& picture, const std::string& why);

    GameDriver ann{"Ann"};
};

void HostilePicture::ExpectRefused(const std::string& name, const std::string& picture, const std::string& why)
{
    const std::string avatar = "images/avatars/" + name;
    WriteBmp(ann.Path() + "/images/avatars/unknown.jpg", 32, 32, kDefaultColour.red, kDefaultColour.green,
             kDefaultColour.blue);
    WriteBmp(ann.Path() + "/images/avatars/empty.jpg", 32, 32, kEmptyColour.red, kEmptyColour.green,
             kEmptyColour.blue);
    WriteBmp(ann.Path() + "/images/avatars/ann.bmp", 32, 32, kOwnColour.red, kOwnColour.green, kOwnColour.blue);
    std::string profile = ReadTextFile(ann.Path() + "/secure/PlayerProfile.txt");
    const size_t at = profile.find("PLAYERPROFILEAVATAR:unknown");
    ASSERT_NE(at, std::string::npos);
    profile.replace(at, std::string("PLAYERPROFILEAVATAR:unknown").size(), "PLAYERPROFILEAVATAR:ann.bmp");
    ann.WriteFile("secure/PlayerProfile.txt", profile);

    const unsigned short port = static_cast<unsigned short>(FindFreeUdpPort());
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Host(std::to_string(port), "2"));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1"));
    ASSERT_TRUE(WaitUntil([&] { return display->FindProgramWindow(ann.Pid()) != 0; }, 20s));
    EXPECT_EQ(ColourPixels(kDefaultColour), 0) << "no seat shows the default avatar yet";

    RawGameClient eve("Eve");
    eve.Entry().SetAvatarName(name);
    ASSERT_TRUE(eve.Join(port));
    // Ann asks for the avatar she lacks without anybody's click.
    ASSERT_TRUE(eve.PollUntil(
        [&] {
            for (const RawMessage& request : eve.MessagesOfKind(GENERICGAMEFILEREQUEST))
                if (request.text == std::to_string(kPeerFileAvatar) + "\n" + avatar + "\n")
                    return true;
            return false;
        },
        15s));
    ASSERT_TRUE(eve.SendGeneric(GENERICGAMEFILE, eve.YourId(), 1, false,
                                std::to_string(kPeerFileAvatar) + "\n" + avatar + "\n" +
                                    std::to_string(picture.size()) + "\n" + picture));

    // Eve's side sends while it is polled.
    const std::string received = "->Receiving " + avatar + " from Eve. (size: " +
                                 std::to_string(picture.size()) + " bytes)";
    EXPECT_TRUE(eve.PollUntil([&] { return CountLines(ann.GameLog(), received) == 1; }, 30s)) << ann.GameLog();
    const std::string line = "Skipped the file \"" + avatar + "\": " + why + ".";
    EXPECT_TRUE(
        eve.PollUntil([&] { return ReadTextFile(ann.Path() + "/000Debug.txt").find(line) != std::string::npos; }, 15s))
        << ReadTextFile(ann.Path() + "/000Debug.txt");
    EXPECT_TRUE(ReadTextFile(ann.Path() + "/" + avatar) == picture) << "the file she asked for is kept";

    // Ann goes on answering, and Eve's seat shows the default avatar beside Ann's own.
    EXPECT_TRUE(ann.Run("dump\tafter.txt", 10s));
    EXPECT_TRUE(eve.PollUntil([&] { return ColourPixels(kDefaultColour) >= 100; }, 15s))
        << ColourPixels(kDefaultColour) << " pixels of the default avatar";
    EXPECT_GE(ColourPixels(kOwnColour), 100);
}

TEST_F(HostilePicture, AnAvatarTooLargeToDecodeIsRefusedAndTheDefaultShown)
{
    ExpectRefused("evil.png", picture_files::BlackPng(16383, 32767),
                  "its picture of 16383 x 32767 pixels is larger than a picture may be (4096 pixels a side, 4194304 "
                  "in all)");
}

TEST_F(HostilePicture, AnAvatarOfTooManyScansIsRefusedAndTheDefaultShown)
{
    ExpectRefused("scans.jpg", picture_files::ProgressiveGreyJpeg(2048, 2048, 20000),
                  "its picture has 20001 scans, more than the 100 a picture may have");
}

TEST_F(HostilePicture, AnAvatarOfTooManySamplesIsRefusedAndTheDefaultShown)
{
    ExpectRefused("deep.tif",
                  picture_files::BlackTiff({.width = 2048, .height = 2048, .samples = 300, .compression = 8}),
                  "its picture has 300 samples a pixel, more than the 4 a picture may have");
}

}  // namespace

}  // namespace E2E_FILE
