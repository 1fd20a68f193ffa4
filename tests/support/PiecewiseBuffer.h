// A stream buffer that hands out its text a few characters at a time (chunk > 0), or keeps no
// buffer at all and gives one character per call (chunk 0), as some streams do: for readers that
// must find what a refill splits.
#pragma once

#include <algorithm>
#include <streambuf>
#include <string>
#include <utility>

class PiecewiseBuffer : public std::streambuf
{
public:
    PiecewiseBuffer(std::string text, size_t chunk) : mText(std::move(text)), mChunk(chunk) {}

protected:
    int_type underflow() override
    {
        if (mChunk == 0)
            return mAt < mText.size() ? traits_type::to_int_type(mText[mAt]) : traits_type::eof();
        if (gptr() != nullptr && gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const size_t from = egptr() == nullptr ? 0 : static_cast<size_t>(egptr() - mText.data());
        if (from >= mText.size())
            return traits_type::eof();
        char* start = mText.data() + from;
        setg(start, start, start + std::min(mChunk, mText.size() - from));
        return traits_type::to_int_type(*gptr());
    }
    int_type uflow() override
    {
        if (mChunk != 0)
            return std::streambuf::uflow();
        return mAt < mText.size() ? traits_type::to_int_type(mText[mAt++]) : traits_type::eof();
    }

private:
    std::string mText;
    size_t mChunk;
    size_t mAt = 0;
};
