// The Shift table of a US keyboard.
#include "ui/widgets/KeyShift.h"

// Splits the code into its low byte and the bits above, shifts the low byte and joins both again.
int ShiftedCharacter(int c)
{
    const int high = c & ~0xFF;
    const int low = c & 0xFF;
    if (low >= 'a' && low <= 'z')
        return high | (low - 'a' + 'A');
    // The strings pair by index and must stay in step: '2' at index 7 gives '@'.
    static constexpr const char* kPlain = "',-./0123456789;=[\\]`";
    static constexpr const char* kShifted = "\"<_>?)!@#$%^&*(:+{|}~";
    for (int i = 0; kPlain[i] != '\0'; ++i) {
        if (low == static_cast<unsigned char>(kPlain[i]))
            return high | static_cast<unsigned char>(kShifted[i]);
    }
    return c;
}
