// The two directions of a message codec. A kind lists its payload's lines once, in a function
// template over a LineWriter (the payload const) or a LineReader, so its encoder and its decoder
// are one list of fields and cannot drift apart. Checks of values a peer sends run only when
// reading (Lines::kReading): the writer always writes the whole payload.
#pragma once

#include "core/NumberText.h"
#include "core/PayloadLines.h"
#include "game/PayloadReader.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

// Appends each field as its line; every call succeeds.
class LineWriter
{
public:
    static constexpr bool kReading = false;

    bool Int(int value)
    {
        AppendIntLine(mText, value);
        return true;
    }
    // 1 or 0.
    bool Flag(bool on) { return Int(on ? 1 : 0); }
    // "T" or "F".
    bool Letter(bool on)
    {
        AppendTextLine(mText, on ? "T" : "F");
        return true;
    }
    // A position that is no number goes as 0, so no receiver ever reads a NaN.
    bool Float(float value)
    {
        AppendFloatLine(mText, std::isfinite(value) ? value : 0.0f);
        return true;
    }
    bool Text(const std::string& text)
    {
        AppendStringLine(mText, text);
        return true;
    }
    // An absent number goes as 0.
    bool Number(const std::optional<int>& value) { return Int(value.value_or(0)); }
    // Every value of a list whose length went before it.
    void Ints(const std::vector<int>& values, size_t)
    {
        for (int value : values)
            Int(value);
    }
    // The list's length is on the wire already.
    template <typename T>
    void Size(const std::vector<T>&, int)
    {
    }

    std::string Take() { return std::move(mText); }

private:
    std::string mText;
};

// Takes each field off a received payload's front; false when its line is missing.
class LineReader
{
public:
    static constexpr bool kReading = true;

    explicit LineReader(const std::string& text) : mPayload(text) {}

    bool Int(int& value) { return mPayload.Int(value); }
    bool Flag(bool& on)
    {
        int value = 0;
        if (!mPayload.Int(value))
            return false;
        on = value != 0;
        return true;
    }
    bool Letter(bool& on)
    {
        std::string text;
        if (!mPayload.Text(text))
            return false;
        on = !text.empty() && text[0] == 'T';
        return true;
    }
    bool Float(float& value)
    {
        std::string text;
        if (!mPayload.Text(text))
            return false;
        value = TextToFloat(text.c_str());
        return true;
    }
    bool Text(std::string& text) { return mPayload.Text(text); }
    // Empty when the line is missing.
    bool Number(std::optional<int>& value)
    {
        int number = 0;
        value.reset();
        if (!mPayload.Int(number))
            return false;
        value = number;
        return true;
    }
    // Up to most values, stopping at the first missing line: a count costs only the lines sent.
    void Ints(std::vector<int>& values, size_t most)
    {
        values.clear();
        for (int value = 0; values.size() < most && mPayload.Int(value);)
            values.push_back(value);
    }
    // Room for a list of count entries (checked against its bound before).
    template <typename T>
    void Size(std::vector<T>& list, int count)
    {
        list.assign(static_cast<size_t>(count), T());
    }
    // How many bytes follow the lines read so far.
    size_t RestSize() const { return mPayload.RestSize(); }

private:
    PayloadReader mPayload;
};

// The encoder and the decoder over a kind's list of lines: fields(lines, payload) lists them for
// either direction and returns null, or why a received payload is refused.
template <typename Payload, typename Fields>
std::string EncodeLines(const Payload& payload, Fields fields)
{
    LineWriter lines;
    fields(lines, payload);
    return lines.Take();
}

template <typename Payload, typename Fields>
const char* DecodeLines(const std::string& text, Payload& payload, Fields fields)
{
    LineReader lines(text);
    return fields(lines, payload);
}
