// The entry of tavvikard-2011: the earlier edition first, then the same run as tavvikard.
#include "app/StartUp.h"
#include "core/Edition.h"

int main(int, char**)
{
    SetEdition(Edition::kEarlier);
    return RunProgram();
}
