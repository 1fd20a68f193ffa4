// The program's entry: everything happens in RunProgram.
#include "app/StartUp.h"

int main(int, char**)
{
    return RunProgram();
}
