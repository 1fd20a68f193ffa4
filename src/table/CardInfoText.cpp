// The card viewers' text.
#include "table/CardInfoText.h"

#include "core/State.h"
#include "plugin/Plugin.h"
#include "ui/draw/Draw.h"

#include <string>
#include <vector>

namespace {

// Column 2 holds the card's image file name, which the viewer leaves out.
constexpr int kImageColumn = 2;

}  // namespace

std::vector<std::string> CardFieldLines(int card)
{
    std::vector<std::string> lines;
    const PluginClass* plugin = gState->GetPlugin();
    // Both viewers rely on this check: an unknown card yields an empty list, not an error.
    if (plugin == nullptr || plugin->GetCard(card) == nullptr)
        return lines;
    for (int column = 0; column < plugin->GetNumColumns(); ++column) {
        const char* field = plugin->GetCardField(card, column);
        if (column != kImageColumn && field != nullptr && field[0] != '\0')
            lines.push_back(std::string(plugin->GetColumnName(column)) + ": " + field);
    }
    return lines;
}

void ComposeCardInfoText(int card, int width, int table)
{
    std::vector<std::string>& lines = gState->GetZonePaneState().cardInfoLines[table == 0 ? 0 : 1];
    // The lines live in the shared pane state, so the former card's text must go before the new
    // one is added.
    lines.clear();
    const PluginClass* plugin = gState->GetPlugin();
    if (plugin == nullptr || plugin->GetCard(card) == nullptr) {
        lines.emplace_back("Spawned Card");
        return;
    }
    for (std::string& text : CardFieldLines(card)) {
        // Set afresh for each field, because the wrapping call takes it as a variable it may
        // change.
        int fitted = width;
        int height = 0;
        WrapTextToWidth(text, fitted, height);
        size_t start = 0;
        // Only text closed by a line end becomes a line: "ab\ncd\n" gives "ab" and "cd". The
        // wrapping must therefore end its last line too.
        for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
            lines.push_back(text.substr(start, end - start));
            start = end + 1;
        }
    }
}
