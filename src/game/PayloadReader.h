// Reading a received game message's payload line by line from the front, without copying the rest
// of the text for every line.
#pragma once

#include "core/NumberText.h"

#include <string>
#include <string_view>

class PayloadReader
{
public:
    explicit PayloadReader(const std::string& text) : mText(text) {}

    // The next line as text; false (nothing taken) when no complete line is left.
    bool Text(std::string& out)
    {
        const size_t end = mText.find('\n', mPosition);
        if (end == std::string::npos)
            return false;
        size_t length = end - mPosition;
        if (length > 0 && mText[end - 1] == '\r')
            --length;
        out.assign(mText, mPosition, length);
        mPosition = end + 1;
        return true;
    }

    // The next line's integer value (0 for a line that is no number); false when none is left.
    bool Int(int& value)
    {
        const size_t end = mText.find('\n', mPosition);
        if (end == std::string::npos)
            return false;
        // Only this line is read: the conversion would skip an empty line's LF and read the next.
        // The same conversion as every other payload reader, so a check and a handler agree on
        // the value (out-of-range numbers clamp, they never wrap).
        value = StringToInt(mText.substr(mPosition, end - mPosition));
        mPosition = end + 1;
        return true;
    }

    // How many bytes follow the lines read so far, and those bytes.
    size_t RestSize() const { return mText.size() - mPosition; }
    std::string Rest() const { return mText.substr(mPosition); }
    // The same bytes without a copy, valid while the text is.
    std::string_view RestView() const { return std::string_view(mText).substr(mPosition); }

private:
    const std::string& mText;
    size_t mPosition = 0;
};
