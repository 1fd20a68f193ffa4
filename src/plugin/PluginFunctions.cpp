// The plug-in's card and general functions: binding them by kind number for the tagged form and by
// keyword line for the keyword forms, and the getters and setters of the functions, the transfer
// slots, the counters and the note.
#include "plugin/PluginFunctions.h"

#include "core/CardChanges.h"
#include "core/GeneralFunctions.h"
#include "core/NumberText.h"
#include "core/TextHelpers.h"
#include "plugin/PluginTables.h"
#include "plugin/PluginText.h"

#include <algorithm>
#include <cstdlib>
#include <string>

// A transfer runs as the kind that names it.
static_assert(static_cast<int>(kRunTransfer) == kGeneralTransferCard);

namespace {

// Slot of the kind-slot table that a card function kind fills; -1 for kinds without one.
int KindSlotOf(int kind)
{
    // Slots run one below the kinds, so the kinds in this range must start at 1 or higher.
    // KindOfKeyword also needs that, as it answers 0 for no match.
    if (kind >= kChangeNote && kind <= kChangeRemoveCounterViolet)
        return kind - 1;
    // The kind kChangeRemoveCounterViolet fills the slot one below its value, so the value itself
    // is the next free slot. Clear takes that one and hover the one after, which makes hover's the
    // highest slot mKindSlots must hold.
    if (kind == kChangeClear)
        return kChangeRemoveCounterViolet;
    if (kind == kChangeHover)
        return kChangeRemoveCounterViolet + 1;
    return -1;
}

// Binds a general function to run (a general function kind or a GeneralFunctionRun) and transfer
// slot t.
template <typename Function>
void BindRun(Function& function, int run, int t)
{
    // Both fields are written together, so a function bound again from a transfer to another run
    // doesn't keep its old transfer slot.
    function.boundKind = run;
    function.transferSlot = t;
}

// ---- Keyword-form arguments ----

bool IsBlankChar(char c)
{
    return c == ' ' || c == '\t';
}

// Reads the parts of a keyword line's arguments from the front.
class ArgumentReader
{
public:
    explicit ArgumentReader(const std::string& text) : mRest(text) {}

    // A double-quoted text.
    bool TakeQuoted(std::string& out)
    {
        // On success the text and both quotes are removed from the front: from "Draw" 1 it takes
        // Draw and leaves the blank and the 1. On failure only leading blanks are gone.
        SkipBlanks();
        if (mRest.empty() || mRest[0] != '"')
            return false;
        // The search starts past the opening quote and ends at the next one, so a label can't
        // contain a quote. For "Draw" close is 5 and the text is the 4 characters from index 1.
        const size_t close = mRest.find('"', 1);
        if (close == std::string::npos)
            return false;
        out = mRest.substr(1, close - 1);
        mRest.erase(0, close + 1);
        return true;
    }

    // The next word ended by a blank, a TAB or a line end.
    bool TakeWord(std::string& out)
    {
        SkipBlanks();
        size_t end = 0;
        while (end < mRest.size() && !IsBlankChar(mRest[end]) && mRest[end] != '\r' && mRest[end] != '\n')
            ++end;
        // Nothing was left, or the rest starts with a line end, which is not skipped as a blank. A
        // returned word thus has at least one character, and TakePosition counts on that when it
        // reads word[0].
        if (end == 0)
            return false;
        out = mRest.substr(0, end);
        mRest.erase(0, end);
        return true;
    }

    bool TakeInt(int& value)
    {
        // The word is used up even when it isn't an integer, so a caller can't try it again as
        // another type. value is then left as it was.
        std::string word;
        if (!TakeWord(word) || !IsIntegerString(word))
            return false;
        value = std::atoi(word.c_str());
        return true;
    }

    bool TakeFloat(float& value)
    {
        std::string word;
        return TakeWord(word) && ParsePluginFloatWord(word, value);
    }

    // A word whose first letter, in either case, is one of letters; out is it in capitals.
    bool TakePosition(const char* letters, char& out)
    {
        std::string word;
        if (!TakeWord(word))
            return false;
        // Only the first letter counts, so Top and t both ask for T. The two face words are
        // exceptions, since both start with f and would otherwise look the same.
        char c = word[0];
        // The table's face words of the tagged form name the face-up and face-down positions.
        if (IsEqualNoCase(word.c_str(), "faceup"))
            c = 'U';
        else if (IsEqualNoCase(word.c_str(), "facedown"))
            c = 'D';
        return FindPluginLetter(c, letters, out);
    }

