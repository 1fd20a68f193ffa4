// Plain-text clipboard over the X11 CLIPBOARD selection of SDL's display, with an in-process
// buffer when there is no display.
#include "platform/Clipboard.h"

#include "platform/Clock.h"
#include "platform/X11Local.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// How long another program may take to answer one request of ours.
const uint64_t kReplyWaitMs = 1000;
// However the other program feeds an incremental transfer, we stop after this long.
const uint64_t kTransferLimitMs = 5000;

struct ClipboardState
{
    std::string text;  // what we serve while we own the selection; the whole clipboard without X
    bool hasText = false;
    std::string selectionName = "CLIPBOARD";
    // Our unmapped window on SDL's display: owner of the selection and receiver of replies.
    Display* display = nullptr;
    Window window = 0;
    // Marks the window as ours: after SDL closes and reopens its display the same pointer and the
    // same window id can come back meaning something else.
    unsigned long token = 0;
};

ClipboardState gClip;
unsigned long gTokenCounter = 0;

enum class Reply { Text, Refused, TimedOut };

Atom Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

Atom SelectionAtom(Display* display)
{
    return Intern(display, gClip.selectionName.c_str());
}

bool IsOurWindow(Display* display, Window window)
{
    if (!window)
        return false;
    PlatformXErrorTrap trap(display);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    int status = XGetWindowProperty(display, window, Intern(display, "_TAVVIKARD_CLIPBOARD_WINDOW"), 0, 1, False,
                                    XA_CARDINAL, &type, &format, &count, &after, &data);
    bool ours = status == Success && trap.Succeeded() && type == XA_CARDINAL && format == 32 && count == 1 && data &&
                *reinterpret_cast<unsigned long*>(data) == gClip.token;
    if (data)
        XFree(data);
    return ours;
}

// Finds SDL's display and makes sure our window lives on it; false without an X11 display.
bool Attach(PlatformX11& x11)
{
    if (!PlatformFindSdlX11(x11))
        return false;
    {
        PlatformX11Lock lock(x11);
        Display* display = x11.display;
        if (gClip.display == display && IsOurWindow(display, gClip.window))
            return true;
        gClip.display = display;
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), -10, -10, 1, 1, 0, 0, 0);
        // Property changes tell us about incremental transfers into this window.
        XSelectInput(display, window, PropertyChangeMask);
        unsigned long token = ((static_cast<unsigned long>(getpid()) & 0xffff) << 16) | (++gTokenCounter & 0xffff);
        XChangeProperty(display, window, Intern(display, "_TAVVIKARD_CLIPBOARD_WINDOW"), XA_CARDINAL, 32,
                        PropModeReplace, reinterpret_cast<unsigned char*>(&token), 1);
        XFlush(display);
        gClip.window = window;
        gClip.token = token;
    }
    // Selection requests reach the program's event pump only as window-manager events.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return true;
}

// Waits until an event of the given type for our window satisfies match; events of that type
// that do not match are stale and dropped. False when the deadline passes first.
template <class Match>
bool WaitForWindowEvent(const PlatformX11& x11, int type, uint64_t deadline, XEvent& event, Match match)
{
    for (;;) {
        int fd;
        {
            PlatformX11Lock lock(x11);
            while (XCheckTypedWindowEvent(x11.display, gClip.window, type, &event)) {
                if (match(event))
                    return true;
            }
            fd = ConnectionNumber(x11.display);
        }
        uint64_t now = PlatformGetMilliseconds();
        if (now >= deadline)
            return false;
        // Short naps: Xlib may already hold unread data that poll cannot see.
        pollfd wait = {fd, POLLIN, 0};
        poll(&wait, 1, static_cast<int>(std::min<uint64_t>(deadline - now, 10)));
    }
}

