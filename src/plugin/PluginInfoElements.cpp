// The element readers of the tagged plugininfo.txt: statistics, zones, deck zones, phases,
// general and card functions and the settings.
#include "plugin/Plugin.h"
#include "plugin/PluginFunctions.h"
#include "plugin/PluginSideFiles.h"
#include "plugin/PluginText.h"

#include "core/CardChanges.h"
#include "core/Files.h"
#include "core/GeneralFunctions.h"
#include "core/KeyNames.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/TagText.h"
#include "core/TextHelpers.h"

#include <array>
#include <cstdlib>
#include <string>

namespace {

// A missing field reads as empty and so counts as not yes, which suits options that are off unless
// asked for.
bool IsYes(const std::string& text)
{
    return IsEqualNoCase(text.c_str(), "yes");
}

// Settings that are on by default use the negation of this, so an empty or unknown value switches
// them on.
bool IsNo(const std::string& text)
{
    return IsEqualNoCase(text.c_str(), "no");
}

// The word carries its own trailing space: "Pile " and 3 give "Pile 3". Callers pass the index
// plus one, so numbering starts at 1.
std::string LabelOr(const std::string& label, const char* word, int number)
{
    return label.empty() ? word + std::to_string(number) : label;
}

// An owner field of a transfer: the performer, shared, the table (when allowed) or a seat 0..9.
int ParseTransferOwner(const std::string& text, bool allowTable)
{
    if (text.empty() || IsEqualNoCase(text.c_str(), "performer"))
        return kTransferPerformer;
    if (IsEqualNoCase(text.c_str(), "shared"))
        return kTransferShared;
    if (allowTable && IsEqualNoCase(text.c_str(), "table"))
        return kTransferTable;
    // The whole text must be an integer before it is converted. A number outside 0 to 9, such as
    // 12, falls through to the performer like any unknown word.
    if (IsIntegerString(text)) {
        const int seat = std::atoi(text.c_str());
        if (seat >= 0 && seat <= 9)
            return seat;
    }
    return kTransferPerformer;
}

// Turns a position word into its letter. An absent or unknown word gives the fallback instead of
// an error, and the face words count as unknown unless allowFace is set.
char ParseTransferPosition(const std::string& text, bool allowFace, char fallback)
{
    if (IsEqualNoCase(text.c_str(), "top"))
        return 'T';
    if (IsEqualNoCase(text.c_str(), "bottom"))
        return 'B';
    if (IsEqualNoCase(text.c_str(), "random"))
        return 'R';
    if (allowFace && IsEqualNoCase(text.c_str(), "faceup"))
        return 'U';
    if (allowFace && IsEqualNoCase(text.c_str(), "facedown"))
        return 'D';
    return fallback;
}

// Tells places in a pile from the two table positions, U and D, which have no meaning for a zone.
bool IsPileMove(char position)
{
    return position == 'T' || position == 'B' || position == 'R';
}

// The test comes first because atof alone would accept a number followed by other text; what the
// test rejects becomes 0.
float ParseDecimal(const std::string& text)
{
    return IsDecimalNumberString(text) ? static_cast<float>(std::atof(text.c_str())) : 0.0f;
}

// Appends every element tag of body to a statistics table (count entries of names and initial
// values) while it has room: the label, else "stat N", and the initial value, else 0.
template <size_t Max, typename Stat>
void ReadStatElements(std::string body, const char* tag, int& count, std::array<Stat, Max>& stats)
{
    std::string element;
    while (TakePluginElement(body, tag, element)) {
        // When the table is full the loop goes on without storing, so surplus elements are used up
        // and ignored.
        if (count >= static_cast<int>(Max))
            continue;
        const std::string value = GetPluginField(element, "initialvalue");
        stats[count].name = LabelOr(GetPluginField(element, "label"), "stat ", count + 1);
        stats[count].initialValue = IsIntegerString(value) ? std::atoi(value.c_str()) : 0;
        ++count;
    }
}

// Card-change code of an ADDCOUNTER (add) or REMOVECOUNTER function from its colour field; red
// when the colour is missing or unknown.
int CounterKindForColour(const std::string& colour, bool add)
{
    // A result outside 1 to 9 becomes 3, so a counter function always has a usable colour.
    const int kind = GetColorKindFromName(colour);
    const int known = kind >= 1 && kind <= 9 ? kind : 3;
    return add ? AddCounterChange(known) : RemoveCounterChange(known);
}

}  // namespace