    // True when nothing but blanks and line ends is left.
    bool AtEnd()
    {
        // Line ends are dropped only here, from the back, because SkipBlanks passes over blanks
        // and TABs alone. The trimming changes mRest.
        while (!mRest.empty() && (IsBlankChar(mRest.back()) || mRest.back() == '\r' || mRest.back() == '\n'))
            mRest.pop_back();
        SkipBlanks();
        return mRest.empty();
    }

private:
    void SkipBlanks()
    {
        size_t n = 0;
        while (n < mRest.size() && IsBlankChar(mRest[n]))
            ++n;
        mRest.erase(0, n);
    }

    std::string mRest;
};

// One row of a keyword table: the exact keyword, in capitals, and the kind it binds.
struct KeywordKind
{
    const char* keyword;
    int kind;
};

// Card function keywords of the keyword forms and the kinds whose actions they bind.
constexpr KeywordKind kCardKeywords[] = {
    {"EDITNOTE", kChangeNote},
    {"TURNOVER", kChangeTurnOver},
    {"TOGGLETURNALLIMMUNITY", kChangeTurnAllImmunity},
    {"CHANGEOWNER", kChangeController},
    {"MAKERIGHT0DEGREES", kChangeRotate0},
    {"MAKERIGHT90DEGREES", kChangeRotate90},
    {"MAKERIGHT180DEGREES", kChangeRotate180},
    {"MAKERIGHT270DEGREES", kChangeRotate270},
    {"ADDCOUNTERBLACK", kChangeAddCounterBlack},
    {"ADDCOUNTERWHITE", kChangeAddCounterWhite},
    {"ADDCOUNTERRED", kChangeAddCounterRed},
    {"ADDCOUNTERORANGE", kChangeAddCounterOrange},
    {"ADDCOUNTERYELLOW", kChangeAddCounterYellow},
    {"ADDCOUNTERGREEN", kChangeAddCounterGreen},
    {"ADDCOUNTERBLUE", kChangeAddCounterBlue},
    {"ADDCOUNTERINDIGO", kChangeAddCounterIndigo},
    {"ADDCOUNTERVIOLET", kChangeAddCounterViolet},
    {"REMOVECOUNTERBLACK", kChangeRemoveCounterBlack},
    {"REMOVECOUNTERWHITE", kChangeRemoveCounterWhite},
    {"REMOVECOUNTERRED", kChangeRemoveCounterRed},
    {"REMOVECOUNTERORANGE", kChangeRemoveCounterOrange},
    {"REMOVECOUNTERYELLOW", kChangeRemoveCounterYellow},
    {"REMOVECOUNTERGREEN", kChangeRemoveCounterGreen},
    {"REMOVECOUNTERBLUE", kChangeRemoveCounterBlue},
    {"REMOVECOUNTERINDIGO", kChangeRemoveCounterIndigo},
    {"REMOVECOUNTERVIOLET", kChangeRemoveCounterViolet},
    {"CLEARCARD", kChangeClear},
};

template <size_t N>
int KindOfKeyword(const KeywordKind (&table)[N], const std::string& keyword)
{
    // The comparison is exact and respects case. 0 means no match, so no row may carry a kind of
    // 0.
    for (const KeywordKind& entry : table) {
        if (keyword == entry.keyword)
            return entry.kind;
    }
    return 0;
}

template <typename Table>
int FindKind(const Table& functions, int count, int kind)
{
    // Only the functions in use are searched, and the count is cut to the array's size so that a
    // larger one can't read past its end. The search is on kind, which the SetKind methods write,
    // and not on boundKind, which the binding methods write.
    const int end = std::min(count, static_cast<int>(functions.size()));
    for (int i = 0; i < end; ++i) {
        if (functions[i].kind == kind)
            return i;
    }
    return -1;
}

// Transfer slot of a keyword-form transfer keyword; -1 for any other keyword.
int TransferSlotOfKeyword(const std::string& keyword)
{
    // The first transfer may be written with or without its number; both forms share slot 0, so
    // the later line overwrites the earlier one's values.
    if (keyword == "TRANSFERCARD" || keyword == "TRANSFERCARD1")
        return 0;
    // Number n fills slot n - 1: TRANSFERCARD2 gives 1 and TRANSFERCARD10 gives 9. TRANSFERCARD11
    // matches nothing and gives -1.
    for (int n = 2; n <= 10; ++n) {
        if (keyword == "TRANSFERCARD" + std::to_string(n))
            return n - 1;
    }
    return -1;
}

}  // namespace

