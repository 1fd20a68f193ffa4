// Names of the program's numbered kinds: filter operators, colours, image extensions, message
// identifiers and generic message kinds.
#pragma once

#include <string>

// Name of a card-filter operator 0-8 ("CONTAINS" ... "ISLESSTHANOREQUALTO"); "UNKNOWNFILTER" for
// any other number.
const char* GetFilterOperatorName(int filterOperator);

// The operator whose name equals text without regard to case; -1 for any other text.
int GetFilterOperatorFromName(const char* text);

// Name of a colour kind 1-9 ("BLACK" ... "VIOLET"); "" for 0 and any other number.
const char* GetColorName(int kind);

// The player colours 0 to 9 as players read them ("No Color", "Black" ... "Violet"); the saved
// game names the counters by them too.
inline constexpr int kNumPlayerColors = 10;
inline constexpr const char* kPlayerColorNames[kNumPlayerColors] = {
    "No Color", "Black", "White", "Red", "Orange", "Yellow", "Green", "Blue", "Indigo", "Violet"};

// The colour kind whose name equals name without regard to case; 0 for any other text.
int GetColorKindFromName(const std::string& name);

// Image file extension 0-6 in the order image searches try them (".jpg" first); "" otherwise.
const char* GetImageExtension(int index);

// Number of image file extensions (7).
int GetImageExtensionCount();

// Name of a program message identifier for developer output; "!!!MESSAGETYPEUNDEFINED!!!" for an
// identifier the program does not use.
const char* GetMessageIdName(int id);

// Name of a generic message kind 0-60 for developer output; "!!!GENERICMESSAGEUNDEFINED!!!" for
// any other number.
const char* GetGenericKindName(int kind);
