// The earlier program's tests run in its edition, fixed before any test as its main fixes it, and
// with its command language.
#include "core/Edition.h"
#include "legacy/EarlierCommands.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetEdition(Edition::kEarlier);
    InstallEarlierCommands();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
