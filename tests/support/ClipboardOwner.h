// A second X client that owns an X selection and answers the programs that read it (the program
// under test in this process, or a started program on the same display) from a thread of its own.
#pragma once

// gtest first: the X11 headers define macros (None, Bool, Status) that its templates use as names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/XTestDisplay.h"

class ClipboardOwner
{
public:
    enum Mode {
        Utf8,         // answers UTF8_STRING and STRING
        StringOnly,   // refuses UTF8_STRING
        Incremental,  // answers UTF8_STRING with an INCR transfer in pieces of 1000 bytes
        Silent,       // never answers
    };

    ClipboardOwner(const std::string& selectionName, std::string text, Mode mode) : mText(std::move(text)), mMode(mode)
    {
        mDisplay = OpenTestDisplay();
        if (!mDisplay)
            throw std::runtime_error("cannot open the X display");
        mWindow = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 1, 1, 0, 0, 0);
        mSelection = XInternAtom(mDisplay, selectionName.c_str(), False);
        XSetSelectionOwner(mDisplay, mSelection, mWindow, CurrentTime);
        XSync(mDisplay, False);
        mThread = std::thread([this] { Run(); });
    }

    ~ClipboardOwner()
    {
        mStop = true;
        mThread.join();
        XCloseDisplay(mDisplay);
    }

private:
    void Send(const XSelectionRequestEvent& request, Atom property)
    {
        XSelectionEvent reply{};
        reply.type = SelectionNotify;
        reply.requestor = request.requestor;
        reply.selection = request.selection;
        reply.target = request.target;
        reply.time = request.time;
        reply.property = property;
        XSendEvent(mDisplay, request.requestor, False, NoEventMask, reinterpret_cast<XEvent*>(&reply));
        XFlush(mDisplay);
    }

    void Answer(const XSelectionRequestEvent& request)
    {
        Atom utf8 = XInternAtom(mDisplay, "UTF8_STRING", False);
        if (mMode == Silent)
            return;
        if (request.target == utf8 && mMode == Incremental) {
            XSelectInput(mDisplay, request.requestor, PropertyChangeMask);
            long size = static_cast<long>(mText.size());
            XChangeProperty(mDisplay, request.requestor, request.property, XInternAtom(mDisplay, "INCR", False), 32,
                            PropModeReplace, reinterpret_cast<unsigned char*>(&size), 1);
            mIncrementalWindow = request.requestor;
            mIncrementalProperty = request.property;
            mSent = 0;
            Send(request, request.property);
            return;
        }
        if ((request.target == utf8 && mMode == Utf8) || request.target == XA_STRING) {
            XChangeProperty(mDisplay, request.requestor, request.property, request.target, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(mText.data()), static_cast<int>(mText.size()));
            Send(request, request.property);
            return;
        }
        Send(request, None);
    }

    // The reader deleted the last piece: write the next one, a zero-length one at the end.
    void SendNextPiece()
    {
        size_t length = std::min<size_t>(1000, mText.size() - mSent);
        XChangeProperty(mDisplay, mIncrementalWindow, mIncrementalProperty, XInternAtom(mDisplay, "UTF8_STRING", False),
                        8, PropModeReplace, reinterpret_cast<const unsigned char*>(mText.data() + mSent),
                        static_cast<int>(length));
        XFlush(mDisplay);
        mSent += length;
        if (length == 0)
            mIncrementalWindow = 0;
    }

    void Run()
    {
        while (!mStop) {
            while (XPending(mDisplay)) {
                XEvent event;
                XNextEvent(mDisplay, &event);
                if (event.type == SelectionRequest)
                    Answer(event.xselectionrequest);
                else if (event.type == PropertyNotify && event.xproperty.window == mIncrementalWindow &&
                         event.xproperty.atom == mIncrementalProperty && event.xproperty.state == PropertyDelete)
                    SendNextPiece();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    std::string mText;
    Mode mMode;
    Display* mDisplay = nullptr;
    Window mWindow = 0;
    Atom mSelection = None;
    Window mIncrementalWindow = 0;
    Atom mIncrementalProperty = None;
    size_t mSent = 0;
    std::atomic<bool> mStop{false};
    std::thread mThread;
};
