// TokenSpreadSheetClass: the tokens panel's list, a library list that shows only the plug-in's
// tokens.
#pragma once

#include "screens/deckeditor/LibrarySpreadSheet.h"

// The token list: the library list's rows (the plug-in's cards in name order), of which only the
// tokens show, narrowed by the tokens page's search field. A plug-in without a type column lists
// every card.
class TokenSpreadSheetClass : public LibrarySpreadSheetClass
{
public:
    // The row rebuild: every token that passes the search, in name order; a selection past the
    // last row is dropped. True.
    bool ApplyFilters() override;
    // True with an empty search field, else when the card's name begins with the search text,
    // case ignored.
    bool PassesQuickSearch(int row) const override;
    // The card's name for column 0 whatever the plug-in's column order; "" otherwise.
    const char* GetCellDisplayText(int row, int column) const override;
};