PluginFunctions::PluginFunctions()
{
    // Colour 0 alone starts with an empty colour text. GetAddCounterColour uses the same index to
    // say that a kind adds no counter.
    for (int i = 0; i < kNumCounterColours; ++i) {
        mCounters[i].x = 0;
        mCounters[i].y = 0.5f;
        mCounters[i].color = i == 0 ? "" : "000000";
        mCounters[i].imageSlot = -1;
    }
    // -1 marks a kind that no function is bound to; the default 0 would name the first function
    // instead.
    mKindSlots.fill(-1);
}

void PluginFunctions::BindGeneralFunctionKind(int i, int kind)
{
    // Kinds outside the range from kGeneralDrawCard up to, but not including, kGeneralTransferCard
    // are bound as kGeneralNone. A transfer needs a slot as well, so it has to go through
    // BindGeneralFunctionTransfer.
    if (i >= 0 && i < kMaxFunctions)
        BindRun(mGeneralFunctions[i], kind >= kGeneralDrawCard && kind < kGeneralTransferCard ? kind : kGeneralNone,
                -1);
}

void PluginFunctions::BindGeneralFunctionTransfer(int i, int t)
{
    // Stores which slot the function runs; the slot's owners, zones and positions are set
    // separately through the transfer setters. Functions bound to the same slot share those
    // values.
    if (i >= 0 && i < kMaxFunctions)
        BindRun(mGeneralFunctions[i], kRunTransfer, t);
}

void PluginFunctions::BindCardFunctionKind(int i, int kind)
{
    if (i < 0 || i >= kMaxFunctions)
        return;
    // The link is kept both ways: boundKind leads from function to kind, and mKindSlots from kind
    // to function. When two functions bind the same kind, both keep their boundKind but the slot
    // names the later one. A kind without a slot is reachable from the function only.
    mCardFunctions[i].boundKind = kind;
    const int slot = KindSlotOf(kind);
    if (slot >= 0)
        mKindSlots[slot] = i;
}

int GetAddCounterColour(int kind)
{
    // 0 stands for a kind that adds no counter, and HasCardFunctionPosition and PlaceCardFunction
    // both test for it.
    return IsAddCounterChange(kind) ? CounterColourOfChange(kind) : 0;
}

bool HasCardFunctionPosition(int kind)
{
    // Decides whether a keyword line must carry x and y after its button number. Kinds that remove
    // counters have no position of their own.
    return kind == kChangeNote || GetAddCounterColour(kind) != 0;
}

void PluginFunctions::PlaceCardFunction(int kind, float x, float y)
{
    // Kinds without a position fall through both branches, which lets BindCardFunctionKeyword call
    // this for each kind it binds. mCounters is indexed directly, so the colour has to stay below
    // kNumCounterColours.
    if (kind == kChangeNote)
        SetNotePosition(x, y);
    else if (const int colour = GetAddCounterColour(kind); colour != 0) {
        mCounters[colour].x = x;
        mCounters[colour].y = y;
    }
}

int PluginFunctions::GetCardFunctionKindSlot(int kind) const
{
    // Despite the method's name, the result is the index of the bound card function, not the slot.
    // -1 covers both a kind without a slot and a slot that is still unbound.
    const int slot = KindSlotOf(kind);
    return slot >= 0 ? mKindSlots[slot] : -1;
}

bool PluginFunctions::HasQuarterTurnFunctions() const
{
    // Any one of the three turns is enough. A function for kChangeRotate0 alone doesn't count.
    return GetCardFunctionKindSlot(kChangeRotate90) != -1 || GetCardFunctionKindSlot(kChangeRotate180) != -1 ||
           GetCardFunctionKindSlot(kChangeRotate270) != -1;
}