// Appends at the current count without clearing it, relying on ResetDefinitions having set it to
// 0. The body is a copy because its elements are taken out while reading.
bool PluginClass::ReadGlobalStat(std::string body)
{
    ReadStatElements(body, "globalstat", mNumGlobalStats, mGlobalStats);
    return false;
}

bool PluginClass::ReadPlayerStat(std::string body)
{
    ReadStatElements(body, "playerstat", mNumPlayerStats, mPlayerStats);
    return false;
}

// One tag fills two tables: isshared sends an element to the shared zones, otherwise it becomes a
// game zone. Only the game zone count is cleared here; the shared one relies on ResetDefinitions.
bool PluginClass::ReadZone(std::string body)
{
    mNumGameZones = 0;
    std::string element;
    while (TakePluginElement(body, "gamezone", element)) {
        if (mNumSharedZones >= kMaxSharedZones)
            continue;
        const std::string label = GetPluginField(element, "label");
        const bool toOwner = IsYes(GetPluginField(element, "visibletoowner"));
        const bool toOthers = IsYes(GetPluginField(element, "visibletoothers"));
        if (IsYes(GetPluginField(element, "isshared"))) {
            // Shared and game zones are numbered separately, so the first unlabelled zone of
            // either kind is called "Pile 1".
            const int n = mNumSharedZones;
            mSharedZones[n].name = LabelOr(label, "Pile ", n + 1);
            // A shared zone has a single visibility, so a yes in either field makes it visible.
            mSharedZones[n].visible = toOwner || toOthers;
            ++mNumSharedZones;
        } else if (mNumGameZones < kMaxGameZones) {
            const int n = mNumGameZones;
            mGameZones[n].name = LabelOr(label, "Pile ", n + 1);
            mGameZones[n].visibleToOwner = toOwner;
            mGameZones[n].visibleToOthers = toOthers;
            ++mNumGameZones;
        }
    }
    return false;
}

// Links each deck zone to the game or shared zone that its cards load to. This needs the zone
// tables already filled, so it must follow ReadZone.
bool PluginClass::ReadDeckZone(std::string body)
{
    mNumDeckZones = 0;
    std::string element;
    while (TakePluginElement(body, "deckzone", element)) {
        if (mNumDeckZones >= kMaxDeckZones)
            continue;
        const std::string label = GetPluginField(element, "label");
        const std::string target = GetPluginField(element, "gamezonetoloadto");
        int zone = -1;
        bool isShared = false;
        // The explicit target is tried first and the label second. A deck zone labelled
        // "Sideboard" with no target, or an unknown one, loads to the zone named "Sideboard" if
        // there is one.
        for (const std::string* name : {&target, &label}) {
            if (name->empty())
                continue;
            zone = FindGameZone(name->c_str());
            if (IsValidGameZoneIndex(zone))
                break;
            // Shared zones are searched second, so a game zone wins when both have the same name.
            zone = GetSharedZoneIndex(name->c_str());
            if (IsValidSharedZoneIndex(zone)) {
                isShared = true;
                break;
            }
            // Clears an index that failed its check, so that after the loop a negative value means
            // no name matched.
            zone = -1;
        }
        // A deck zone without a known target is left out and takes no number; the next one kept
        // reuses its place.
        if (zone < 0)
            continue;
        const int n = mNumDeckZones;
        SetDeckZoneLoadTarget(n, zone, isShared);
        mDeckZones[n].name = LabelOr(label, "Pile ", n + 1);
        mDeckZones[n].shuffled = IsYes(GetPluginField(element, "shuffle"));
        ++mNumDeckZones;
    }
    // Keeps at least one deck zone, even when the file defines none or none of them could be
    // linked.
    if (mNumDeckZones == 0) {
        UseDefaultDeckZone();
        mNumDeckZones = 1;
    }
    return false;
}

// Appends phases at the count left by ResetDefinitions; an unlabelled second phase becomes "Phase
// 2".
bool PluginClass::ReadPhase(std::string body)
{
    std::string element;
    while (TakePluginElement(body, "phase", element)) {
        if (mNumPhases >= kMaxPhases)
            continue;
        mPhases[mNumPhases].name = LabelOr(GetPluginField(element, "label"), "Phase ", mNumPhases + 1);
        ++mNumPhases;
    }
    return false;
}

