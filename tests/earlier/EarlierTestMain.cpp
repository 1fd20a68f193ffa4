// The earlier program's tests run in its edition, fixed before any test as its main fixes it.
#include "core/Edition.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetEdition(Edition::kEarlier);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
