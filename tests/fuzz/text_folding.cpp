// Fuzz target: the UTF-8 and pasted-text folding on arbitrary bytes.
#include "FuzzCheck.h"
#include "core/TextFolding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);

    std::string folded = input;
    ReplaceUtf8Punctuation(folded);
    bool ascii = true;
    for (unsigned char c : input) {
        ascii = ascii && c < 0x80;
    }
    for (unsigned char c : folded) {
        Check(c < 0x80);
    }
    Check(!ascii || folded == input);

    std::string piece;
    size_t covered = 0;
    while (covered < input.size()) {
        const size_t step = ReplaceUtf8Character(covered, input, piece);
        Check(step >= 1 && step <= 3);
        covered += step;
    }
    Check(covered == input.size() && piece == folded);

    // The pasted text fold in a heap buffer of exactly the size given, so any write past it shows.
    if (size > 0) {
        const size_t bufferSize = size;
        std::unique_ptr<char[]> buffer(new char[bufferSize]);
        std::memcpy(buffer.get(), data, bufferSize);
        buffer[bufferSize - 1] = '\0';
        FoldPastedText(buffer.get(), bufferSize);
        Check(std::strlen(buffer.get()) < bufferSize);

        // Unterminated input is read only up to the buffer's size.
        std::unique_ptr<char[]> raw(new char[bufferSize]);
        std::memcpy(raw.get(), data, bufferSize);
        FoldPastedText(raw.get(), bufferSize);
    }
    return 0;
}