// Reads one card transfer into slot t. Everything is checked before the slot is written, so a
// false result leaves the table as it was and the caller can use the same slot again.
bool PluginClass::ReadTransferParameters(const std::string& element, int t)
{
    const int sourceOwner = ParseTransferOwner(GetPluginField(element, "sourceowner"), false);
    const std::string sourceZoneName = GetPluginField(element, "sourcegamezone");
    // The default zone, 1 here and 0 for the destination, applies only when no name is given. A
    // name that is given is looked up, and its result has to pass the checks below.
    int sourceZone = 1;
    if (!sourceZoneName.empty())
        sourceZone = sourceOwner == kTransferShared ? GetSharedZoneIndex(sourceZoneName.c_str())
                                                    : FindGameZone(sourceZoneName.c_str());
    const char sourcePosition = ParseTransferPosition(GetPluginField(element, "sourceposition"), false, 'T');
    const int destinationOwner = ParseTransferOwner(GetPluginField(element, "destinationowner"), true);
    const std::string destinationZoneName = GetPluginField(element, "destinationgamezone");
    int destinationZone = 0;
    if (!destinationZoneName.empty())
        destinationZone = destinationOwner == kTransferShared ? GetSharedZoneIndex(destinationZoneName.c_str())
                                                              : FindGameZone(destinationZoneName.c_str());
    // Cards going to the table lie face up by default; cards going to a zone go on top.
    const char destinationPosition = ParseTransferPosition(GetPluginField(element, "destinationposition"), true,
                                                           destinationOwner == kTransferTable ? 'U' : 'T');

    // The owner decides which table the index belongs to: shared zones for a shared owner, game
    // zones for the performer or a seat.
    const bool sourceValid =
        sourceOwner == kTransferShared ? IsValidSharedZoneIndex(sourceZone) : IsValidGameZoneIndex(sourceZone);
    bool destinationValid = false;
    // Position and destination must fit together: "top" is refused for the table, and "faceup" is
    // refused for a zone.
    if (destinationOwner == kTransferTable)
        destinationValid = destinationPosition == 'U' || destinationPosition == 'D';
    else if (destinationOwner == kTransferShared)
        destinationValid = IsValidSharedZoneIndex(destinationZone) && IsPileMove(destinationPosition);
    else
        destinationValid = IsValidGameZoneIndex(destinationZone) && IsPileMove(destinationPosition);
    if (t >= kMaxTransfers || !sourceValid || !IsPileMove(sourcePosition) || !destinationValid)
        return false;
    mTransfers[t] = {sourceOwner, sourceZone, sourcePosition, destinationOwner, destinationZone, destinationPosition};
    return true;
}

bool PluginClass::ReadGeneralFunction(std::string body)
{
    // The last two places belong to the built-in marking functions.
    constexpr int kMaxFileFunctions = kMaxFunctions - 2;
    // Counts transfer slots apart from functions. If function 0 draws a card and functions 1 and 2
    // are transfers, the transfers use slots 0 and 1.
    int transfers = 0;
    std::string element;
    while (TakePluginElement(body, "generalfunction", element)) {
        const int n = mNumGeneralFunctions;
        const std::string label = LabelOr(GetPluginField(element, "label"), "Function ", n + 1);
        const int kind = ::GetGeneralFunctionKind(GetPluginField(element, "kind"));
        const bool button = IsYes(GetPluginField(element, "includeasbutton"));
        // Noted before the room check, so a draw function that no longer fits in the table still
        // sets the flag.
        if (kind == kGeneralDrawCard)
            mHasDrawCardFunction = true;
        // Kind 0 is treated as unknown. Skipped elements do not advance the count, so the
        // functions kept stay without gaps.
        if (kind == 0 || n >= kMaxFileFunctions)
            continue;
        if (kind == kGeneralTransferCard) {
            // A transfer that does not check out drops the whole function, not just its
            // parameters.
            if (!ReadTransferParameters(element, transfers))
                continue;
            BindGeneralFunctionTransfer(n, transfers);
            ++transfers;
        } else
            BindGeneralFunctionKind(n, kind);
        mGeneralFunctions[n].button = button;
        mGeneralFunctions[n].label = label;
        mGeneralFunctions[n].kind = kind;
        ++mNumGeneralFunctions;
    }
    // Called after the loop, so the built-in functions follow those from the file, in the places
    // held back for them.
    AppendBuiltInGeneralFunctions("Clear Markings");
    return false;
}