// Adds the two functions behind those already counted, so mNumGeneralFunctions must cover the
// plug-in's own functions first or they are overwritten. Each call appends again.
void PluginFunctions::AppendBuiltInGeneralFunctions(const char* clearLabel)
{
    const char* labels[2] = {"Toggle Marking", clearLabel};
    const int runs[2] = {kRunToggleMarking, kRunClearMarkings};
    for (int k = 0; k < 2; ++k) {
        const int n = mNumGeneralFunctions;
        // The count is read afresh in each round because the round before raised it. With a single
        // place left, only Toggle Marking is added.
        if (n >= kMaxFunctions)
            return;
        BindRun(mGeneralFunctions[n], runs[k], -1);
        SetGeneralFunctionButton(n, false);
        SetGeneralFunctionLabel(n, labels[k]);
        // Clears any kind the place held before, so a search by a real kind doesn't find a
        // built-in function.
        SetGeneralFunctionKind(n, 0);
        ++mNumGeneralFunctions;
    }
}

bool PluginFunctions::BindCardFunctionKeyword(const std::string& keyword, const std::string& arguments, int i)
{
    const int kind = KindOfKeyword(kCardKeywords, keyword);
    if (kind == 0 || i < 0 || i >= kMaxFunctions)
        return true;
    ArgumentReader reader(arguments);
    std::string label;
    int button = 0;
    if (!reader.TakeQuoted(label) || !reader.TakeInt(button))
        return true;
    const bool withPosition = HasCardFunctionPosition(kind);
    float x = 0;
    float y = 0;
    if (withPosition) {
        // Stored before the coordinates are read, so the button flag of a positioned kind is
        // changed even if the line is then refused.
        SetCardFunctionButton(i, button != 0);
        if (!reader.TakeFloat(x) || !reader.TakeFloat(y))
            return true;
    }
    // Label, kind and position are written only past this point, so extra text at the end of a
    // line leaves them as they were.
    if (!reader.AtEnd())
        return true;
    PlaceCardFunction(kind, x, y);
    BindCardFunctionKind(i, kind);
    SetCardFunctionButton(i, button != 0);
    SetCardFunctionLabel(i, label.c_str());
    return false;
}

// Returns true for a refused line and false for a bound one, as BindCardFunctionKeyword does.
// Transfer keywords are tried first, because GetGeneralFunctionKindOfKeyword doesn't recognise
// them.
bool PluginFunctions::BindGeneralFunctionKeyword(const std::string& keyword, const std::string& arguments, int i)
{
    if (i < 0 || i >= kMaxFunctions)
        return true;
    ArgumentReader reader(arguments);
    std::string label;
    const int slot = TransferSlotOfKeyword(keyword);
    if (slot >= 0) {
        if (!reader.TakeQuoted(label))
            return true;
        // A transfer is bound as soon as its label is read, and each later value is stored before
        // the next is read. A line that breaks off returns true but keeps what came before the
        // break; the remaining fields hold their earlier values.
        BindGeneralFunctionTransfer(i, slot);
        SetGeneralFunctionLabel(i, label.c_str());
        int button = 0;
        int owner = 0;
        int zone = 0;
        char position = 0;
        // The order is button, source owner, zone and position, then destination owner, zone and
        // position. TRANSFERCARD2 with "Move" 1 0 3 Top 1 2 faceup fills slot 1 with source 0, 3,
        // T and destination 1, 2, U.
        if (!reader.TakeInt(button))
            return true;
        SetGeneralFunctionButton(i, button != 0);
        if (!reader.TakeInt(owner))
            return true;
        SetTransferSourceOwner(slot, owner);
        if (!reader.TakeInt(zone))
            return true;
        SetTransferSourceZone(slot, zone);
        if (!reader.TakePosition("TBR", position))
            return true;
        SetTransferSourcePosition(slot, position);
        // owner, zone and position are used again for the destination, which is why the source
        // values had to be stored already.
        if (!reader.TakeInt(owner))
            return true;
        SetTransferDestinationOwner(slot, owner);
        if (!reader.TakeInt(zone))
            return true;
        SetTransferDestinationZone(slot, zone);
        // Only a destination may be given as U or D, so faceup and facedown are of use here and
        // not for the source.
        if (!reader.TakePosition("TBRUD", position))
            return true;
        SetTransferDestinationPosition(slot, position);
        return false;
    }
    const int kind = GetGeneralFunctionKindOfKeyword(keyword);
    if (kind == kGeneralNone)
        return true;
    int button = 0;
    // Unlike a transfer, the whole line is checked before anything is written, so a refused line
    // leaves function i untouched.
    if (!reader.TakeQuoted(label) || !reader.TakeInt(button) || !reader.AtEnd())
        return true;
    BindGeneralFunctionKind(i, kind);
    // The flag is set here and not in BindGeneralFunctionKind, so binding by kind number doesn't
    // raise it.
    if (kind == kGeneralDrawCard)
        mHasDrawCardFunction = true;
    SetGeneralFunctionButton(i, button != 0);
    SetGeneralFunctionLabel(i, label.c_str());
    return false;
}