// Reads and deletes property of our window: at most maxBytes of 8-bit data are appended to text.
// type and format receive the property's; type None when the property does not exist.
void TakeProperty(Display* display, Atom property, size_t maxBytes, Atom& type, int& format, std::string& text)
{
    long longs = static_cast<long>(std::min<size_t>(maxBytes / 4 + 1, 0x1000000));
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    type = None;
    format = 0;
    if (XGetWindowProperty(display, gClip.window, property, 0, longs, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) != Success) {
        type = None;
        return;
    }
    size_t room = maxBytes > text.size() ? maxBytes - text.size() : 0;
    if (format == 8 && data)
        text.append(reinterpret_cast<const char*>(data), std::min<size_t>(count, room));
    if (data)
        XFree(data);
    // A longer value than we read is not deleted by the read itself.
    if (after > 0)
        XDeleteProperty(display, gClip.window, property);
}

// Receives an incremental transfer (type INCR) of the property, up to maxBytes.
Reply ReceiveIncremental(const PlatformX11& x11, Atom property, size_t maxBytes, std::string& text)
{
    uint64_t limit = PlatformGetMilliseconds() + kTransferLimitMs;
    text.clear();
    while (text.size() < maxBytes) {
        uint64_t deadline = std::min(limit, PlatformGetMilliseconds() + kReplyWaitMs);
        XEvent event;
        bool arrived = WaitForWindowEvent(x11, PropertyNotify, deadline, event, [&](const XEvent& e) {
            return e.xproperty.atom == property && e.xproperty.state == PropertyNewValue;
        });
        if (!arrived)
            return Reply::TimedOut;
        Atom type;
        int format;
        size_t before = text.size();
        std::string chunk;
        {
            PlatformX11Lock lock(x11);
            TakeProperty(x11.display, property, maxBytes - before, type, format, chunk);
            XFlush(x11.display);
        }
        if (type == None)
            continue;  // not written yet: a late notice of an earlier change
        if (format != 8)
            return Reply::Refused;
        if (chunk.empty())
            return Reply::Text;  // a zero-length piece ends the transfer
        text += chunk;
    }
    // Enough for the caller; the owner gives up on its own when we stop reading.
    return Reply::Text;
}

// Asks the selection's owner for its text as target and waits for it.
Reply RequestText(const PlatformX11& x11, Atom selection, Atom target, size_t maxBytes, uint64_t deadline,
                  std::string& text)
{
    Display* display = x11.display;
    Atom property;
    {
        PlatformX11Lock lock(x11);
        property = Intern(display, "_TAVVIKARD_PASTE");
        XDeleteProperty(display, gClip.window, property);
        XConvertSelection(display, selection, target, property, gClip.window, CurrentTime);
        XFlush(display);
    }
    XEvent event;
    bool answered = WaitForWindowEvent(x11, SelectionNotify, deadline, event, [&](const XEvent& e) {
        return e.xselection.selection == selection && e.xselection.target == target;
    });
    if (!answered)
        return Reply::TimedOut;
    if (event.xselection.property == None)
        return Reply::Refused;
    Atom type;
    int format;
    Atom incremental;
    text.clear();
    {
        PlatformX11Lock lock(x11);
        incremental = Intern(display, "INCR");
        // Notices of the owner writing the reply come before the reply itself: drop them, so
        // that only the pieces of an incremental transfer count below.
        XEvent stale;
        while (XCheckTypedWindowEvent(display, gClip.window, PropertyNotify, &stale)) {}
        // Deleting the property (also an INCR one) tells the owner we have read it.
        TakeProperty(display, event.xselection.property, maxBytes, type, format, text);
        XFlush(display);
    }
    if (type == incremental)
        return ReceiveIncremental(x11, event.xselection.property, maxBytes, text);
    if (type == None || format != 8) {
        text.clear();
        return Reply::Refused;
    }
    return Reply::Text;
}

// The largest text one property change may carry on this display.
size_t MaxPropertyBytes(Display* display)
{
    long units = XExtendedMaxRequestSize(display);
    if (units <= 0)
        units = XMaxRequestSize(display);
    return units > 1024 ? static_cast<size_t>(units) * 4 - 4096 : 0;
}

