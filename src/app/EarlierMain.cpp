// The entry of tavvikard-2011: the earlier edition first, then the same run as tavvikard with the
// earlier program's own parts installed.
#include "app/StartUp.h"
#include "core/Edition.h"
#include "legacy/EarlierParts.h"

int main(int, char**)
{
    SetEdition(Edition::kEarlier);
    gInstallEarlierParts = InstallEarlierParts;
    return RunProgram();
}
