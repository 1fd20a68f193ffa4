// The legacy program's tests run in its edition, fixed before any test as its main fixes it, and
// with its command language, game views, widgets, plug-ins, settings, screens, table and lobby server.
#include "core/Edition.h"
#include "legacy/LegacyCore.h"
#include "legacy/LegacyParts.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    SetEdition(Edition::kLegacy);
    InstallLegacyCore();
    InstallLegacyOverrides();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