// Answers one request of another program for our selection.
void AnswerRequest(const PlatformX11& x11, const XSelectionRequestEvent& request)
{
    Display* display = x11.display;
    PlatformX11Lock lock(x11);
    Atom utf8 = Intern(display, "UTF8_STRING");
    Atom targets = Intern(display, "TARGETS");
    Atom textAtom = Intern(display, "TEXT");
    // Old clients leave the property out and expect the target's name to be used.
    Atom property = request.property != None ? request.property : request.target;

    XSelectionEvent reply{};
    reply.type = SelectionNotify;
    reply.display = display;
    reply.requestor = request.requestor;
    reply.selection = request.selection;
    reply.target = request.target;
    reply.time = request.time;
    reply.property = None;

    PlatformXErrorTrap trap(display);
    bool serving = gClip.hasText && request.selection == SelectionAtom(display);
    if (serving && request.target == targets) {
        Atom list[] = {targets, utf8, XA_STRING, textAtom};
        XChangeProperty(display, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(list), 4);
        reply.property = property;
    } else if (serving && (request.target == utf8 || request.target == XA_STRING || request.target == textAtom) &&
               gClip.text.size() <= MaxPropertyBytes(display)) {
        Atom type = request.target;
        if (type == textAtom) {
            bool ascii = std::all_of(gClip.text.begin(), gClip.text.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            type = ascii ? XA_STRING : utf8;
        }
        XChangeProperty(display, request.requestor, property, type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(gClip.text.data()), static_cast<int>(gClip.text.size()));
        reply.property = property;
    }
    XSendEvent(display, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
    trap.Succeeded();  // a requestor that went away is no concern of ours
}

}  // namespace

bool CopyTextToClipboard(const char* text)
{
    if (!text)
        return false;
    gClip.text = text;
    gClip.hasText = true;
    PlatformX11 x11;
    if (!Attach(x11))
        return true;
    PlatformX11Lock lock(x11);
    Atom selection = SelectionAtom(x11.display);
    XSetSelectionOwner(x11.display, selection, gClip.window, CurrentTime);
    return XGetSelectionOwner(x11.display, selection) == gClip.window;
}

bool PlatformGetClipboardText(std::string& text, size_t maxBytes)
{
    text.clear();
    PlatformX11 x11;
    if (!Attach(x11)) {
        if (!gClip.hasText)
            return false;
        text = gClip.text.substr(0, maxBytes);
        return true;
    }
    Atom selection;
    Window owner;
    {
        PlatformX11Lock lock(x11);
        selection = SelectionAtom(x11.display);
        owner = XGetSelectionOwner(x11.display, selection);
    }
    if (owner == None)
        return false;
    if (owner == gClip.window) {
        if (!gClip.hasText)
            return false;
        text = gClip.text.substr(0, maxBytes);
        return true;
    }
    uint64_t deadline = PlatformGetMilliseconds() + kReplyWaitMs;
    for (const char* target : {"UTF8_STRING", "STRING"}) {
        Atom targetAtom;
        {
            PlatformX11Lock lock(x11);
            targetAtom = Intern(x11.display, target);
        }
        Reply reply = RequestText(x11, selection, targetAtom, maxBytes, deadline, text);
        if (reply == Reply::Text)
            return true;
        if (reply == Reply::TimedOut)
            break;
    }
    text.clear();
    return false;
}

int PasteTextFromClipboard(char* buffer, int size)
{
    if (!buffer || size <= 0)
        return 0;
    buffer[0] = '\0';
    std::string text;
    if (!PlatformGetClipboardText(text, static_cast<size_t>(size - 1)))
        return 0;
    size_t length = strnlen(text.data(), text.size());
    memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
    return static_cast<int>(length) + 1;
}

bool PlatformHandleClipboardEvent(const SDL_Event& event)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg || event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& xevent = event.syswm.msg->event.xevent;
    // The owner of a request, the window of a property change or a reply: all sit in the same place.
    if (!gClip.window || xevent.xany.display != gClip.display || xevent.xany.window != gClip.window)
        return false;
    if (xevent.type == SelectionRequest) {
        PlatformX11 x11;
        if (PlatformFindSdlX11(x11) && x11.display == gClip.display)
            AnswerRequest(x11, xevent.xselectionrequest);
    }
    // Losing the selection needs nothing: reading asks the server who owns it.
    return true;
}

void PlatformSetClipboardSelectionName(const char* name)
{
    gClip.selectionName = name ? name : "CLIPBOARD";
}
