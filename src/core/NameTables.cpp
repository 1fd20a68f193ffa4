// Names of the program's numbered kinds: filter operators, colours, image extensions, message
// identifiers and generic message kinds.
#include "core/NameTables.h"

#include "core/Edition.h"
#include "core/TextHelpers.h"

#include <iterator>

namespace {

// The position of each name is its operator number, so "CONTAINS" is 0 and "IS" is 3.
// GetFilterOperatorName and GetFilterOperatorFromName both rely on that order; moving an entry
// changes what a number means in both directions.
constexpr const char* kFilterOperatorNames[] = {
    "CONTAINS",   "DOESNTCONTAIN",          "BEGINSWITH",          "IS", "ISNOT", "ISGREATERTHAN",
    "ISLESSTHAN", "ISGREATERTHANOREQUALTO", "ISLESSTHANOREQUALTO",
};

// Index 0 is the colour kind "none".
constexpr const char* kColorNames[] = {
    "", "BLACK", "WHITE", "RED", "ORANGE", "YELLOW", "GREEN", "BLUE", "INDIGO", "VIOLET",
};

// Position is the index GetImageExtension takes, so the order here is the order in which a caller
// counting up from 0 meets the extensions.
constexpr const char* kImageExtensions[] = {
    ".jpg", ".jpeg", ".png", ".gif", ".tif", ".bmp", ".tga",
};

// Identifiers have gaps (133 and 135 are absent, for example), so they are stored beside their
// names and searched for instead of serving as an array index.
struct MessageIdName
{
    // Counted in the numbering that starts at 130; GetMessageIdName shifts it before comparing, so
    // it need not equal the identifier in use.
    int id;
    const char* name;
};

// The order of entries does not matter to the lookup, but a new entry must give its id in the
// numbering that starts at 130.
constexpr MessageIdName kMessageIdNames[] = {
    {130, "ID_NETWORK_CLIENT_LIST"},
    {131, "ID_NETWORK_JOIN_DENIED"},
    {132, "ID_NETWORK_FIRST_GAME_DATA"},
    {134, "ID_NETWORK_BAN_PLAYER"},
    {136, "ID_NETWORK_CLIENT_DEPARTURE"},
    {140, "ID_PROXY_HOST_THROUGH_SERVER"},
    {141, "ID_PROXY_HOST_THROUGH_SERVER_TO_CLIENT"},
    {142, "ID_PROXY_CLIENT_THROUGH_SERVER"},
    {143, "ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST"},
    {144, "ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER"},
    {145, "ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT"},
    {148, "ID_SERVER_PLAYER_REMOVE_TO_HOST"},
    {149, "ID_SERVER_GAME_REMOVE_TO_HOST"},
    {150, "ID_LOGIN_CHALLENGE"},
    {152, "ID_SERVER_PROXY_TEST_TO_SERVER"},
    {180, "ID_JOIN_REQUEST"},
    {181, "ID_JOIN_DENIED"},
    {182, "ID_PROXY_JOIN_REQUEST"},
    {183, "ID_PROXY_GENERIC"},
    {185, "ID_PROXY_GENERIC_RELAY"},
    {190, "ID_GENERIC"},
    {195, "ID_PROXY_GAME_CREATION_REQUEST"},
    {199, "ID_PROXY_NETWORK_CLIENT_DATA"},
};

// Indexed by generic kind: 0 undefined, 1-18 the lobby's kinds, 19-60 the game's.
constexpr const char* kGenericKindNames[] = {
    "GENERICMESSAGEUNDEFINED",
    "GENERICSERVERCLIENTRECORD",
    "GENERICSERVERCLIENTJOIN",
    "GENERICSERVERGAMEINFORECORD",
    "GENERICSERVERREMOVEPLAYER",
    "GENERICSERVERREMOVEGAME",
    "GENERICSERVERCLOSESERVER",
    "GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE",
    "GENERICSERVERTOCLIENTPULSE",
    "GENERICSERVERTOHOSTPULSE",
    "GENERICSERVERCHAT",  // 10
    "GENERICSERVERBROADCAST",
    "GENERICSERVERSENDFILE",
    "GENERICSERVERGAMEINFOUPDATE",
    "GENERICSERVERPROXYGAMEREQUESTERROR",
    "GENERICSERVERPROXYTESTREQUEST",
    "GENERICSERVERPROXYGAMEREQUESTSERVERBUSY",
    "GENERICSERVERPROXYGAMEINFOTOCREATORSTART",
    "GENERICPROXYGAMEADDPLAYER",
    "GENERICGAMEPLAYERRECORD",
    "GENERICGAMEUPDATEPLAYER",  // 20
    "GENERICGAMEREMOVEPLAYER",
    "GENERICGAMECLOSEGAME",
    "GENERICGAMEBOOTPLAYER",
    "GENERICGAMEPULSESEND",
    "GENERICGAMEPULSEREQUEST",
    "GENERICGAMESEATCHANGE",
    "GENERICGAMEGAMEINFO",
    "GENERICGAMESTATCHANGE",
    "GENERICGAMECHAT",
    "GENERICGAMEFLIPCOIN",  // 30
    "GENERICGAMEROLLDIE",
    "GENERICGAMEDRAWCARD",
    "GENERICGAMESPAWNCARD",
    "GENERICGAMEZOOMSYNC",
    "GENERICGAMEPLUGINCHECKSUM",
    "GENERICGAMESOUND",
    "GENERICGAMETURN",
    "GENERICGAMEPHASE",
    "GENERICGAMEMARK",
    "GENERICGAMEROTATE",  // 40
    "GENERICGAMETRANSFERITEMTOTABLE",
    "GENERICGAMETRANSFERITEMTOZONE",
    "GENERICGAMEALTERITEMONTABLE",
    "GENERICGAMELOADSAVEDGAME",
    "GENERICGAMEZONEVISIBILITYSYNC",
    "GENERICGAMEZONEXVISIBILITYSYNC",
    "GENERICGAMECHANGENUMSEATS",
    "GENERICGAMEZONESHUFFLE",
    "GENERICGAMEZONESYNC",
    "GENERICGAMEFILEREQUEST",  // 50
    "GENERICGAMEFILE",
    "GENERICGAMEDECK",
    "GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART",
    "GENERICGAMEPING",
    "GENERICGAMEPONG",
    "GENERICGAMEBEEP",
    "GENERICGAMECLEARARROWS",
    "GENERICGAMECLEARTABLE",
    "GENERICGAMENEWGAME",
    "GENERICGAMEPLAYMATSYNC",  // 60
};
// Stops the build when a name is added or dropped without changing the count: kinds 0 to 60 make
// 61 entries. It cannot notice two names that were swapped.
static_assert(std::size(kGenericKindNames) == 61);

// The entry at index of a name table, or fallback outside it.
template <size_t N>
const char* NameAt(const char* const (&table)[N], int index, const char* fallback)
{
    // N is deduced from the array, so the bound follows the table when it grows. Negative indexes
    // are turned away before the cast to an unsigned type.
    return (index >= 0 && static_cast<size_t>(index) < N) ? table[index] : fallback;
}

}  // namespace

