// The program message: the one layout of every message the program puts on the wire, its
// identifiers and the lobby's generic kinds.
#pragma once

#include "net/BitStream.h"
#include "net/PeerPacket.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Identifiers of the program's messages (byte 9 of a program message), as tavvikard numbers them.
// tavvikard-2011 puts them 3 higher on the wire (FirstProgramMessageId), so the two programs never
// understand each other; the encoder and NetClass::GetPacketId translate.
enum ProgramMessageId : unsigned char {
    ID_NETWORK_CLIENT_LIST = 130,  // named only
    ID_NETWORK_JOIN_DENIED = 131,
    ID_NETWORK_FIRST_GAME_DATA = 132,
    ID_NETWORK_BAN_PLAYER = 134,
    ID_NETWORK_CLIENT_DEPARTURE = 136,
    ID_PROXY_HOST_THROUGH_SERVER = 140,
    ID_PROXY_HOST_THROUGH_SERVER_TO_CLIENT = 141,
    ID_PROXY_CLIENT_THROUGH_SERVER = 142,
    ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST = 143,
    ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER = 144,
    ID_PROXY_CLIENT_THROUGH_SERVER_TO_HOST_THROUGH_SERVER_TO_CLIENT = 145,
    ID_SERVER_PLAYER_REMOVE_TO_HOST = 148,
    ID_SERVER_GAME_REMOVE_TO_HOST = 149,
    ID_LOGIN_CHALLENGE = 150,  // lobby server to a login: its public key and the connection's nonce
    ID_SERVER_PROXY_TEST_TO_SERVER = 152,
    ID_JOIN_REQUEST = 180,
    ID_JOIN_DENIED = 181,
    ID_PROXY_JOIN_REQUEST = 182,
    ID_PROXY_GENERIC = 183,
    ID_PROXY_GENERIC_RELAY = 185,
    ID_GENERIC = 190,
    ID_PROXY_GAME_CREATION_REQUEST = 195,
    ID_PROXY_NETWORK_CLIENT_DATA = 199,  // named only
};

// Kinds of the lobby's generic messages (the sub-type of an ID_GENERIC message between a lobby
// client and the lobby server). The game's kinds, 19 and up, belong to the game.
enum GenericLobbyKind : unsigned char {
    GENERICSERVERCLIENTRECORD = 1,
    GENERICSERVERCLIENTJOIN = 2,
    GENERICSERVERGAMEINFORECORD = 3,
    GENERICSERVERREMOVEPLAYER = 4,
    GENERICSERVERREMOVEGAME = 5,
    GENERICSERVERCLOSESERVER = 6,
    GENERICSERVERTOCLIENTPROXYTESTFAILURENOTICE = 7,
    GENERICSERVERTOCLIENTPULSE = 8,
    GENERICSERVERTOHOSTPULSE = 9,
    GENERICSERVERCHAT = 10,
    GENERICSERVERBROADCAST = 11,
    GENERICSERVERSENDFILE = 12,
    GENERICSERVERGAMEINFOUPDATE = 13,
    GENERICSERVERPROXYGAMEREQUESTERROR = 14,
    GENERICSERVERPROXYTESTREQUEST = 15,
    GENERICSERVERPROXYGAMEREQUESTSERVERBUSY = 16,
    GENERICSERVERPROXYGAMEINFOTOCREATORSTART = 17,
    GENERICPROXYGAMEADDPLAYER = 18,
};

// The wire byte of a program message identifier, and the identifier of a received byte; the
// peer's own identifiers, below the program's, stay as they are both ways.
unsigned char ProgramMessageIdToWire(unsigned char id);
unsigned char ProgramMessageIdFromWire(unsigned char byte);

// True when packet is a program message that carries id as the other program numbers it on the
// wire (its identifiers lie three from ours): the peer that sent it is the other program, which
// this one cannot play with. Only the raw byte counts, never our reading of it.
bool IsOtherProgramMessage(const Packet* packet, unsigned char id);

// The line that says so: subject, the other program's name, ", which cannot play with this
// program.".
std::string OtherProgramLine(const char* subject);

// True for an id that NetClass::GetPacketId gives a program message, false for the peer's own.
inline bool IsProgramMessageId(unsigned char id)
{
    return id >= ID_NETWORK_CLIENT_LIST;
}

// Wire layout: byte 0 the marker ID_TIMESTAMP; bytes 1-8 the sender's time; byte 9 the message id;
// byte 10 the sub-type; bytes 11-22 sender, addressee and value (signed 32-bit); then, as one
// unbroken run of bits from the top bit of byte 23, the broadcast bit, the 32-bit text length
// (terminating NUL included) and the text bytes, the last wire byte padded with zero bits.
// Every integer is most significant byte first.

