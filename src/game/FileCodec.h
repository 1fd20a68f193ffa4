// The file-transfer messages: a request for a file (kind 50) and the file that answers it (kind 51).
// Each kind's payload is one struct with one encoder and one decoder, defined beside the kind's
// sender and handler in game/FileTransfer.cpp. A file's own bytes follow its head's lines and are
// no part of the struct: a large file is read as it leaves and written as it arrives
// (game/IncomingFile), never held whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

inline constexpr const char* kFileRequestCut = "a line is missing";
inline constexpr const char* kFileMessageCut = "the file message is cut short";

// ---- Kind 50: a request for a file ----

struct FileRequestPayload
{
    int kind = 0;      // a PeerFileKind
    std::string path;  // below the working folder; a card's name for a card image, "" for a screenshot

    bool operator==(const FileRequestPayload&) const = default;
};

std::string EncodeFileRequest(const FileRequestPayload& payload);
// Fills payload from text; returns null, or why text is refused: a missing line.
const char* DecodeFileRequest(const std::string& text, FileRequestPayload& payload);

// ---- Kind 51: a file ----

// The lines before the file's bytes: kind, path and size. The bytes after them, and a NUL after
// those on the wire, are exactly size many.
struct FileHeadPayload
{
    int kind = 0;  // a PeerFileKind
    std::string path;
    int64_t size = 0;  // at most what an int line holds

    bool operator==(const FileHeadPayload&) const = default;
};

std::string EncodeFileHead(const FileHeadPayload& payload);
// Fills payload from the front of text; returns null, or why text is refused: a missing line, or a
// size that is negative, zero or not a plain number of at most ten digits. linesLength gets the
// bytes the lines take, where the file's bytes begin.
const char* DecodeFileHead(const std::string& text, FileHeadPayload& payload, size_t& linesLength);
