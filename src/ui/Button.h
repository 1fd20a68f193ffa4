// ButtonClass: the clickable button. So far only the widget base; the button kinds arrive with
// the widget set.
#pragma once

#include "ui/Object.h"

class ButtonClass : public ObjectClass
{
};
