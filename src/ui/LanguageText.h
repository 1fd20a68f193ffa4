// The base language file: every widget text of the window tree, for translators to start from.
#pragma once

#include <string>

class ObjectClass;

// The file the language list is written to, in the working folder.
inline constexpr const char* kLanguageFileName = "LanguageTranslation.txt";

// Gathers the texts below root (null gives ""): each text once, case aside, as "\n", the text and
// a tab, in tree order. Secret texts (passwords) are left out.
std::string CollectLanguageTexts(const ObjectClass* root);

// Writes the texts of root's tree, followed by one zero byte, to kLanguageFileName in the working
// folder (replacing it whole). True on success.
bool WriteLanguageFile(const ObjectClass* root);