int GetCardFunctionKindOfKeyword(const std::string& keyword)
{
    // Gives other code the table lookup that BindCardFunctionKeyword uses; 0 means the keyword is
    // unknown.
    return KindOfKeyword(kCardKeywords, keyword);
}

int GetGeneralFunctionKindOfKeyword(const std::string& keyword)
{
    // The plain form names the transfers by their slots (TransferSlotOfKeyword).
    for (const GeneralFunctionKeyword& entry : kGeneralFunctionKeywords)
        if (entry.kind != kGeneralTransferCard && keyword == entry.keyword)
            return entry.kind;
    return kGeneralNone;
}

int PluginFunctions::FindCardFunctionByKind(int kind) const
{
    // Gives the first function in use whose kind matches, or -1. A function that only had its
    // boundKind set is not matched by that.
    return FindKind(mCardFunctions, mNumCardFunctions, kind);
}

int PluginFunctions::FindGeneralFunctionByKind(int kind) const
{
    return FindKind(mGeneralFunctions, mNumGeneralFunctions, kind);
}

// ---- Functions ----

const char* PluginFunctions::GetCardFunctionLabel(int i) const
{
    return GetMemberText(mCardFunctions, i, &Function::label);
}
void PluginFunctions::SetCardFunctionLabel(int i, const char* label)
{
    SetMemberText(mCardFunctions, i, &Function::label, label);
}
bool PluginFunctions::IsCardFunctionButton(int i) const
{
    return GetMember(mCardFunctions, i, &Function::button, false);
}
void PluginFunctions::SetCardFunctionButton(int i, bool on)
{
    SetMember(mCardFunctions, i, &Function::button, on);
}
int PluginFunctions::GetCardFunctionBoundKind(int i) const
{
    // boundKind is the action the function was bound to run, kept apart from kind, which
    // FindCardFunctionByKind searches.
    return GetMember(mCardFunctions, i, &Function::boundKind, 0);
}
int PluginFunctions::GetCardFunctionKind(int i) const
{
    return GetMember(mCardFunctions, i, &Function::kind, 0);
}
void PluginFunctions::SetCardFunctionKind(int i, int kind)
{
    SetMember(mCardFunctions, i, &Function::kind, kind);
}

const char* PluginFunctions::GetGeneralFunctionLabel(int i) const
{
    return GetMemberText(mGeneralFunctions, i, &Function::label);
}
void PluginFunctions::SetGeneralFunctionLabel(int i, const char* label)
{
    SetMemberText(mGeneralFunctions, i, &Function::label, label);
}
bool PluginFunctions::IsGeneralFunctionButton(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::button, false);
}
void PluginFunctions::SetGeneralFunctionButton(int i, bool on)
{
    SetMember(mGeneralFunctions, i, &Function::button, on);
}
int PluginFunctions::GetGeneralFunctionBoundKind(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::boundKind, 0);
}
int PluginFunctions::GetGeneralFunctionTransferSlot(int i) const
{
    // -1 is also what BindRun stores for functions that aren't transfers, so check for it before
    // using the result as a slot.
    return GetMember(mGeneralFunctions, i, &Function::transferSlot, -1);
}
int PluginFunctions::GetGeneralFunctionKind(int i) const
{
    return GetMember(mGeneralFunctions, i, &Function::kind, 0);
}
void PluginFunctions::SetGeneralFunctionKind(int i, int kind)
{
    SetMember(mGeneralFunctions, i, &Function::kind, kind);
}