// Appends one program message to stream (meant to be empty): length bytes are copied from text
// (zero bytes when text is null); the length must count the text's terminating NUL. messageId is
// a ProgramMessageId; byte 9 gets its wire form.
void EncodeProgramMessage(BitStream& stream, const char* text, uint32_t length, unsigned char messageId,
                          unsigned char subType, int sender, int addressee, int value, bool broadcast);

// Wire bytes before the text: marker, time, id, sub-type, sender, addressee, value, then the
// broadcast bit and the length bits, which end in the top bit of the next byte.
inline constexpr size_t kProgramMessageTextByte = 27;

// The wire bytes of one program message produced in order, for a text too large to hold whole
// (a file sent as it is read): byte for byte what EncodeProgramMessage gives for the same text.
class ProgramMessageStreamEncoder
{
public:
    // Fills out with the next n bytes of the text; called in order, for length bytes in all.
    using TextSource = std::function<void(unsigned char* out, size_t n)>;

    // length counts the text's terminating NUL, as for EncodeProgramMessage; the time is taken now.
    ProgramMessageStreamEncoder(uint32_t length, unsigned char messageId, unsigned char subType, int sender,
                                int addressee, int value, bool broadcast, TextSource text);

    // Bytes of the whole message on the wire.
    size_t WireLength() const { return kProgramMessageTextByte + size_t{mLength} + 1; }
    // Writes the next n wire bytes into out, asking the text source for what they hold.
    void Next(unsigned char* out, size_t n);

private:
    uint32_t mLength;
    TextSource mText;
    unsigned char mHeader[kProgramMessageTextByte];
    unsigned mCarry = 0;
    size_t mAt = 0;
    unsigned char mScratch[16384];
};

// The fixed fields of a program message, read from its first wire bytes.
struct ProgramMessageHead
{
    uint64_t time = 0;
    unsigned char messageId = 0;  // as ProgramMessageId names it (byte 9 translated)
    unsigned char subType = 0;
    int sender = 0;
    int addressee = 0;
    int value = 0;
    bool broadcast = false;
    uint32_t textLength = 0;  // the terminating NUL included
};

// Reads the fixed fields from the first n wire bytes of a message; false when they hold fewer
// than kProgramMessageTextByte + 1 bytes, no time-stamp marker or a text length of 0.
bool ReadProgramMessageHead(const unsigned char* in, size_t n, ProgramMessageHead& head);

// The text of a program message taken from its wire bytes as they arrive in order, for a message
// too large to hold whole (a file written as it arrives): byte for byte the text that
// DecodeProgramMessage gives, the terminating NUL included.
class ProgramMessageStreamDecoder
{
public:
    // Takes the next n wire bytes and writes the text bytes they complete to out, which has room
    // for n; returns how many it wrote. Nothing is written past the text length of the head.
    size_t Take(const unsigned char* in, size_t n, unsigned char* out);
    // True once the fixed fields have arrived and read as a message's (ReadProgramMessageHead).
    bool HasHead() const { return mHasHead; }
    const ProgramMessageHead& Head() const { return mHead; }
    // Wire bytes taken so far.
    size_t WireBytesTaken() const { return mAt; }

private:
    unsigned char mFixed[kProgramMessageTextByte + 1] = {};
    ProgramMessageHead mHead;
    bool mHasHead = false;
    size_t mAt = 0;
    uint32_t mWritten = 0;
    unsigned char mPrevious = 0;
};

// EncodeProgramMessage of a standard string with its NUL; returns the length sent (size + 1).
uint32_t EncodeProgramMessageString(BitStream& stream, const std::string& text, unsigned char messageId,
                                    unsigned char subType, int sender, int addressee, int value, bool broadcast);

// Reads a received program message. Appends its text to text, always ending in a NUL (one is added
// when the sender left it off), and sets the other outputs; the message id is not among them
// (NetClass::GetPacketId gives it). Returns the number of text bytes appended, NUL included, which
// is also stored in length. A packet that is no whole program message (no marker, cut short, a text
// length of 0 or one that runs past its end) is dropped: a line goes to the debug file, nothing
// is changed and the result is 0.
uint32_t DecodeProgramMessage(const Packet* packet, std::string& text, uint32_t& length, unsigned char& subType,
                              int& sender, int& addressee, int& value, bool& broadcast);

// The text of a received program message without its closing NUL, into text (replaced); false for
// a packet that DecodeProgramMessage drops.
bool DecodeProgramMessageText(const Packet* packet, std::string& text);

// DecodeProgramMessage that also gives the sender's time (bytes 1 to 8); time is left unchanged
// for a dropped packet.
uint32_t DecodeProgramMessageWithTime(const Packet* packet, uint64_t& time, std::string& text, uint32_t& length,
                                      unsigned char& subType, int& sender, int& addressee, int& value, bool& broadcast);
