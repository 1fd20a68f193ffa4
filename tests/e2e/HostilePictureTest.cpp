// A player whose avatar is a picture that would cost a seat gigabytes or seconds to decode,
// answered by a raw client to the avatar request a real seat sends by itself: a picture of 1.6 GB
// in a file of 1.6 MB, a 2048 x 2048 progressive JPEG that repeats a scan 20,000 times (328 KB), a
// 2048 x 2048 TIFF of 300 samples a pixel (1.2 MB, 1.2 GB in one strip), a 2048 x 2048 PNG whose
// data runs on by 3 GB of zeros past its rows (2.9 MB), and a 2048 x 2048 GIF that clears its code
// table before every pixel (3.2 MB), and a PNG cut inside a text chunk (42 bytes). The seat stores
// the file it asked for, refuses the picture before decoding it with one line in its debug file,
// shows the default avatar in the player's place and goes on answering. The largest PNG, GIF and
// JPEG a seat decodes show as they are.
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
#include <memory>
#include <string>
#include <vector>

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

    // Ann, whose own avatar and the default one have colours nothing else has, hosts a game of
    // seats on port and shows its window.
    void StartHosting(const std::string& seats);
    // client joins Ann's game with the avatar name, answers Ann's request for it with picture and
    // waits until Ann has received it.
    void SendAvatar(RawGameClient& client, const std::string& name, const std::string& picture);
    // Eve joins Ann's game with the avatar name, answers Ann's request for it with picture, and
    // Ann refuses it for why.
    void ExpectRefused(const std::string& name, const std::string& picture, const std::string& why);

    GameDriver ann{"Ann"};
    unsigned short port = 0;
};

void HostilePicture::StartHosting(const std::string& seats)
{
    WriteBmp(ann.Path() + "/images/avatars/unknown.jpg", 32, 32, kDefaultColour.red, kDefaultColour.green,
             kDefaultColour.blue);
    WriteBmp(ann.Path() + "/images/avatars/empty.jpg", 32, 32, kEmptyColour.red, kEmptyColour.green, kEmptyColour.blue);
    WriteBmp(ann.Path() + "/images/avatars/ann.bmp", 32, 32, kOwnColour.red, kOwnColour.green, kOwnColour.blue);
    std::string profile = ReadTextFile(ann.Path() + "/secure/PlayerProfile.txt");
    const size_t at = profile.find("PLAYERPROFILEAVATAR:unknown");
    ASSERT_NE(at, std::string::npos);
    profile.replace(at, std::string("PLAYERPROFILEAVATAR:unknown").size(), "PLAYERPROFILEAVATAR:ann.bmp");
    ann.WriteFile("secure/PlayerProfile.txt", profile);

    port = static_cast<unsigned short>(FindFreeUdpPort());
    ASSERT_TRUE(ann.Start());
    ASSERT_TRUE(ann.Host(std::to_string(port), seats));
    ASSERT_TRUE(ann.WaitForSeatValue("status", "Game: hosting 1"));
    ASSERT_TRUE(WaitUntil([&] { return display->FindProgramWindow(ann.Pid()) != 0; }, 20s));
    EXPECT_EQ(ColourPixels(kDefaultColour), 0) << "no seat shows the default avatar yet";
}

void HostilePicture::SendAvatar(RawGameClient& client, const std::string& name, const std::string& picture)
{
    const std::string avatar = "images/avatars/" + name;
    client.Entry().SetAvatarName(name);
    ASSERT_TRUE(client.Join(port));
    // Ann asks for the avatar she lacks without anybody's click.
    ASSERT_TRUE(client.PollUntil(
        [&] {
            for (const RawMessage& request : client.MessagesOfKind(GENERICGAMEFILEREQUEST))
                if (request.text == std::to_string(kPeerFileAvatar) + "\n" + avatar + "\n")
                    return true;
            return false;
        },
        15s));
    ASSERT_TRUE(client.SendGeneric(GENERICGAMEFILE, client.YourId(), 1, false,
                                   std::to_string(kPeerFileAvatar) + "\n" + avatar + "\n" +
                                       std::to_string(picture.size()) + "\n" + picture));
    // The client's side sends while it is polled.
    const std::string received = "->Receiving " + avatar + " from " + client.Entry().GetName() +
                                 ". (size: " + std::to_string(picture.size()) + " bytes)";
    EXPECT_TRUE(client.PollUntil([&] { return CountLines(ann.GameLog(), received) == 1; }, 30s)) << ann.GameLog();
}

void HostilePicture::ExpectRefused(const std::string& name, const std::string& picture, const std::string& why)
{
    StartHosting("2");
    RawGameClient eve("Eve");
    SendAvatar(eve, name, picture);
    if (HasFatalFailure())
        return;
    const std::string avatar = "images/avatars/" + name;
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

TEST_F(HostilePicture, AnAvatarWhoseDataRunsOnPastItsRowsIsRefusedAndTheDefaultShown)
{
    ExpectRefused("runon.png", picture_files::BlackPng(2048, 2048, 3'000'000'000),
                  "its picture's data runs on past its last row");
}

TEST_F(HostilePicture, AnAvatarThatClearsItsCodesBeforeEveryPixelIsRefusedAndTheDefaultShown)
{
    ExpectRefused("slow.gif", picture_files::ClearingGif(2048, 2048, 1),
                  "its picture's data clears its code table 4194303 times, more than the 131072 a picture of its "
                  "size may");
}

// Its decoder read past the end of a PNG as if the bytes were there: a text chunk that claims more
// than the file holds kept it reading the chunk's last bytes again for ever.
TEST_F(HostilePicture, AnAvatarCutInsideAChunkIsRefusedAndTheDefaultShown)
{
    ExpectRefused("cut.png", picture_files::BlackPng(3, 2).substr(0, 33) + picture_files::Be32(515) + "tEXta",
                  "the layout of its picture cannot be read");
}

// The largest picture a seat decodes, as a PNG, a GIF that clears its code table as often as a
// picture may, and a JPEG, each of a colour of its own: Ann shows all three.
TEST_F(HostilePicture, TheLargestAvatarsOfEachKindAreShown)
{
    struct Shown
    {
        const char* player;
        const char* name;
        std::string picture;
        Pixel colour;
    };
    const Shown shown[] = {
        {"Eve", "wide.png", picture_files::FlatPng(2048, 2048, 240, 140, 20), {240, 140, 20}},
        {"Finn", "wide.gif", picture_files::ClearingGif(2048, 2048, 32, 40, 200, 60), {40, 200, 60}},
        {"Gus", "wide.jpg", picture_files::FlatJpeg(2048, 2048, 40, 90, 220), {40, 90, 220}},
    };
    StartHosting("4");
    std::vector<std::unique_ptr<RawGameClient>> clients;
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(ColourPixels(s.colour), 0);
        clients.push_back(std::make_unique<RawGameClient>(s.player));
        SendAvatar(*clients.back(), s.name, s.picture);
        if (HasFatalFailure())
            return;
    }
    for (const Shown& s : shown) {
        SCOPED_TRACE(s.name);
        EXPECT_TRUE(WaitUntil(
            [&] {
                for (const auto& client : clients)
                    client->Poll();
                return ColourPixels(s.colour) >= 100;
            },
            15s))
            << ColourPixels(s.colour) << " pixels of the avatar";
    }
    EXPECT_EQ(ReadTextFile(ann.Path() + "/000Debug.txt").find("Skipped the file"), std::string::npos);
}

}  // namespace

}  // namespace E2E_FILE
