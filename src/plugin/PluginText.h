// Text helpers the plug-in's file readers share: taking tagged elements apart and reading the
// single words of the keyword forms.
#pragma once

#include <string>

// Takes the first element of name off the front of text: inner is its trimmed inner text, and
// everything up to and including its closing tag is removed. False, text unchanged, when there is
// no complete element left.
bool TakePluginElement(std::string& text, const std::string& name, std::string& inner);

// Trimmed text of the first element name inside element; "" when it is missing.
std::string GetPluginField(const std::string& element, const char* name);

// Reads word into value when the whole word is a number; false (value unchanged) otherwise.
bool ParsePluginFloatWord(const std::string& word, float& value);

// True when c, in either case, is one of letters (capitals); out is then c in capitals.
bool FindPluginLetter(char c, const char* letters, char& out);
