// The kinds of the plug-in's card and general functions as its files name them. What a kind runs
// is table play's (table/PluginFunctionActions.h); the plug-in keeps the kind each function was
// bound as.
#pragma once

#include "plugin/Plugin.h"

#include <string>

// The card function kinds that carry two position numbers: EDITNOTE places the note, and the
// add-counter kinds place the counter of colour 1..9 that they add.
// Counter colour 1..9 of an add-counter kind; 0 for every other kind.
int GetAddCounterColour(int kind);
bool HasCardFunctionPosition(int kind);

// Card function kind (1..37) of a keyword-form card function keyword, compared exactly; 0 for
// any other keyword.
int GetCardFunctionKindOfKeyword(const std::string& keyword);
// General function kind (1..21) of a keyword-form general function keyword other than a transfer,
// compared exactly; 0 for any other keyword.
int GetGeneralFunctionKindOfKeyword(const std::string& keyword);
