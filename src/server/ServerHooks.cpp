// The lobby state's hook table.
#include "server/ServerHooks.h"

ServerHooks gServerHooks;
