// A file another player sends, taken from its kind 51 message as the bytes arrive: written to a
// temporary file beside the path it names, and put in place only when whole and still wanted.
#pragma once

#include "game/FileCodec.h"
#include "game/GameMessages.h"
#include "net/PeerPacket.h"
#include "net/ProgramMessage.h"
#include "platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The message of a packet whose spool is an IncomingFileClass: its fields, its lines as text, the
// file itself; false for another spool.
bool DecodeIncomingFile(const Packet& packet, GameMessage& message);

class IncomingFileClass : public PacketSpool
{
public:
    // Reads the fixed fields and the kind, path and size lines from the first headLength wire bytes
    // of a message of totalLength. False when they are not all within the head, or the size is not
    // the number of bytes after the lines (the closing NUL apart).
    bool ReadHead(const unsigned char* head, size_t headLength, size_t totalLength);
    // Makes the temporary file for the path, and its folders; false when it cannot. Without it
    // the bytes are taken and dropped.
    bool OpenStaging();

    // Takes the message's next wire bytes and writes the file's bytes among them, a batch at a
    // time and the last batch once the message's end has come; false once a write failed, the
    // closing NUL is missing or bytes come past the message's end.
    bool Take(const unsigned char* bytes, size_t n) override;

    const ProgramMessageHead& Head() const { return mHead; }
    // The kind, path and size lines as a message's text begins with them.
    const std::string& Lines() const { return mLines; }
    const FileHeadPayload& FileHead() const { return mFileHead; }
    int Kind() const { return mFileHead.kind; }
    const std::string& Path() const { return mFileHead.path; }
    int64_t Size() const { return mFileHead.size; }
    // True when every byte of the message came and the file's bytes were all written.
    bool IsWhole() const;
    // Puts the whole file in place of the path; false (the temporary file gone) when it is not
    // whole or cannot be put there.
    bool Commit();

private:
    // Writes the file's bytes gathered so far; false when the write failed.
    bool Flush();

    ProgramMessageHead mHead;
    std::string mLines;
    FileHeadPayload mFileHead;
    size_t mWireLength = 0;
    ProgramMessageStreamDecoder mDecoder;
    PlatformStagedFile mStaging;
    uint64_t mTextTaken = 0;  // text bytes seen, lines included
    int64_t mWritten = 0;     // file bytes written
    bool mFailed = false;
    // The file's bytes gather here and go to the disk a batch at a time, not a write per fragment.
    std::unique_ptr<unsigned char[]> mBatch;
    size_t mBatchFill = 0;
};
