// What the lobby lists' colouring asks of the lobby; the least form until the lobby's ignore list
// is built, which then defines it beside that list.
#include "ui/SpreadSheet.h"

// Least form: arrives with the lobby's ignore list.
int FindIgnoredNameIndex(const char* /*name*/)
{
    return -1;
}
