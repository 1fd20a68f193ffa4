// The entry of tavvikard-2011: the legacy edition first, then the same run as tavvikard with the
// legacy program's own parts installed.
#include "app/StartUp.h"
#include "core/Edition.h"
#include "legacy/LegacyParts.h"

int main(int, char**)
{
    SetEdition(Edition::kLegacy);
    gInstallLegacyParts = InstallLegacyParts;
    return RunProgram();
}
