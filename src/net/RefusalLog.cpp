// The rate-limited lines of refused peer messages.
#include "net/RefusalLog.h"

#include <algorithm>
#include <climits>

namespace {

// The shared count of senders beyond the ones followed one by one.
constexpr int kOtherSenders = INT_MIN;

}  // namespace

// Each sender's interval starts at its own first refusal. Erasing the record ends it, so the next
// refusal opens a new interval with a fresh allowance; a record with start 1000 goes once now
// reaches 61000.
void RefusalLogClass::Flush(int64_t now)
{
    std::erase_if(mSenders, [&](const Sender& sender) {
        if (now - sender.start < kIntervalMs)
            return false;
        if (sender.heldBack > 0) {
            const std::string from = sender.id == kOtherSenders ? "other senders" : std::to_string(sender.id);
            const std::string line = "refused " + std::to_string(sender.heldBack) + " more messages from " + from +
                                     " in " + std::to_string(kIntervalMs / 1000) + " s, not written one by one";
            AppendNetLogNote(mPath.c_str(), line.c_str());
        }
        return true;
    });
}

bool RefusalLogClass::Write(int sender, const char* text, int64_t now)
{
    // Flushing first frees the slots of expired senders and puts their summary lines ahead of this
    // text.
    Flush(now);
    auto found = std::find_if(mSenders.begin(), mSenders.end(), [&](const Sender& s) { return s.id == sender; });
    if (found == mSenders.end()) {
        if (mSenders.size() >= kMaxSenders) {
            // From here the refusal counts under the shared id, whose record may come on top of
            // the 64, making 65 at most.
            sender = kOtherSenders;
            found = std::find_if(mSenders.begin(), mSenders.end(), [](const Sender& s) { return s.id == kOtherSenders; });
        }
        if (found == mSenders.end()) {
            mSenders.push_back({sender, now, 0, 0});
            // push_back may move the elements, so the iterator is taken anew.
            found = mSenders.end() - 1;
        }
    }
    // Of 25 refusals in one interval, 20 are written and 5 held back for Flush to report.
    if (found->written >= kLinesPerInterval) {
        ++found->heldBack;
        return false;
    }
    ++found->written;
    AppendNetLogNote(mPath.c_str(), text);
    return true;
}
