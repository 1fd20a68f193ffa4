// The base language file: every widget text of the window tree.
#include "ui/LanguageText.h"

#include "core/Files.h"
#include "ui/widgets/Object.h"

std::string CollectLanguageTexts(const ObjectClass* root)
{
    std::string list;
    if (root != nullptr)
        root->AppendTextToList(list);
    return list;
}

bool WriteLanguageFile(const ObjectClass* root)
{
    const std::string list = CollectLanguageTexts(root);
    // The terminating zero goes into the file too.
    return WriteBufferToFile(kLanguageFileName, static_cast<int64_t>(list.size()) + 1, list.c_str());
}
