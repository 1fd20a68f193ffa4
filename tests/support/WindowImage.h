// The pixels of a program's window as the X server holds them, for tests of what a user sees.
#pragma once

#include "support/ProgramRun.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

struct Pixel
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The window's pixels as the X server holds them, row 0 at the top; empty when they cannot be read.
class WindowImage
{
public:
    WindowImage() : mWidth(0), mHeight(0) {}
    WindowImage(const TestDisplay& display, Window window, int width, int height) : mWidth(width), mHeight(height)
    {
        XImage* image = window != 0 ? XGetImage(display.Get(), window, 0, 0, static_cast<unsigned>(width),
                                                static_cast<unsigned>(height), AllPlanes, ZPixmap)
                                    : nullptr;
        if (image == nullptr)
            return;
        auto channel = [](unsigned long pixel, unsigned long mask) {
            const int shift = __builtin_ctzl(mask);
            return static_cast<int>(((pixel & mask) >> shift) * 255 / (mask >> shift));
        };
        mPixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const unsigned long value = XGetPixel(image, x, y);
                mPixels[static_cast<size_t>(y * width + x)] = {channel(value, image->red_mask),
                                                               channel(value, image->green_mask),
                                                               channel(value, image->blue_mask)};
            }
        XDestroyImage(image);
    }

    // The pixel at column x, row y (row 0 at the top); black outside the image.
    Pixel At(int x, int y) const
    {
        if (mPixels.empty() || x < 0 || y < 0 || x >= mWidth || y >= mHeight)
            return {};
        return mPixels[static_cast<size_t>(y * mWidth + x)];
    }

    // How many pixels of the rectangle (left, top, width, height) match.
    int Count(int left, int top, int width, int height, const std::function<bool(const Pixel&)>& match) const
    {
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(top + height, mHeight) && !mPixels.empty(); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, mWidth); ++x)
                count += match(mPixels[static_cast<size_t>(y * mWidth + x)]) ? 1 : 0;
        return count;
    }

    // The smallest rectangle holding every matching pixel; false when none matches.
    bool Bounds(const std::function<bool(const Pixel&)>& match, int& left, int& top, int& right, int& bottom) const
    {
        left = mWidth;
        top = mHeight;
        right = -1;
        bottom = -1;
        for (int y = 0; y < mHeight && !mPixels.empty(); ++y)
            for (int x = 0; x < mWidth; ++x)
                if (match(mPixels[static_cast<size_t>(y * mWidth + x)])) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        return right >= 0;
    }

    // How many pixels of the rectangle differ from other's by more than a little in a channel.
    int CountDifferences(const WindowImage& other, int left, int top, int width, int height) const
    {
        return CountDifferencesShifted(other, left, top, width, height, 0);
    }

    // CountDifferences against other's rectangle shift rows further down: what was at other's row
    // y + shift is compared with this image's row y.
    int CountDifferencesShifted(const WindowImage& other, int left, int top, int width, int height, int shift) const
    {
        int count = 0;
        if (mPixels.empty() || other.mPixels.size() != mPixels.size())
            return 0;
        for (int y = std::max(top, 0); y < std::min(top + height, mHeight); ++y)
            for (int x = std::max(left, 0); x < std::min(left + width, mWidth); ++x) {
                const Pixel& a = mPixels[static_cast<size_t>(y * mWidth + x)];
                const Pixel b = other.At(x, y + shift);
                count += std::abs(a.red - b.red) + std::abs(a.green - b.green) + std::abs(a.blue - b.blue) > 24 ? 1 : 0;
            }
        return count;
    }

    bool IsEmpty() const { return mPixels.empty(); }

    // Whether every pixel has one colour, as a window has before its first frame shows.
    bool IsBlank() const
    {
        return std::all_of(mPixels.begin(), mPixels.end(), [&](const Pixel& p) {
            return p.red == mPixels[0].red && p.green == mPixels[0].green && p.blue == mPixels[0].blue;
        });
    }

    // Whether other is the same size and no pixel of it differs.
    bool Matches(const WindowImage& other) const
    {
        return mWidth == other.mWidth && mHeight == other.mHeight &&
               CountDifferences(other, 0, 0, mWidth, mHeight) == 0;
    }

private:
    int mWidth;
    int mHeight;
    std::vector<Pixel> mPixels;
};

// The window's image once a frame shows in it and `agreeing` grabs in a row, a moment apart, match
// the one before: under load the first frames take a while, and a window not yet drawn looks as
// settled as any. grab brings the window forward and reads it; the last grab is returned when the
// time runs out.
inline WindowImage SettledWindowImage(const std::function<WindowImage()>& grab, int agreeing,
                                      std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    WindowImage last = grab();
    for (int agreed = 0; agreed < agreeing && std::chrono::steady_clock::now() < end;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        WindowImage next = grab();
        agreed = !next.IsEmpty() && !next.IsBlank() && next.Matches(last) ? agreed + 1 : 0;
        last = std::move(next);
    }
    return last;
}
