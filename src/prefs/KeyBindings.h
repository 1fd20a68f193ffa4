// The key-binding groups of the preferences (main, general, card, canned) in their tagged text:
// elements "binding" + group + index holding a binding text such as CTRL+SHIFT+d.
#pragma once

#include <string>

// Reads the binding elements of text into the state's key-binding tables, group by group (main
// 0-22, the plug-in's general and card functions, canned 0-19); a binding text that does not
// parse is skipped. Returns how many were stored.
int ReadKeyBindings(const std::string& text);
// ReadKeyBindings; when it stored none, the default bindings are set.
void ParseKeyBindings(const std::string& text);

// Appends one binding element line for every slot of the four tables that has a binding text.
void AppendKeyBindings(std::string& text);
