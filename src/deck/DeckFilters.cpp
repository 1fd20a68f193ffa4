#include "deck/DeckFilters.h"

#include "core/NumberText.h"
#include "core/TextHelpers.h"

#include <cstdlib>

namespace {

// An optional sign followed by at least one digit and nothing else.
bool IsSignedNumberText(const char* text)
{
    return IsIntegerText(text) && (IsDigit(text[0]) || text[1] != '\0');
}

// The comparisons "is >" (greater) and "is <": numeric when both texts are numbers; otherwise a
// cell fails only when it equals the text.
bool PassesOrdering(const char* cell, const char* text, bool greater)
{
    if (IsSignedNumberText(cell) && IsSignedNumberText(text)) {
        const long long value = std::strtoll(cell, nullptr, 10);
        const long long limit = std::strtoll(text, nullptr, 10);
        return greater ? value > limit : value < limit;
    }
    return !IsEqualNoCase(cell, text);
}

}  // namespace

bool PassesFilter(const FilterClass& filter, const char* cell)
{
    const char* text = filter.GetText();
    const bool hasText = text[0] != '\0';
    switch (filter.GetOperator()) {
    case kFilterContains:
        return !hasText || ContainsNoCase(cell, text);
    case kFilterDoesntContain:
        return !hasText || !ContainsNoCase(cell, text);
    case kFilterBeginsWith:
        return !hasText || StartsWithNoCase(cell, text);
    case kFilterIs:
        return IsEqualNoCase(cell, text);
    case kFilterIsNot:
        return !IsEqualNoCase(cell, text);
    case kFilterIsGreaterThan:
        return !hasText || PassesOrdering(cell, text, true);
    case kFilterIsLessThan:
        return !hasText || PassesOrdering(cell, text, false);
    default:
        return true;
    }
}

