// ItemRecordClass: a list of cards, such as the cards carried by the mouse. So far only its
// count; the game model adds the cards.
#pragma once

#include "core/Record.h"

class ItemRecordClass : public RecordClass
{
public:
    ItemRecordClass() = default;
};
