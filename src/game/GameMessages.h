// Game messages: their kinds, the decoded form the handlers read, the transport that carries the
// encoded form, and the checks that values from a peer pass before anything uses them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class BitStream;
class IncomingFileClass;
class ItemClass;

// The game's generic message kinds, as the later program numbers them.
enum GameMessageKind : int {
    GENERICGAMEPLAYERRECORD = 19,
    GENERICGAMEUPDATEPLAYER = 20,
    GENERICGAMEREMOVEPLAYER = 21,
    GENERICGAMECLOSEGAME = 22,
    GENERICGAMEBOOTPLAYER = 23,
    GENERICGAMEPULSESEND = 24,
    GENERICGAMEPULSEREQUEST = 25,
    GENERICGAMESEATCHANGE = 26,
    GENERICGAMEGAMEINFO = 27,
    GENERICGAMESTATCHANGE = 28,
    GENERICGAMECHAT = 29,
    GENERICGAMEFLIPCOIN = 30,
    GENERICGAMEROLLDIE = 31,
    GENERICGAMEDRAWCARD = 32,
    GENERICGAMESPAWNCARD = 33,
    GENERICGAMEZOOMSYNC = 34,
    GENERICGAMEPLUGINCHECKSUM = 35,
    GENERICGAMESOUND = 36,
    GENERICGAMETURN = 37,
    GENERICGAMEPHASE = 38,
    GENERICGAMEMARK = 39,
    GENERICGAMEROTATE = 40,
    GENERICGAMETRANSFERITEMTOTABLE = 41,
    GENERICGAMETRANSFERITEMTOZONE = 42,
    GENERICGAMEALTERITEMONTABLE = 43,
    GENERICGAMELOADSAVEDGAME = 44,
    GENERICGAMEZONEVISIBILITYSYNC = 45,
    GENERICGAMEZONEXVISIBILITYSYNC = 46,
    GENERICGAMECHANGENUMSEATS = 47,
    GENERICGAMEZONESHUFFLE = 48,
    GENERICGAMEZONESYNC = 49,
    GENERICGAMEFILEREQUEST = 50,
    GENERICGAMEFILE = 51,
    GENERICGAMEDECK = 52,
    GENERICGAMEPROXYSENDCLIENTGAMEIDATSTART = 53,
    GENERICGAMEPING = 54,
    GENERICGAMEPONG = 55,
    GENERICGAMEBEEP = 56,
    GENERICGAMECLEARARROWS = 57,
    GENERICGAMECLEARTABLE = 58,
    GENERICGAMENEWGAME = 59,
    GENERICGAMEPLAYMATSYNC = 60,
    GENERICGAMEVIEWNOTICE = 61,
    GENERICGAMEWHISPER = 62,
    GENERICGAMEZONELOAD = 63,
    GENERICGAMECARDSOUND = 64,
    GENERICGAMESCALESYNC = 65,
    GENERICGAMEFACEDOWNVISIBILITY = 66,
    // The proxy player data, handled by the game client connection.
    GENERICGAMEPROXYCLIENTDATA = 199,
};

// The legacy program numbers every game kind two higher and has none from 60 on: what is added to
// a kind on the wire, and the last kind this program has.
int GameKindWireOffset();
int LastGameKind();

// The sub-type byte that carries kind on the wire.
int GameKindToWire(int kind);
// The kind of a received sub-type byte; -1 for a byte that names no game kind of this program.
int GameKindFromWire(int subType);
// Writes one game message of kind into stream: its text of length bytes (its NUL with it), under
// program message messageId, from sender to addressee or, with broadcast, to all but him.
void EncodeGameMessage(BitStream& stream, const char* text, uint32_t length, unsigned char messageId, int kind,
                       int sender, int addressee, bool broadcast);

// A received game message after decoding.
struct GameMessage
{
    // The game kind; -1 for a sub-type that names none.
    int kind = -1;
    // The sub-type byte as it came.
    int subType = -1;
    int sender = -1;
    int addressee = -1;
    bool broadcast = false;
    uint64_t time = 0;
    std::string text;
    // A file message too large to hold: text has only its kind, path and size lines, and the file
    // arrived into this (game/IncomingFile.h).
    std::shared_ptr<IncomingFileClass> file;
};

// Where the game hands its encoded messages. The game's own connections are the real one; tests
// put a fake in its place.
class GameTransportClass
{
public:
    virtual ~GameTransportClass();
    // True while the game's connection is up; nothing is sent otherwise.
    virtual bool IsConnected() = 0;
    // Client of a direct game: one message to the game host.
    virtual void SendToHost(const BitStream& message) = 0;
    // Host of a direct game: one message to the connection of playerId.
    virtual void SendToPlayer(int playerId, const BitStream& message) = 0;
    // Proxy game: one message to the lobby server, which passes it to its addressee.
    virtual void SendToLobby(const BitStream& message) = 0;

    // Fills out with the next length bytes of a message's wire form; called in order.
    using WireSource = std::function<void(unsigned char* out, size_t length)>;
    // SendToHost and SendToPlayer for a message of length wire bytes too large to compose whole:
    // source gives them as the connection takes them. By default the message is composed whole
    // and sent as those send it.
    virtual void StreamToHost(size_t length, const WireSource& source);
    virtual void StreamToPlayer(int playerId, size_t length, const WireSource& source);
};

// ---- Values from a peer ----

// Seat counts a game may have.
inline constexpr int kMinSeats = 1;
inline constexpr int kMaxSeatCount = 10;
// Most cards a zone holds (on every seat, game/CardLimits.h), and most cards one message moves: as
// many as the table holds and a carried selection keeps places for, so a zone can always be
// carried whole.
inline constexpr int kMaxZoneCards = 1000;
// A card index a received card may carry: a card of the plug-in's database, or -3 (spawned).
bool IsValidReceivedCardIndex(int card);
// Whether a table card's counter of colour travels in kind 41: the loaded plug-in has an
// add-counter function of that colour (1 to 9). Sender and receiver read the same lines.
bool IsCounterOnWire(int colour);
// Why card, as a peer's message gives it, is not the card held: another card index or owner, or
// a controller that is neither the held card's nor its owner's (a cleared card goes back to its
// owner); null when it is the same card.
const char* CompareReceivedCard(const ItemClass& held, const ItemClass& card);
// The table zoom (50 to 700 percent) and card scale (20 to 300 percent) a peer may set.
int ClampReceivedZoomPercent(int percent);
int ClampReceivedScalePercent(int percent);
// Whether a line a peer sent begins with its sender's name followed by no letter or digit.
bool BeginsWithSenderName(const std::string& line, const std::string& senderName);
// A finished log line a peer sent (a roll, a flip, a notice, a whisper) that names who acted:
// kept when it begins with the sender's name, else the sender's name and ": " go in front, so
// that no seat writes a line in another's name.
std::string LineFromSender(const std::string& line, const std::string& senderName);
