// Clipboard text: the in-process buffer without a display, and the X11 selection under a real
// X server, served to and read from a second X client.
#include "platform/Clipboard.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// After gtest: Xlib defines None and other plain names as macros.
#include "XTestDisplay.h"
#include "support/ClipboardOwner.h"

using namespace std::chrono_literals;

namespace {

// A text whose every position is told apart by its neighbours, so cut or reordered pieces show.
std::string NumberedText(size_t length)
{
    std::string text;
    for (size_t i = 0; text.size() < length; ++i)
        text += std::to_string(i) + ",";
    text.resize(length);
    return text;
}

}  // namespace

TEST(ClipboardWithoutDisplay, KeepsTheTextInProcessAndCutsItToTheBuffer)
{
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
    char buffer[4068];
    EXPECT_FALSE(CopyTextToClipboard(nullptr));

    ASSERT_TRUE(CopyTextToClipboard("abcdefghijklmnopqrst"));
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(10, PasteTextFromClipboard(buffer, 10));
    EXPECT_STREQ("abcdefghi", buffer);
    EXPECT_EQ(0, PasteTextFromClipboard(buffer, 0));

    std::string text = NumberedText(5000);
    ASSERT_TRUE(CopyTextToClipboard(text.c_str()));
    EXPECT_EQ(4068, PasteTextFromClipboard(buffer, sizeof buffer));
    EXPECT_EQ(text.substr(0, 4067), buffer);

    ASSERT_TRUE(CopyTextToClipboard(""));
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(1, PasteTextFromClipboard(buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);
}

// A program window under SDL and a second X client, both on a selection of this test's own, so
// that tests running side by side on the display keep apart.
class ClipboardOnX : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!TestHasDisplay())
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        static int count = 0;
        selection = "TV_TEST_CLIPBOARD_" + std::to_string(getpid()) + "_" + std::to_string(++count);
        PlatformSetClipboardSelectionName(selection.c_str());
        ASSERT_TRUE(StartTestVideo()) << SDL_GetError();
        other = OpenTestDisplay();
        ASSERT_NE(nullptr, other);
        otherWindow = XCreateSimpleWindow(other, DefaultRootWindow(other), 0, 0, 1, 1, 0, 0, 0);
        selectionAtom = XInternAtom(other, selection.c_str(), False);
    }

    void TearDown() override
    {
        if (other)
            XCloseDisplay(other);
        PlatformSetClipboardSelectionName(nullptr);
        SDL_Quit();
    }

    // The second client asks for the selection as target while the program's events are pumped
    // as its event pump does. True when an answer came; type is None when it was a refusal.
    // Text answers land in data, atom lists in atoms.
    bool AskProgram(const char* targetName, std::string& type, std::string& data, std::vector<std::string>& atoms)
    {
        Atom target = XInternAtom(other, targetName, False);
        Atom property = XInternAtom(other, "TV_TEST_REPLY", False);
        XConvertSelection(other, selectionAtom, target, property, otherWindow, CurrentTime);
        XFlush(other);
        auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                if (event.type == SDL_SYSWMEVENT)
                    PlatformHandleClipboardEvent(event);
            }
            XEvent reply;
            if (!XCheckTypedWindowEvent(other, otherWindow, SelectionNotify, &reply)) {
                SDL_Delay(5);
                continue;
            }
            type = "None";
            data.clear();
            atoms.clear();
            if (reply.xselection.property == None)
                return true;
            Atom actualType;
            int format;
            unsigned long count, after;
            unsigned char* bytes = nullptr;
            XGetWindowProperty(other, otherWindow, property, 0, 1 << 20, True, AnyPropertyType, &actualType, &format,
                               &count, &after, &bytes);
            char* typeName = XGetAtomName(other, actualType);
            type = typeName;
            XFree(typeName);
            if (format == 8)
                data.assign(reinterpret_cast<char*>(bytes), count);
            if (format == 32 && actualType == XA_ATOM) {
                for (unsigned long i = 0; i < count; ++i) {
                    char* name = XGetAtomName(other, reinterpret_cast<Atom*>(bytes)[i]);
                    atoms.push_back(name);
                    XFree(name);
                }
            }
            XFree(bytes);
            return true;
        }
        return false;
    }

    std::string selection;
    Display* other = nullptr;
    Window otherWindow = 0;
    Atom selectionAtom = None;
};

TEST_F(ClipboardOnX, OtherProgramsReadOurText)
{
    const std::string text = "4 Forest\r\n2 Grizzly Bears\r\n";
    ASSERT_TRUE(CopyTextToClipboard(text.c_str()));
    EXPECT_NE(static_cast<Window>(None), XGetSelectionOwner(other, selectionAtom));

    struct Case
    {
        const char* target;
        const char* type;
    };
    for (Case c : {Case{"UTF8_STRING", "UTF8_STRING"}, Case{"STRING", "STRING"}, Case{"TEXT", "STRING"}}) {
        SCOPED_TRACE(c.target);
        std::string type, data;
        std::vector<std::string> atoms;
        ASSERT_TRUE(AskProgram(c.target, type, data, atoms));
        EXPECT_EQ(c.type, type);
        EXPECT_EQ(text, data);
    }

    std::string type, data;
    std::vector<std::string> atoms;
    ASSERT_TRUE(AskProgram("TARGETS", type, data, atoms));
    EXPECT_EQ("ATOM", type);
    for (const char* target : {"TARGETS", "UTF8_STRING", "STRING", "TEXT"})
        EXPECT_NE(atoms.end(), std::find(atoms.begin(), atoms.end(), target)) << target;

    ASSERT_TRUE(AskProgram("image/png", type, data, atoms));
    EXPECT_EQ("None", type);

    // Our own text comes back without a round trip through the server.
    char buffer[64];
    EXPECT_EQ(static_cast<int>(text.size()) + 1, PasteTextFromClipboard(buffer, sizeof buffer));
    EXPECT_EQ(text, buffer);
}

TEST_F(ClipboardOnX, WeReadOtherProgramsText)
{
    char buffer[4068];
    // Nobody owns the selection yet.
    memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, PasteTextFromClipboard(buffer, sizeof buffer));
    EXPECT_STREQ("", buffer);

    // The program's own text must not stand in for the new owner's.
    ASSERT_TRUE(CopyTextToClipboard("ours"));

    const std::string text5000 = NumberedText(5000);
    struct Case
    {
        ClipboardOwner::Mode mode;
        std::string text;
        int size;
        int result;
        std::string pasted;
    };
    const Case cases[] = {
        {ClipboardOwner::Utf8, "abcdefghijklmnopqrst", 10, 10, "abcdefghi"},
        {ClipboardOwner::Utf8, text5000, 4068, 4068, text5000.substr(0, 4067)},
        {ClipboardOwner::StringOnly, "1 Island", 4068, 9, "1 Island"},
        {ClipboardOwner::Incremental, text5000, 4068, 4068, text5000.substr(0, 4067)},
        {ClipboardOwner::Incremental, "short", 4068, 6, "short"},
        {ClipboardOwner::Silent, "never sent", 4068, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " " + std::to_string(c.text.size()));
        ClipboardOwner owner(selection, c.text, c.mode);
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(c.result, PasteTextFromClipboard(buffer, c.size));
        EXPECT_EQ(c.pasted, buffer);
    }
}
