// Tests of the Shift table the text inputs type with.
#include "ui/widgets/KeyShift.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ShiftedCharacterTest, GivesTheUsKeyboardsShiftedCharacters)
{
    const std::string plain = "az',-./0123456789;=[\\]`";
    const std::string shifted = "AZ\"<_>?)!@#$%^&*(:+{|}~";
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(ShiftedCharacter(plain[i]), shifted[i]) << plain[i];
    for (int c : std::vector<int>{'A', '!', ' ', '\n', 0, 200})
        EXPECT_EQ(ShiftedCharacter(c), c);
    // Bits above the low byte pass through.
    EXPECT_EQ(ShiftedCharacter(0x100 | 'q'), 0x100 | 'Q');
}

}  // namespace
