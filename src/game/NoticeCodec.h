// The small kinds that reach only the log, the speakers and the look of the table: the text-line
// kinds (a flip, a roll or a draw result 30 to 32, a log line 61, a whisper 62, a playmat's file
// 60), a spawned card (33), a zoom or scale sync (34, 65), a shared sound (36), a ping and its pong
// (54, 55), a card's sound (64) and the face-down rule (66). Each kind's payload is one struct with
// one encoder and one decoder, defined beside the kind's handler (game/GameChatMessages.cpp,
// game/GameTurnMessages.cpp); the senders in commands/, table/ and screens/ encode through them.
#pragma once

#include <optional>
#include <string>

inline constexpr const char* kNoticeLineMissing = "a line is missing";

// ---- Kinds 30, 31, 32, 60, 61 and 62: one text ----

// The whole payload is the text, with no line end: a finished log line, or a playmat's file name.
struct TextPayload
{
    std::string text;

    bool operator==(const TextPayload&) const = default;
};

std::string EncodeText(const TextPayload& payload);
// Fills payload from text; every text is taken.
const char* DecodeText(const std::string& text, TextPayload& payload);

// ---- Kind 33: a spawned card ----

// A card spawned by name travels as its card index (the later program reads it so), any other
// spawn as its finished log line. A line that is an integer reads as a card.
struct SpawnNoticePayload
{
    std::optional<int> card;
    std::string line;  // when no card

    bool operator==(const SpawnNoticePayload&) const = default;
};

std::string EncodeSpawnNotice(const SpawnNoticePayload& payload);
// Fills payload from text; every text is taken.
const char* DecodeSpawnNotice(const std::string& text, SpawnNoticePayload& payload);

// ---- Kinds 34 and 65: the table's zoom or card scale for everyone ----

// A log line that ends in the percentage: lead, the number, then "%.".
struct ViewSyncPayload
{
    std::string lead;  // up to and with the blank before the number ("Ann sets everyone's table zoom to ")
    int percent = 0;

    bool operator==(const ViewSyncPayload&) const = default;
};

std::string EncodeViewSync(const ViewSyncPayload& payload);
// Fills payload from text, whose last two characters close the line; returns null, or why text is
// refused: the word before them is no integer.
const char* DecodeViewSync(const std::string& text, ViewSyncPayload& payload);

// ---- Kind 36: a sound named in a chat line ----

struct SharedSoundPayload
{
    std::string path;  // the sound file below the working folder
    std::string chat;  // what is left of the chat line; "" none

    bool operator==(const SharedSoundPayload&) const = default;
};

std::string EncodeSharedSound(const SharedSoundPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodeSharedSound(const std::string& text, SharedSoundPayload& payload);

// ---- Kinds 54 and 55: a ping and the pong that answers it ----

struct PingPayload
{
    // The pinger's network clock in milliseconds when it sent the ping (its low 32 bits, as a
    // signed number); the pong carries it back unchanged.
    int sentAt = 0;

    bool operator==(const PingPayload&) const = default;
};

std::string EncodePing(const PingPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodePing(const std::string& text, PingPayload& payload);

// ---- Kind 64: a card's sound ----

// The card index alone, with no line end; a text that is no number reads as card 0.
struct CardSoundPayload
{
    int card = 0;

    bool operator==(const CardSoundPayload&) const = default;
};

std::string EncodeCardSound(const CardSoundPayload& payload);
// Fills payload from text; every text is taken.
const char* DecodeCardSound(const std::string& text, CardSoundPayload& payload);

// ---- Kind 66: whether face-down cards show to their owners ----

// "1" or "0", with no line end.
struct FaceDownPayload
{
    bool visible = false;

    bool operator==(const FaceDownPayload&) const = default;
};

std::string EncodeFaceDown(const FaceDownPayload& payload);
// Fills payload from text by its first character; returns null, or why text is refused: it starts
// with neither "1" nor "0".
const char* DecodeFaceDown(const std::string& text, FaceDownPayload& payload);
