// A file another player sends, written to a temporary file as its message arrives.
#include "game/IncomingFile.h"

#include "core/Files.h"

#include <algorithm>
#include <cstring>

namespace {

// File bytes gathered before they are written: a few writes a megabyte rather than one a fragment.
constexpr size_t kBatchBytes = 64 * 1024;

}  // namespace

bool DecodeIncomingFile(const Packet& packet, GameMessage& message)
{
    auto file = std::dynamic_pointer_cast<IncomingFileClass>(packet.spool);
    if (file == nullptr)
        return false;
    const ProgramMessageHead& head = file->Head();
    message.subType = head.subType;
    message.kind = GameKindFromWire(head.subType);
    message.sender = head.sender;
    message.addressee = head.addressee;
    message.broadcast = head.broadcast;
    message.time = head.time;
    message.text = file->Lines();
    message.file = std::move(file);
    return true;
}

bool IncomingFileClass::ReadHead(const unsigned char* head, size_t headLength, size_t totalLength)
{
    ProgramMessageStreamDecoder decoder;
    std::string text(headLength, '\0');
    text.resize(decoder.Take(head, headLength, reinterpret_cast<unsigned char*>(text.data())));
    if (!decoder.HasHead())
        return false;
    mHead = decoder.Head();
    size_t linesLength = 0;
    if (DecodeFileHead(text, mFileHead, linesLength) != nullptr)
        return false;
    // The text is the lines, the file and its NUL, and the wire one byte longer than header and text.
    if (uint64_t{mHead.textLength} != linesLength + static_cast<uint64_t>(mFileHead.size) + 1 ||
        totalLength != kProgramMessageTextByte + size_t{mHead.textLength} + 1)
        return false;
    mLines = text.substr(0, linesLength);
    mWireLength = totalLength;
    return true;
}

bool IncomingFileClass::OpenStaging()
{
    return OpenStagedFile(mStaging, mFileHead.path.c_str());
}

bool IncomingFileClass::Take(const unsigned char* bytes, size_t n)
{
    if (mFailed || mDecoder.WireBytesTaken() + n > mWireLength) {
        mFailed = true;
        mStaging.Discard();
        return false;
    }
    if (mBatch == nullptr)
        mBatch = std::make_unique_for_overwrite<unsigned char[]>(kBatchBytes);
    const uint64_t linesLength = mLines.size();
    const uint64_t fileEnd = linesLength + static_cast<uint64_t>(mFileHead.size);
    while (n > 0 && !mFailed) {
        if (mBatchFill == kBatchBytes && !Flush())
            break;
        // The text is decoded straight into the batch: a wire byte gives at most one text byte.
        const size_t step = std::min(n, kBatchBytes - mBatchFill);
        unsigned char* out = mBatch.get() + mBatchFill;
        const size_t count = mDecoder.Take(bytes, step, out);
        bytes += step;
        n -= step;
        if (mTextTaken + count == mHead.textLength && count > 0 && out[count - 1] != '\0')
            mFailed = true;
        // Text byte t of the message: the lines, then the file, then its NUL.
        const uint64_t from = std::max(mTextTaken, linesLength);
        const uint64_t to = std::min<uint64_t>(mTextTaken + count, fileEnd);
        if (from < to && mStaging.IsOpen()) {
            // Only the message's first bytes hold lines ahead of the file's: they make way.
            if (from > mTextTaken)
                std::memmove(out, out + (from - mTextTaken), static_cast<size_t>(to - from));
            mBatchFill += static_cast<size_t>(to - from);
        }
        mTextTaken += count;
    }
    if (!mFailed && mTextTaken == mHead.textLength)
        Flush();
    if (mFailed)
        mStaging.Discard();
    return !mFailed;
}

bool IncomingFileClass::Flush()
{
    if (mBatchFill > 0 && mStaging.IsOpen()) {
        if (mStaging.Write(mBatch.get(), mBatchFill))
            mWritten += static_cast<int64_t>(mBatchFill);
        else
            mFailed = true;
    }
    mBatchFill = 0;
    return !mFailed;
}

bool IncomingFileClass::IsWhole() const
{
    return !mFailed && mDecoder.WireBytesTaken() == mWireLength && mTextTaken == mHead.textLength &&
           mWritten == mFileHead.size && mStaging.IsOpen();
}

bool IncomingFileClass::Commit()
{
    if (!IsWhole()) {
        mStaging.Discard();
        return false;
    }
    return mStaging.Commit();
}
