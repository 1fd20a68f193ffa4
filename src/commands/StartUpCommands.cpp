// The start-up command file of the program, secure/StartUpLogCommands.txt.
#include "commands/StartUpCommands.h"

void RunStartUpLogCommands()
{
}
