// The one copy of a subsystem's dialect: the switches and hooks by which the earlier program's
// parts replace the program's own behaviour. It holds the dialect's defaults until they do.
#pragma once

template <class Dialect>
Dialect& DialectSlot()
{
    static Dialect dialect;
    return dialect;
}
