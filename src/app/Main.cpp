// The entry of tavvikard: the edition first, then everything happens in RunProgram.
#include "app/StartUp.h"
#include "core/Edition.h"

int main(int, char**)
{
    SetEdition(Edition::kLater);
    return RunProgram();
}