// Reads the card functions, working out counter kinds from a separate colour field. Nothing is
// appended afterwards, so the file may fill the whole table.
bool PluginClass::ReadCardFunction(std::string body)
{
    std::string element;
    while (TakePluginElement(body, "cardfunction", element)) {
        const int n = mNumCardFunctions;
        const std::string label = LabelOr(GetPluginField(element, "label"), "Function ", n + 1);
        const std::string kindText = GetPluginField(element, "kind");
        int kind = ::GetCardFunctionKind(kindText);
        std::string textColour;
        // The final kind of a counter function depends on its colour, so it is replaced here
        // before the check for kind 0. Only this branch reads a text colour.
        if (IsEqualNoCase(kindText.c_str(), "ADDCOUNTER") || kind == kChangeAddCounterRed) {
            kind = CounterKindForColour(GetPluginField(element, "color"), true);
            textColour = GetPluginField(element, "textoverimagecolor");
        } else if (IsEqualNoCase(kindText.c_str(), "REMOVECOUNTER") || kind == kChangeRemoveCounterRed)
            kind = CounterKindForColour(GetPluginField(element, "color"), false);
        if (kind == 0 || n >= kMaxFunctions)
            continue;
        float x = 0;
        float y = 0;
        // Position fields are read only for kinds that have a position; the others are placed at
        // 0, 0.
        if (HasCardFunctionPosition(kind)) {
            x = ParseDecimal(GetPluginField(element, "PositionX"));
            y = ParseDecimal(GetPluginField(element, "PositionY"));
        }
        mCardFunctions[n].kind = kind;
        BindCardFunctionKind(n, kind);
        // Placed by kind and not by n, unlike the binding above.
        PlaceCardFunction(kind, x, y);
        // The text colour belongs to the counter, not to the function: when two functions add the
        // same counter, the later one decides.
        if (const int colour = GetAddCounterColour(kind); colour != 0)
            mCounters[colour].color = textColour;
        mCardFunctions[n].button = IsYes(GetPluginField(element, "includeasbutton"));
        mCardFunctions[n].label = label;
        ++mNumCardFunctions;
    }
    return false;
}

// Applies the definitions in file order, so a repeated setting takes its last accepted value, and
// settings that affect one another depend on their order.
bool PluginClass::ReadSettings(std::string body)
{
    std::string element;
    while (TakePluginElement(body, "definition", element))
        ReadSetting(element);
    return false;
}

