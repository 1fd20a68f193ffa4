// Screenshots: the window's frame saved as a BMP in the loaded plug-in's screenshots folder.
#include "table/Screenshots.h"

#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "plugin/Plugin.h"

#include <GL/gl.h>
#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The most entries of the screenshots folder the gallery lists.
constexpr int kMaxGalleryEntries = 10000;
// A dated screenshot name: YY-MM-DD,HH.MM.SS.bmp.
constexpr size_t kDatedNameLength = 21;

// A file name as page text: & < > and " escaped, so that a name cannot end the attribute or
// bring its own markup.
std::string EscapeForPage(const std::string& name)
{
    // Escaping is done in one pass from the input into a separate string, so the ampersand that
    // starts an added entity is not escaped again. A name without any of the four characters comes
    // back unchanged.
    std::string out;
    for (const char c : name) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// "M/D/YY, H:MMAM" from a dated name: the two-digit numbers at 0 (year), 3 (month), 6 (day),
// 9 (hour) and 12 (minute), on a 12-hour clock.
std::string GalleryDateText(const std::string& name)
{
    // Each slice is two characters, and atoi reads it as decimal, so "07" gives 7 and a slice
    // without leading digits gives 0. substr throws when its start lies past the end, so the name
    // must be long enough for the minute at position 12.
    auto number = [&name](size_t at) { return std::atoi(name.substr(at, 2).c_str()); };
    const int year = number(0);
    const int month = number(3);
    const int day = number(6);
    const int hour = number(9);
    const int minute = number(12);
    char text[64];
    // Year and minute keep their leading zero, while month, day and hour lose theirs: hour 15 and
    // minute 4 come out as "3:04PM". The seconds in the name are left out.
    std::snprintf(text, sizeof text, "%d/%d/%02d, %d:%02d%s", month, day, year, hour > 12 ? hour - 12 : hour, minute,
                  hour > 12 ? "PM" : "AM");
    return text;
}

}  // namespace

bool MakeScreenshotFileName(std::string& name)
{
    name.clear();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, milliseconds = 0;
    // A true result from GetLocalDateTime means failure, and this function reports its own failure
    // in the same sense.
    if (GetLocalDateTime(year, month, day, hour, minute, second, milliseconds)) {
        std::printf("time error\n");
        return true;
    }
    char text[32];
    // The remainder by 100 keeps the year at two digits, which holds the name at 21 characters and
    // each number at the position GalleryDateText reads. The finest unit is the second, so two
    // calls within the same second make the same name.
    std::snprintf(text, sizeof text, "%02d-%02d-%02d,%02d.%02d.%02d.bmp", year % 100, month, day, hour, minute, second);
    name = text;
    return false;
}

void SaveScreenshot(const void* /*unused*/, bool quiet, std::string& name)
{
    name.clear();
    // SDL gives no video surface until a video mode is set, and without one there is no frame to
    // read.
    if (SDL_GetVideoSurface() == nullptr)
        return;
    std::string fileName;
    if (MakeScreenshotFileName(fileName))
        return;
    name = fileName;
    const std::string path = GetScreenshotsFolder() + fileName;
    // SDL_SaveBMP creates no folders, so the path's folders have to exist before the save further
    // down.
    MakeDirectoriesForPath(path.c_str());

    const int width = gState->GetScreenWidth();
    const int height = gState->GetScreenHeight();
    // A negative size cast to size_t below would ask for an enormous buffer.
    if (width <= 0 || height <= 0)
        return;
    // Red in the lowest byte, alpha in the highest: the byte order glReadPixels gives for RGBA.
    SDL_Surface* surface =
        SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0xFF000000u);
    if (surface == nullptr)
        return;
    {
        // Four bytes per pixel; the cast comes first so that the whole product is computed in
        // size_t and not in int.
        std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
        // Rows must be packed without padding, because the copy below steps by exactly width * 4
        // bytes. With an alignment of 8, an odd width would add 4 bytes per row and overrun the
        // buffer.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // The back buffer's content is undefined after a buffer swap, so the frame has to be read
        // before it is swapped to the screen.
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        SDL_LockSurface(surface);
        // glReadPixels delivers rows from the bottom up, while the surface runs from the top down:
        // at height 600, surface row 0 takes read row 599. The copy goes row by row because the
        // surface's pitch may be larger than rowBytes.
        const size_t rowBytes = static_cast<size_t>(width) * 4;
        // The frame buffer's bottom row is the image's first row.
        for (int row = 0; row < height; ++row)
            std::memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<size_t>(row) * surface->pitch,
                        pixels.data() + static_cast<size_t>(height - 1 - row) * rowBytes, rowBytes);
        SDL_UnlockSurface(surface);
    }
    SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    // The index is built from a folder listing, so it is written after the BMP has been saved.
    WriteScreenshotIndex();

    if (!quiet) {
        const std::string line = "You have just saved a screenshot to " + path + ".";
        WriteGameLogLine(line.c_str(), -1, -static_cast<int>(path.size()), 36);
    }
}

std::string GetScreenshotsFolder()
{
    // The path is relative to the working directory and needs a loaded plug-in. Callers append
    // file names directly to the closing slash.
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/screenshots/";
}

std::string GetScreenshotGalleryPath()
{
    return GetScreenshotsFolder() + "index.html";
}

std::string MakeScreenshotGalleryPage(const std::vector<std::string>& names)
{
    std::string page = "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                       "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n"
                       "<html xmlns=\"http://www.w3.org/1999/xhtml\">\n"
                       "<head>\n"
                       "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\" />\n"
                       "<title>Tavvikard Screenshots</title>\n"
                       "</head>\n"
                       "<body>\n"
                       "<h2 align=\"center\"><a href=\"https://tavvikard.org\">Tavvikard</a> Screenshots</h2>\n"
                       "<center>\n";
    for (const std::string& name : names) {
        if (!IsImageFileName(name))
            continue;
        // The page lies in the same folder as the images, so the bare file name is enough as the
        // image source.
        page += "<table width=\"100\" border=\"1\" cellspacing=\"2\" cellpadding=\"2\">\n <tr>\n  <td><img src=\"" +
                EscapeForPage(name) + "\"></td>\n </tr>\n";
        // The length alone decides whether a date is shown; it also keeps the slices taken by
        // GalleryDateText inside the name.
        if (name.size() == kDatedNameLength)
            page += " <tr>\n  <td>\n" + GalleryDateText(name) + "</td>\n</tr>\n";
        page += "</table><br>\n";
    }
    page += "</center>\n</body>\n</html>";
    return page;
}

void WriteScreenshotIndex()
{
    const std::string folder = GetScreenshotsFolder();
    const std::string path = GetScreenshotGalleryPath();
    if (!PathExists(folder.c_str())) {
        DeleteFileAtPath(path.c_str());
        return;
    }
    // ListFolder fills the strings through a plain pointer, so the vector has its full size
    // beforehand; the returned count then cuts off the unused entries.
    std::vector<std::string> entries(kMaxGalleryEntries);
    entries.resize(static_cast<size_t>(ListFolder(kMaxGalleryEntries, entries.data(), folder.c_str())));
    const std::string page = MakeScreenshotGalleryPage(entries);
    WriteBufferToFile(path.c_str(), static_cast<int64_t>(page.size()), page.data());
}
