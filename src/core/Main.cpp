// The program's entry: everything happens in RunProgram.
#include "core/StartUp.h"

int main(int, char**)
{
    return RunProgram();
}
