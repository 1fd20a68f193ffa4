// The pixels of a program's window as the X server holds them, for the end-to-end tests that check
// what a user sees.
#pragma once

#include "support/ProgramRun.h"

#include <algorithm>
#include <functional>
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

    bool IsEmpty() const { return mPixels.empty(); }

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

private:
    int mWidth;
    int mHeight;
    std::vector<Pixel> mPixels;
};
