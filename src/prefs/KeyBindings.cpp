// The key-binding groups of the preferences in their tagged text.
#include "prefs/KeyBindings.h"

#include "core/KeyNames.h"
#include "core/State.h"
#include "core/TagText.h"
#include "plugin/Plugin.h"
#include "prefs/StateKeyBindings.h"

#include <memory>

namespace {

// Describes one table of bindings. The size is a function because two of the tables depend on the
// loaded plug-in, and the member pointers let one loop serve all four.
struct BindingGroup
{
    const char* word;
    int (*count)(const StateClass&);
    void (StateClass::*set)(int, const SDL_KeyboardEvent&);
    void (StateClass::*get)(int, SDL_KeyboardEvent&) const;
};

// The words are part of the file format: changing one makes the bindings saved under it
// unreadable. The plug-in rows dereference the state's plug-in, so one must be loaded before the
// table is walked.
const BindingGroup kGroups[] = {
    {"main", [](const StateClass&) { return StateClass::kNumMainMenuBindings; }, &StateClass::SetMainMenuKeyBinding,
     &StateClass::GetMainMenuKeyBinding},
    {"general",
     [](const StateClass& state) { return const_cast<StateClass&>(state).GetPlugin()->GetNumGeneralFunctions(); },
     &StateClass::SetGeneralFunctionKeyBinding, &StateClass::GetGeneralFunctionKeyBinding},
    {"card", [](const StateClass& state) { return const_cast<StateClass&>(state).GetPlugin()->GetNumCardFunctions(); },
     &StateClass::SetCardFunctionKeyBinding, &StateClass::GetCardFunctionKeyBinding},
    {"canned", [](const StateClass&) { return StateClass::kNumCannedMessageBindings; },
     &StateClass::SetCannedMessageKeyBinding, &StateClass::GetCannedMessageKeyBinding},
};

// The index counts from 0 within its group, so the fourth main binding is "bindingmain3".
std::string ElementName(const BindingGroup& group, int index)
{
    return std::string("binding") + group.word + std::to_string(index);
}

}  // namespace

int ReadKeyBindings(const std::string& text)
{
    StateClass& state = *gState;
    // Elements are cut from this copy as they are read; the caller's text stays whole.
    std::string rest = text;
    int stored = 0;
    for (const BindingGroup& group : kGroups) {
        for (int i = 0; i < group.count(state); ++i) {
            const std::string name = ElementName(group, i);
            std::string value;
            // A slot without an element keeps the binding it had.
            if (!GetTagText(rest, name, value) || value.empty())
                continue;
            RemoveThroughClosingTag(rest, name);
            UnescapeXmlText(value, value);
            SDL_KeyboardEvent record;
            // ParseKeyBindingText returns true for a text it cannot parse, so the negation selects
            // the good records.
            if (!ParseKeyBindingText(record, value)) {
                (state.*group.set)(i, record);
                ++stored;
            }
        }
    }
    return stored;
}

// One stored binding is enough to hold back the defaults; the slots not named in the text then
// keep their earlier contents.
void ParseKeyBindings(const std::string& text)
{
    if (ReadKeyBindings(text) == 0)
        SetDefaultKeyBindings(*gState);
}

void AppendKeyBindings(std::string& text)
{
    StateClass& state = *gState;
    for (const BindingGroup& group : kGroups) {
        for (int i = 0; i < group.count(state); ++i) {
            SDL_KeyboardEvent record;
            (state.*group.get)(i, record);
            std::string binding;
            KeyEventToBindingText(binding, record);
            // Unbound slots leave no trace in the text. If no slot at all has a binding, no
            // element is written, and the next ParseKeyBindings sets the defaults.
            if (binding.empty())
                continue;
            std::unique_ptr<char[]> escaped;
            // A binding text may contain a character such as "<" that would break the tags, so it
            // is escaped here and unescaped in ReadKeyBindings.
            EscapeXmlText(escaped, binding.c_str());
            AppendTagLine(text, ElementName(group, i), escaped.get());
        }
    }
}
