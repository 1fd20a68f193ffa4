// The command language's hook table, every hook missing until the program's wiring or a test
// installs it.
#include "commands/CommandHooks.h"

CommandHooks gCommandHooks;