const char* GetFilterOperatorName(int filterOperator)
{
    return NameAt(kFilterOperatorNames, filterOperator, "UNKNOWNFILTER");
}

// Searches the table in order and returns the position found, which makes it the inverse of
// GetFilterOperatorName: "is" gives 3, and 3 gives "IS".
int GetFilterOperatorFromName(const char* text)
{
    // A null text is answered like an unknown name, before the comparison sees it.
    if (text == nullptr) {
        return -1;
    }
    for (int i = 0; i < static_cast<int>(std::size(kFilterOperatorNames)); ++i) {
        if (IsEqualNoCase(text, kFilterOperatorNames[i])) {
            return i;
        }
    }
    return -1;
}

const char* GetColorName(int kind)
{
    return NameAt(kColorNames, kind, "");
}

int GetColorKindFromName(const std::string& name)
{
    // Starts at 1 because entry 0 is the empty name, and 0 is already the answer for no match.
    for (int kind = 1; kind < static_cast<int>(std::size(kColorNames)); ++kind) {
        if (IsEqualNoCaseString(name, kColorNames[kind])) {
            return kind;
        }
    }
    return 0;
}

const char* GetImageExtension(int index)
{
    return NameAt(kImageExtensions, index, "");
}

// Upper bound for loops over GetImageExtension; taken from the array, so it stays in step with the
// table.
int GetImageExtensionCount()
{
    return static_cast<int>(std::size(kImageExtensions));
}

const char* GetMessageIdName(int id)
{
    // The table counts from the later build's first identifier; the legacy build's ids are higher.
    for (const MessageIdName& entry : kMessageIdNames) {
        // Moves the table's id to the numbering in use. If FirstProgramMessageId() is 140, the
        // entry 132 becomes 132 - 130 + 140 = 142, and only a request for 142 finds it.
        if (entry.id - 130 + FirstProgramMessageId() == id) {
            return entry.name;
        }
    }
    return "!!!MESSAGETYPEUNDEFINED!!!";
}

const char* GetGenericKindName(int kind)
{
    // Unlike the message identifiers, kinds have no offset or gaps, so the number indexes the
    // table directly.
    return NameAt(kGenericKindNames, kind, "!!!GENERICMESSAGEUNDEFINED!!!");
}
