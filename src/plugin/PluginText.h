// Text helpers the plug-in's file readers share: reading a tagged file's body, taking tagged
// elements apart and reading the single words of the keyword forms.
#pragma once

#include <string>

// Opens path, skips to the opening tag and reads up to the closing tag. 1 when the file or the
// opening tag is missing; 2 when the closing tag is missing, after writing unknownFormat (when not
// null) to the game log; 0 with body filled otherwise.
int ReadPluginTaggedFile(const std::string& path, const char* open, const char* close, std::string& body,
                         const char* unknownFormat);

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
