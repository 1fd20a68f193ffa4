// The player entry: its fields, copying and its text form. Reaches nothing beyond the core, so the
// reader can be fuzzed on its own; what needs the plug-in is in PlayerPluginStats.cpp.
#include "net/PlayerEntry.h"

#include "core/EditionTraits.h"
#include "core/NumberText.h"
#include "core/PayloadLines.h"

#include <algorithm>
#include <cstring>

namespace {

int ClampStatCount(int numStats)
{
    return std::clamp(numStats, 0, PlayerClass::kMaxStats);
}

}  // namespace

static_assert(kLaterEditionTraits.playerTextLines == PlayerClass::kNumTextLines);
static_assert(kLegacyEditionTraits.playerTextLines == PlayerClass::kNumTextLines - 2);

int PlayerClass::NumTextLines()
{
    return GetEditionTraits().playerTextLines;
}

void PlayerClass::GetAvatarName(char* buffer, size_t size) const
{
    if (buffer == nullptr || size == 0)
        return;
    const size_t length = std::min(mAvatarName.size(), size - 1);
    std::memcpy(buffer, mAvatarName.data(), length);
    buffer[length] = '\0';
}

void PlayerClass::CopyFrom(const PlayerClass& other)
{
    const std::string wanIp = mWanIp;
    const std::string lanIp = mLanIp;
    const unsigned short port = mPort;
    const SystemAddress address = mSystemAddress;
    const std::string deckName = mDeckName;
    *this = other;
    mDeckName = deckName;
    mWanIp = wanIp;
    mLanIp = lanIp;
    mPort = port;
    mSystemAddress = address;
}

// Texts go through the payload writer, which turns every CR or LF into a blank: a line end inside
// a name would shift every later line of the entry.
void PlayerClass::AppendText(std::string& out, int numStats) const
{
    AppendStringLine(out, mName);
    AppendStringLine(out, mAvatarName);
    AppendStringLine(out, mPluginName);
    AppendStringLine(out, mVersion);
    AppendStringLine(out, mWanIp);
    AppendStringLine(out, mLanIp);
    AppendIntLine(out, mId);
    AppendIntLine(out, mPort);
    AppendIntLine(out, mAccountType);
    AppendIntLine(out, mColor);
    if (GetEditionTraits().sendsPlayerMarks) {
        AppendIntLine(out, mIsHidden ? 1 : 0);
        AppendIntLine(out, mIsSpectator ? 1 : 0);
    }
    const int count = ClampStatCount(numStats);
    for (int i = 0; i < count; ++i) {
        AppendInt(out, mStats[i]);
        out += '|';
    }
    out += '\n';
}

size_t PlayerClass::Serialise(std::string& out, int numStats) const
{
    out.clear();
    AppendText(out, numStats);
    return out.size();
}

int PlayerClass::Parse(const std::string& text, int numStats)
{
    std::string rest = text;
    std::string line;
    std::string* texts[] = {&mName, &mAvatarName, &mPluginName, &mVersion, &mWanIp, &mLanIp};
    for (std::string* field : texts) {
        if (ReadTextLine(line, rest))
            return 1;
        *field = field == &mName ? CleanPlayerName(line) : line;
    }
    int value = 0;
    if (ReadIntLine(value, rest))
        return 1;
    mId = value;
    if (ReadIntLine(value, rest))
        return 1;
    mPort = static_cast<unsigned short>(value);
    if (ReadIntLine(value, rest))
        return 1;
    mAccountType = value;
    if (ReadIntLine(value, rest))
        return 1;
    mColor = value;
    if (GetEditionTraits().sendsPlayerMarks) {
        if (ReadIntLine(value, rest))
            return 1;
        mIsHidden = value != 0;
        if (ReadIntLine(value, rest))
            return 1;
        mIsSpectator = value != 0;
    }

    // The statistics line: each value ends in "|"; reading stops at the first value without one.
    // Only this line is read, so a later line never passes for statistics.
    const std::string stats = rest.substr(0, rest.find('\n'));
    const int count = ClampStatCount(numStats);
    size_t start = 0;
    for (int i = 0; i < count; ++i) {
        const size_t bar = stats.find('|', start);
        if (bar == std::string::npos)
            break;
        mStats[i] = StringToInt(stats.substr(start, bar - start));
        start = bar + 1;
    }
    return 0;
}

std::string CleanPlayerName(const std::string& name)
{
    std::string clean;
    for (char c : name) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte != 127)
            clean += c;
        if (clean.size() == kMaxPlayerNameLength)
            break;
    }
    return clean;
}

int ParsePlayerListText(const std::string& text, int numStats, const std::function<void(const PlayerClass&)>& add)
{
    std::string rest = text;
    int count = 0;
    if (ReadIntLine(count, rest))
        return 1;
    // Each entry is its lines and the empty line after them.
    const int linesPerEntry = PlayerClass::NumTextLines() + 1;
    size_t position = 0;
    for (int i = 0; i < count; ++i) {
        size_t end = position;
        for (int line = 0; line < linesPerEntry; ++line) {
            end = rest.find('\n', line == 0 ? end : end + 1);
            if (end == std::string::npos)
                return 1;
        }
        PlayerClass entry;
        if (entry.Parse(rest.substr(position, end - position), numStats) != 0)
            return 1;
        add(entry);
        position = end + 1;
    }
    return 0;
}
