// ChatRecordClass: the chat sound aliases (a sound file and the chat texts that play it). So far
// an empty list; the chat subsystem reads the entries.
#pragma once

#include "core/Record.h"

class ChatRecordClass : public RecordClass
{
public:
    ChatRecordClass() = default;
};
