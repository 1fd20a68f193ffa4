// The entry of tavvikard-2011: the legacy edition and the legacy state's overrides first, then the
// same run as tavvikard with the legacy program's own parts installed.
#include "app/StartUp.h"
#include "core/Edition.h"
#include "legacy/LegacyCore.h"
#include "legacy/LegacyParts.h"

int main(int, char**)
{
    SetEdition(Edition::kLegacy);
    InstallLegacyCore();
    gInstallLegacyParts = InstallLegacyParts;
    return RunProgram();
}
