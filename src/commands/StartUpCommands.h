// The start-up command file of the program, secure/StartUpLogCommands.txt.
#pragma once

// Runs each line of secure/StartUpLogCommands.txt as a log command. The log commands arrive with
// the command language; until then no line is run.
void RunStartUpLogCommands();