// ---- Transfer slots ----

int PluginFunctions::GetTransferSourceOwner(int t) const
{
    // t is a transfer slot as returned by GetGeneralFunctionTransferSlot, not the index of a
    // general function.
    return GetMember(mTransfers, t, &Transfer::sourceOwner, -1);
}
void PluginFunctions::SetTransferSourceOwner(int t, int owner)
{
    SetMember(mTransfers, t, &Transfer::sourceOwner, owner);
}
int PluginFunctions::GetTransferSourceZone(int t) const
{
    return GetMember(mTransfers, t, &Transfer::sourceZone, -1);
}
void PluginFunctions::SetTransferSourceZone(int t, int zone)
{
    SetMember(mTransfers, t, &Transfer::sourceZone, zone);
}
int PluginFunctions::GetTransferSourcePosition(int t) const
{
    // The letter is returned as an int, which leaves -1 free to mark a slot outside the table.
    return IsBelow(t, kMaxTransfers) ? mTransfers[t].sourcePosition : -1;
}
void PluginFunctions::SetTransferSourcePosition(int t, char position)
{
    SetMember(mTransfers, t, &Transfer::sourcePosition, position);
}
int PluginFunctions::GetTransferDestinationOwner(int t) const
{
    return GetMember(mTransfers, t, &Transfer::destinationOwner, -1);
}
void PluginFunctions::SetTransferDestinationOwner(int t, int owner)
{
    SetMember(mTransfers, t, &Transfer::destinationOwner, owner);
}
int PluginFunctions::GetTransferDestinationZone(int t) const
{
    return GetMember(mTransfers, t, &Transfer::destinationZone, -1);
}
void PluginFunctions::SetTransferDestinationZone(int t, int zone)
{
    SetMember(mTransfers, t, &Transfer::destinationZone, zone);
}
int PluginFunctions::GetTransferDestinationPosition(int t) const
{
    return IsBelow(t, kMaxTransfers) ? mTransfers[t].destinationPosition : -1;
}
void PluginFunctions::SetTransferDestinationPosition(int t, char position)
{
    SetMember(mTransfers, t, &Transfer::destinationPosition, position);
}

// ---- Counters and the note ----

float PluginFunctions::GetCounterPositionX(int colour) const
{
    // Positions are those set by PlaceCardFunction or the setters; until then each counter stands
    // at x 0 and y 0.5.
    return GetMember(mCounters, colour, &Counter::x, 0.0f);
}
void PluginFunctions::SetCounterPositionX(int colour, float x)
{
    SetMember(mCounters, colour, &Counter::x, x);
}
float PluginFunctions::GetCounterPositionY(int colour) const
{
    return GetMember(mCounters, colour, &Counter::y, 0.0f);
}
void PluginFunctions::SetCounterPositionY(int colour, float y)
{
    SetMember(mCounters, colour, &Counter::y, y);
}
const char* PluginFunctions::GetCounterColor(int colour) const
{
    return GetMemberText(mCounters, colour, &Counter::color);
}
int PluginFunctions::GetCounterColorLength(int colour) const
{
    // Counts the characters of the colour text; a colour outside the table gives 0, just as an
    // empty text does.
    return IsBelow(colour, kNumCounterColours) ? static_cast<int>(mCounters[colour].color.size()) : 0;
}
void PluginFunctions::SetCounterColor(int colour, const char* color)
{
    SetMemberText(mCounters, colour, &Counter::color, color);
}

int PluginFunctions::GetCounterImageSlot(int colour) const
{
    // -1 is the value the constructor gives each colour, so it means that no image slot has been
    // set.
    return GetMember(mCounters, colour, &Counter::imageSlot, -1);
}

void PluginFunctions::SetCounterImageSlot(int colour, int slot)
{
    SetMember(mCounters, colour, &Counter::imageSlot, slot);
}

void PluginFunctions::SetNotePosition(float x, float y)
{
    // Element 0 is x and element 1 is y. PlaceCardFunction comes here for kChangeNote.
    mNotePosition[0] = x;
    mNotePosition[1] = y;
}
