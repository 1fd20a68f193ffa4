// The screenshots folder's gallery page: its text for a listing, and writing it for the folder.
#include "table/Screenshots.h"

#include "core/Files.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include "support/TestFolder.h"
#include "support/TestState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Both tests compare the whole page as one string, so each space and line break here, in kTail and
// in Picture has to match the generated page exactly.
const char* const kHead = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                          "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                          "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                          "<head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
                          "<title>Tavvikard Screenshots</title>\n"
                          "</head>\n"
                          "<body>\n"
                          "<h2 align=\"center\"><a href=\"https://tavvikard.org\">Tavvikard</a> Screenshots</h2>\n"
                          "<center>\n";
// The page ends right after the closing html tag, with no final line break.
const char* const kTail = "</center>\n</body>\n</html>";

// One picture of the page, with its date row when date is not empty.
std::string Picture(const std::string& source, const std::string& date = "")
{
    // source goes into the markup as it stands, so a caller passes a name with special characters
    // already escaped, such as a&amp;b for a&b.
    std::string text = "<table width=\"100\" border=\"1\" cellspacing=\"2\" cellpadding=\"2\">\n <tr>\n  <td><img src=\"" +
                       source + "\"></td>\n </tr>\n";
    if (!date.empty())
        text += " <tr>\n  <td>\n" + date + "</td>\n</tr>\n";
    return text + "</table><br>\n";
}

TEST(ScreenshotGalleryPageTest, ListsTheImagesInOrderDatedOnesWithTheirTimeAndEveryNameEscaped)
{
    // Only names with an image extension get a picture, in either letter case: mine.JPG is listed,
    // while index.html and notes.txt are left out.
    const std::vector<std::string> names = {
        "00-01-02,00.30.00.bmp", "00-01-02,12.30.00.bmp", "00-01-02,23.05.00.bmp", "12-04-11,14.05.09.bmp",
        "a&b<c>\"d\".png",       "index.html",            "mine.JPG",              "notes.txt",
    };
    // A name reads year-month-day,hour.minute.second; its date row puts the month first and drops
    // the seconds and the leading zeros of month, day and hour. So 12-04-11,14.05.09 becomes
    // 4/11/12, 2:05PM. A name without this pattern gets no date row.
    const std::string expected = std::string(kHead) + Picture("00-01-02,00.30.00.bmp", "1/2/00, 0:30AM") +
                                 Picture("00-01-02,12.30.00.bmp", "1/2/00, 12:30AM") +
                                 Picture("00-01-02,23.05.00.bmp", "1/2/00, 11:05PM") +
                                 Picture("12-04-11,14.05.09.bmp", "4/11/12, 2:05PM") +
                                 Picture("a&amp;b&lt;c&gt;&quot;d&quot;.png") + Picture("mine.JPG") + kTail;
    EXPECT_EQ(MakeScreenshotGalleryPage(names), expected);
}

class ScreenshotGalleryTest : public WorkFolderTest
{
protected:
    // The plug-in's name is part of the gallery path. The state member is constructed before this
    // body runs, so gState can be used here.
    ScreenshotGalleryTest() { gState->GetPlugin()->SetName("Testgame"); }

    TestState state;
};

TEST_F(ScreenshotGalleryTest, TheFoldersPageListsItsImagesByNameAndAMissingFolderHasNone)
{
    const std::string screenshots = "plugins/Testgame/screenshots/";
    EXPECT_EQ(GetScreenshotGalleryPath(), screenshots + "index.html");
    // With no screenshots folder, the call creates neither the folder nor a page.
    WriteScreenshotIndex();
    EXPECT_FALSE(PathExists("plugins/Testgame/screenshots"));
    EXPECT_FALSE(FileExists((screenshots + "index.html").c_str()));

    // b.png is written before the dated picture but expected after it, which shows that the page
    // sorts by name.
    for (const char* name : {"b.png", "12-04-11,14.05.09.bmp", "readme.txt"})
        folder.WriteFile(screenshots + name, "x");
    WriteScreenshotIndex();
    EXPECT_EQ(folder.ReadFile(screenshots + "index.html"),
              std::string(kHead) + Picture("12-04-11,14.05.09.bmp", "4/11/12, 2:05PM") + Picture("b.png") + kTail);
}

}  // namespace
