// The legacy program's filter and library panels: their own captions, a filters button of the
// library's that does nothing, and no help texts.
#include "screens/LibraryPanelTestSupport.h"

#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Viewport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace LibraryPanelTesting;

using LegacyLibraryPanelTest = DeckEditorPanelTest;

// The texts of the panel's children, in order.
std::vector<std::string> Texts(const ViewportClass* panel)
{
    std::vector<std::string> texts;
    for (int i = 0; i < panel->GetNumChildren(); ++i)
        texts.emplace_back(panel->GetChild(i)->GetText());
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    for (const std::string& t : texts) {
        if (t == text)
            return true;
    }
    return false;
}

TEST_F(LegacyLibraryPanelTest, ThePanelsCarryTheLegacyCaptionsAndNoHelpTexts)
{
    const DeckEditorWidgets& editor = Editor();
    EXPECT_STREQ(editor.filters.filtersOffButton->GetText(), "All Filters OFF");
    const std::vector<std::string> texts = Texts(editor.frame.libraryPanel);
    EXPECT_TRUE(Has(texts, "Search:"));
    EXPECT_FALSE(Has(texts, "Quick Search:"));
    EXPECT_TRUE(Has(texts, "Library Filters OFF"));
    EXPECT_STREQ(Panel().cardPoolButton->GetText(), "Open Packs");
    const char* captions[] = {"Selected +1", "Selected +4", "Selected +10", "Selected -1", "Selected -ALL"};
    for (int i = 0; i < LibraryPanelWidgets::kNumCardButtons; ++i)
        EXPECT_STREQ(Panel().cardButtons[i]->GetText(), captions[i]);

    for (const ViewportClass* panel : {editor.frame.libraryPanel, editor.frame.filterPanel}) {
        for (int i = 0; i < panel->GetNumChildren(); ++i) {
            // The scroll bar's own help belongs to the widget, not to the panel.
            const ObjectClass* child = panel->GetChild(i);
            if (dynamic_cast<const ScrollBarClass*>(child) == nullptr) {
                EXPECT_STREQ(child->GetName(), "") << child->GetText();
            }
        }
    }
}

}  // namespace