// Applies one pair of kind and value. Kinds match in any case, and an unknown kind changes
// nothing.
void PluginClass::ReadSetting(const std::string& element)
{
    const std::string kind = GetPluginField(element, "kind");
    const std::string value = GetPluginField(element, "value");
    const char* k = kind.c_str();
    if (IsEqualNoCase(k, "ISALLOWINGMULTIPLECARDBACKS")) {
        mIsMultipleCardBacks = !IsNo(value);
        // Overwrites any mode set earlier, so a BACKVISIBILITY definition keeps its effect only
        // when it comes after this one.
        if (mIsMultipleCardBacks)
            mBackVisibility = 1;
    } else if (IsEqualNoCase(k, "DOTOKENSDISAPPEAROFFTABLE"))
        mTokensVanishOffTable = !IsNo(value);
    else if (IsEqualNoCase(k, "BACKVISIBILITY")) {
        // An empty value keeps the current mode, while a name not in the list sets 0.
        if (value.empty())
            return;
        static const char* const kModes[] = {"BACKVISIBILITYSHOWFACES", "BACKVISIBILITYHIDEBACKINZONES",
                                             "BACKVISIBILITYHIDEBACKSPECIFICSINZONES",
                                             "BACKVISIBILITYSHIFTONTABLESHOWSYOURFACEDOWN"};
        mBackVisibility = 0;
        // The mode is the place in the list counted from 1: the third name gives 3.
        for (int i = 0; i < 4; ++i) {
            if (IsEqualNoCase(value.c_str(), kModes[i]))
                mBackVisibility = i + 1;
        }
        // Modes 1 to 3 also switch on multiple card backs; 0 and 4 leave that setting as it is.
        if (mBackVisibility >= 1 && mBackVisibility <= 3)
            mIsMultipleCardBacks = true;
    } else if (IsEqualNoCase(k, "REUSECARDIMAGES"))
        mIsReuseCardImages = !IsNo(value);
    else if (IsEqualNoCase(k, "RULEBOOKFILE")) {
        // Stays in force when the value is empty, or is neither an accepted web address nor an
        // allowed file that exists.
        mRulebookFile = "rulebook.pdf";
        // The prefixes are matched in lower case only. The plain http form needs 11 characters in
        // all, so at least 4 must follow its 7-character prefix.
        const bool isWeb = (value.rfind("http://", 0) == 0 && value.size() >= 11) || value.rfind("https://", 0) == 0 ||
                           value.rfind("ftp://", 0) == 0;
        // A file is one of the plug-in's own, and may not lead out of its folder.
        if (!value.empty() && (isWeb || (IsPluginPathAllowed(GetFolder(), value, "plugininfo.txt") &&
                                         FileExistsAtPath(GetFolder() + value))))
            mRulebookFile = value;
    } else if (IsEqualNoCase(k, "ISYOURFACEDOWNVISIBLE")) {
        mIsFaceDownVisibleToOwner = !IsNo(value);
        // The current value starts out equal to the plug-in's setting, so both are set together.
        mIsFaceDownVisibleToOwnerNow = mIsFaceDownVisibleToOwner;
    } else if (IsEqualNoCase(k, "ISSTACKEDCARDSFLAT"))
        mIsStackedCardsFlat = IsYes(value);
    else if (IsEqualNoCase(k, "SNAPTOGRIDINTERSECTION"))
        mSnapToGridIntersection = !IsNo(value);
    else if (IsEqualNoCase(k, "DRAWGRIDONINTERSECTION"))
        mDrawGridOnIntersection = !IsNo(value);
    else if (IsEqualNoCase(k, "GRIDSIZE")) {
        // The default is stored first and replaced only by a value in range: 0.05 is taken, while
        // 2 or text without a number, which atof reads as 0, leaves 0.03.
        mGridSize = 0.03f;
        const float size = static_cast<float>(std::atof(value.c_str()));
        if (size >= 0.009f && size <= 1.1f)
            mGridSize = size;
    } else if (IsEqualNoCase(k, "NUMDIGITSINSTAT")) {
        // Accepts 1 to 10 digits; 12 or an empty value gives 3, the same default as in
        // ResetDefinitions.
        mNumDigitsInStat = 3;
        const int digits = std::atoi(value.c_str());
        if (digits >= 1 && digits <= 10)
            mNumDigitsInStat = digits;
    } else if (IsEqualNoCase(k, "GLOBALTABLEITEMSCALE")) {
        // Accepts 0.2 to 3.0; a value of 5 gives a scale of 1, not the nearest limit.
        mTableItemScale = 1;
        const float scale = static_cast<float>(std::atof(value.c_str()));
        if (scale >= 0.2f && scale <= 3.0f)
            mTableItemScale = scale;
    } else if (IsEqualNoCase(k, "ENABLEDECKEDITOR"))
        mEnableDeckEditor = !IsNo(value);
    else if (IsEqualNoCase(k, "SITONSAMESIDE"))
        mSitOnSameSide = IsYes(value);
    else if (IsEqualNoCase(k, "CUSTOMSKIN"))
        mCustomSkin = value;
    else if (IsEqualNoCase(k, "CUSTOMTABLEBACKGROUND"))
        mCustomTableBackground = value;
    else if (IsEqualNoCase(k, "CUSTOMZONEBACKGROUND"))
        mCustomZoneBackground = value;
    else if (IsEqualNoCase(k, "MULTIPLECARDBACKSNAMESVISIBLETO"))
        mCardBackNamesVisibleTo = IsEqualNoCase(value.c_str(), "owner")    ? 1
                                  : IsEqualNoCase(value.c_str(), "others") ? 2
                                                                           : 0;
}
