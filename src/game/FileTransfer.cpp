// Files between players: requests (kind 50) and the files that answer them (kind 51). What a peer
// names is checked by core/PeerPaths on both sides; a file is stored only whole and as the answer
// to a request this side sent (a new deck or card pool pushed with "/send" excepted, so many a
// game for one player), and a request is answered only for a file of its kind's folder, at most so
// many a minute for one player. Both kinds' lines are listed once over their payloads
// (game/FileCodec.h) for both directions.
#include "game/Game.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/LoopClock.h"
#include "core/PeerPaths.h"
#include "core/State.h"
#include "game/FileCodec.h"
#include "game/GameChange.h"
#include "game/GameLegacyOverrides.h"
#include "game/IncomingFile.h"
#include "game/PayloadCodec.h"
#include "net/Peer.h"
#include "net/ProgramMessage.h"
#include "platform/FileSystem.h"
#include "plugin/Plugin.h"
#include "plugin/PluginQueries.h"
#include "ui/draw/Textures.h"
#include "ui/images/ImageGenericRecord.h"
#include "ui/sound/EventSounds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>

namespace {

// Answers one player gets in a minute: enough for a set list's chain, few enough that a flood of
// requests cannot keep this side reading and sending files.
constexpr int kFileAnswersPerMinute = 200;
constexpr uint64_t kMinuteMs = 60000;
// Requests remembered at once; the oldest are forgotten first.
constexpr size_t kMaxOutstandingRequests = 2000;
// Most set files a received set list asks for.
constexpr int kMaxSetListFiles = 1000;
constexpr int kPlaymatSendLimit = 1000000;
// What one player may push unasked ("/send") into this seat's folders in one game: plenty of
// decks, never a full disk.
constexpr int kMaxPushedFiles = 100;
constexpr int64_t kMaxPushedBytes = 16 << 20;

std::string PluginFolderText()
{
    return std::string("plugins/") + gState->GetPluginNameText() + "/";
}

template <typename Lines, typename Payload>
const char* FileRequestLines(Lines& lines, Payload& request)
{
    return lines.Int(request.kind) && lines.Text(request.path) ? nullptr : kFileRequestCut;
}

// The size goes as an int line; a received one is read as text, since only plain digits pass.
template <typename Lines, typename Payload>
const char* FileHeadLines(Lines& lines, Payload& head)
{
    std::string size = Lines::kReading ? std::string() : std::to_string(head.size);
    if (!lines.Int(head.kind) || !lines.Text(head.path) || !lines.Text(size))
        return kFileMessageCut;
    if constexpr (Lines::kReading) {
        if (!size.empty() && size[0] == '-')
            return "the file's size is negative";
        if (size.empty() || size.size() > 10 ||
            !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return "the file's size is no number";
        head.size = std::stoll(size);
        if (head.size == 0)
            return "the file is empty";
    }
    return nullptr;
}

// Splits a kind 51 payload: its head, then the file's bytes, which must be exactly as many as the
// head's size says. Why the message is refused, or null.
// bytes points into text: a file of many megabytes is not copied again.
const char* ParseFilePayload(const std::string& text, FileHeadPayload& head, std::string_view& bytes)
{
    size_t linesLength = 0;
    if (const char* why = DecodeFileHead(text, head, linesLength))
        return why;
    if (static_cast<int64_t>(text.size() - linesLength) != head.size)
        return "the file's bytes are not as many as its size says";
    bytes = std::string_view(text).substr(linesLength);
    return nullptr;
}

// Largest file a kind 51 message carries: its size travels as an int line, and no connection takes
// a message near this long anyway.
constexpr int64_t kMaxSentFileBytes = 1 << 30;

// A kind 51 message's text, read as the message leaves: the kind, path and size lines, the file's
// bytes and the closing NUL, so that no more of the file is held than the connection has not yet
// taken. A file that comes up short of the size it had when opened (it shrank meanwhile) is
// padded with zeros, since the size has gone out first.
class FileMessageText
{
public:
    FileMessageText(std::unique_ptr<PlatformFileReader> file, std::string head)
        : mFile(std::move(file)), mHead(std::move(head)), mSize(static_cast<uint64_t>(mFile->Size()))
    {
    }

    uint32_t Length() const { return static_cast<uint32_t>(mHead.size() + mSize + 1); }

    void Next(unsigned char* out, size_t n)
    {
        while (n > 0) {
            size_t step = 0;
            if (mAt < mHead.size()) {
                step = std::min(n, mHead.size() - mAt);
                std::memcpy(out, mHead.data() + mAt, step);
            } else if (mAt < mHead.size() + mSize) {
                step = static_cast<size_t>(std::min<uint64_t>(n, mHead.size() + mSize - mAt));
                const size_t got = mFile->Read(out, step);
                if (got < step)
                    std::memset(out + got, 0, step - got);
            } else {
                // The NUL, and nothing after it.
                step = n;
                std::memset(out, 0, step);
                mFile->Close();
            }
            out += step;
            n -= step;
            mAt += step;
        }
    }

private:
    std::unique_ptr<PlatformFileReader> mFile;
    std::string mHead;
    uint64_t mSize;
    uint64_t mAt = 0;
};

// Kind 51 to playerId alone with the open file's bytes, read as they leave, and the sending line.
void SendOpenFile(GameClass& game, int playerId, const std::string& path, int kind,
                  std::unique_ptr<PlatformFileReader> file)
{
    const int64_t size = file->Size();
    if (size > kMaxSentFileBytes)
        return;
    auto text = std::make_shared<FileMessageText>(std::move(file), EncodeFileHead({kind, path, size}));
    game.SendGameMessageStreamed(
        text->Length(), [text](unsigned char* out, size_t n) { text->Next(out, n); }, GENERICGAMEFILE,
        game.GetYourIdOnNetwork(), playerId);
    const PlayerRecordClass& players = game.GetPlayerList();
    if (players.FindIndexById(playerId) >= 0)
        WriteGameLogString("->Sending " + path + " to " + players.GetNameById(playerId) + "." +
                           " (size: " + std::to_string(size) + " bytes)");
}

}  // namespace

// ---- The codecs ----

std::string EncodeFileRequest(const FileRequestPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return FileRequestLines(lines, fields); });
}

const char* DecodeFileRequest(const std::string& text, FileRequestPayload& payload)
{
    return DecodeLines(text, payload, [](auto& lines, auto& fields) { return FileRequestLines(lines, fields); });
}

std::string EncodeFileHead(const FileHeadPayload& payload)
{
    return EncodeLines(payload, [](auto& lines, auto& fields) { return FileHeadLines(lines, fields); });
}

const char* DecodeFileHead(const std::string& text, FileHeadPayload& payload, size_t& linesLength)
{
    LineReader lines(text);
    const char* why = FileHeadLines(lines, payload);
    linesLength = text.size() - lines.RestSize();
    return why;
}

// ---- Requests ----

void GameClass::SendFileRequest(int playerId, const char* path, const char* name, int kind)
{
    (void)name;
    if (!GetIsConnected() || mPlayers.FindIndexById(playerId) < 0 || path == nullptr)
        return;
    const std::string text = path;
    WriteGameLogString(std::string("->Requesting ") + (kind == kPeerFileScreenshot ? "screenshot" : text) + " from " +
                       mPlayers.GetNameById(playerId) + ".");
    const int64_t now = GetLoopClock().GetTicks();
    const auto waiting = std::find_if(mFileRequests.begin(), mFileRequests.end(), [&](const auto& request) {
        return request.playerId == playerId && request.kind == kind && request.path == text;
    });
    if (waiting != mFileRequests.end()) {
        waiting->sentAt = now;
    } else {
        if (mFileRequests.size() >= kMaxOutstandingRequests)
            mFileRequests.erase(mFileRequests.begin());
        mFileRequests.push_back({playerId, kind, text, now});
    }
    SendGameMessageString(EncodeFileRequest({kind, kind == kPeerFileScreenshot ? std::string() : text}),
                          GENERICGAMEFILEREQUEST, GetYourIdOnNetwork(), playerId, false);
}

void GameClass::SendFile(int playerId, const char* path, const char* name, int kind)
{
    (void)name;
    if (!GetIsConnected() || path == nullptr)
        return;
    auto file = std::make_unique<PlatformFileReader>();
    if (!file->Open(path)) {
        std::printf("cant open dilwe\n");
        return;
    }
    SendOpenFile(*this, playerId, path, kind, std::move(file));
}

void GameClass::RequestMissingAvatars()
{
    ImageGenericRecordClass* images = gState->GetAvatarImages();
    const int you = GetYourIdOnNetwork();
    for (int i = 0; i < mPlayers.GetNumEntries(); ++i) {
        const PlayerClass* entry = mPlayers.GetEntry(i);
        // The local player's avatar is his own file: nobody else has it to give.
        if (entry == nullptr || entry->GetId() == you || entry->GetAvatar()[0] == '\0')
            continue;
        std::string path = std::string("images/avatars/") + entry->GetAvatar();
        if (!IsImageFileName(path))
            path += ".jpg";
        // The name comes from a peer: only a picture of the avatars folder is asked for.
        if (!IsPeerPathAllowed(path, kPeerFileAvatar, nullptr))
            continue;
        // Without an avatar table nothing is drawn, so nothing is missing.
        if (images == nullptr || images->FindOrAddImage(path.c_str()) >= 0)
            continue;
        const bool waiting = std::any_of(mFileRequests.begin(), mFileRequests.end(), [&](const auto& request) {
            return request.playerId == entry->GetId() && request.kind == kPeerFileAvatar && request.path == path;
        });
        if (!waiting)
            SendFileRequest(entry->GetId(), path.c_str(), path.c_str(), kPeerFileAvatar);
    }
}

bool GameClass::IsFileAnswerDue(int64_t now) const
{
    return std::any_of(mFileRequests.begin(), mFileRequests.end(), [now](const OutstandingFileRequest& request) {
        return now - request.sentAt < static_cast<int64_t>(Peer::kStreamStallMs);
    });
}

const char* GameClass::ReceiveFileRequest(const GameMessage& message)
{
    FileRequestPayload request;
    if (const char* why = DecodeFileRequest(message.text, request))
        return why;
    const int kind = request.kind;
    const std::string& path = request.path;
    const bool listed = mPlayers.FindIndexById(message.sender) >= 0;
    const GameLegacyOverrides& overrides = GetGameLegacyOverrides();
    if (overrides.gatesFileTransfer && !gState->GetIsAllowingFileTransfer()) {
        if (listed)
            WriteGameLogString(std::string("->Received and ignoring file request from ") +
                               mPlayers.GetNameById(message.sender) +
                               ". (Use the \"/enablefiletransfer\" log command to enable file transfer.)");
        return nullptr;
    }
    if (!listed)
        return "the sender is not listed";
    if (kind == kPeerFileCardImage && !overrides.sendsCardImages)
        return nullptr;
    if (!overrides.sharesPlaymatsAndScreenshots && (kind == kPeerFilePlaymat || kind == kPeerFileScreenshot))
        return "the file kind does not exist here";

    const uint64_t now = static_cast<uint64_t>(GetLoopClock().GetTicks());
    auto& [minuteStart, count] = mFileAnswers[message.sender];
    if (count == 0 || now - minuteStart >= kMinuteMs) {
        minuteStart = now;
        count = 0;
    }
    if (count >= kFileAnswersPerMinute)
        return "too many file requests from this player";

    const std::string name = mPlayers.GetNameById(message.sender);
    if (kind == kPeerFileCardImage) {
        // The path is a card's name; the image sent is that card's own, from the plug-in's folder.
        std::string imagePath;
        const int card = gState->GetPlugin()->FindCardImageFileByName(path.c_str(), imagePath);
        auto file = std::make_unique<PlatformFileReader>();
        if (card < 0 || !OpenConfinedReader(*file, imagePath, kImageFileCap))
            return "no card of that name has an image";
        ++count;
        const std::string before = "->Received request for ";
        WriteGameLogLine((before + " image file from " + name + ".").c_str(), -1, card,
                         static_cast<int>(before.size()));
        SendOpenFile(*this, message.sender, imagePath, kind, std::move(file));
        return nullptr;
    }
    if (kind == kPeerFileScreenshot) {
        // The frame takes it: the back buffer holds no finished picture while messages are read.
        if (std::find(mScreenshotRequesters.begin(), mScreenshotRequesters.end(), message.sender) !=
            mScreenshotRequesters.end())
            return nullptr;
        ++count;
        mScreenshotRequesters.push_back(message.sender);
        gState->SetIsScreenshotRequested(true);
        return nullptr;
    }
    if (const char* why = WhyPeerPathRefused(path, kind))
        return why;
    ++count;
    WriteGameLogString("->Received request for " + path + " from " + name + ".");
    // A file this side lacks is no fault of the asker's: nothing is sent.
    if (!FileExistsAtPath(path))
        return nullptr;
    if (kind == kPeerFileSound && !gState->GetSoundSettings().isReceiveAndPlayEnabled)
        return nullptr;
    // Opened once, confined and capped: what is checked is what is sent.
    auto file = std::make_unique<PlatformFileReader>();
    if (kind == kPeerFilePlaymat) {
        if (!OpenConfinedReader(*file, path, kImageFileCap))
            return "the file is missing or may not be read";
        const int64_t size = file->Size();
        if (size >= kPlaymatSendLimit) {
            char line[1024];
            std::snprintf(
                line, sizeof line,
                "You received a request for %s but the file size (%i) exceeds the maximum (%i) you will send.",
                path.c_str(), static_cast<int>(size), kPlaymatSendLimit);
            WriteGameLogString(line);
            return nullptr;
        }
        WriteGameLogString(path);
    } else if (!OpenConfinedReader(*file, path, GetPeerFileSizeCap(kind))) {
        return "the file is missing, too large or may not be read";
    }
    SendOpenFile(*this, message.sender, path, kind, std::move(file));
    return nullptr;
}

const char* GameClass::ReceiveFile(const GameMessage& message)
{
    FileHeadPayload head;
    std::string_view bytes;
    std::function<bool()> write;
    if (message.file != nullptr) {
        // It arrived into a temporary file, which goes in place only when whole; a refusal removes it.
        IncomingFileClass& file = *message.file;
        head = file.FileHead();
        if (!file.IsWhole()) {
            const char* why = WhyReceivedFileRefused(message.sender, head.kind, head.path, head.size);
            return why != nullptr ? why : "the file did not arrive whole";
        }
        write = [&file] { return file.Commit(); };
    } else {
        // A file that is not whole is never written: the old one stays.
        if (const char* why = ParseFilePayload(message.text, head, bytes))
            return why;
        write = [&] { return WriteBufferToFile(head.path.c_str(), head.size, bytes.data()); };
    }
    const int kind = head.kind;
    const std::string& path = head.path;
    const int64_t size = head.size;
    if (const char* why = StoreReceivedFile(message.sender, kind, path, size, write))
        return why;
    if (mPlayers.FindIndexById(message.sender) >= 0)
        WriteGameLogString(
            (kind == kPeerFileScreenshot ? "->Receiving screenshot (" + path + ")" : "->Receiving " + path) + " from " +
            mPlayers.GetNameById(message.sender) + "." + " (size: " + std::to_string(size) + " bytes)");
    return nullptr;
}

std::vector<GameClass::OutstandingFileRequest>::iterator GameClass::FindFileRequest(int sender, int kind,
                                                                                    const std::string& path)
{
    return std::find_if(mFileRequests.begin(), mFileRequests.end(), [&](const auto& r) {
        return r.playerId == sender && r.kind == kind && (kind == kPeerFileScreenshot || r.path == path);
    });
}

const char* GameClass::WhyReceivedFileRefused(int sender, int kind, const std::string& path, int64_t size)
{
    if (kind == kPeerFileAny || kind == kPeerFileCardImage)
        return "files of the kind are not stored";
    if (mPlayers.FindIndexById(sender) < 0)
        return "the sender is not listed";
    if (!GetGameLegacyOverrides().sharesPlaymatsAndScreenshots &&
        (kind == kPeerFilePlaymat || kind == kPeerFileScreenshot))
        return "the file kind does not exist here";
    if (const char* why = WhyPeerPathRefused(path, kind))
        return why;
    if (size > GetPeerFileSizeCap(kind))
        return "the file is larger than its kind may be";
    if (FindFileRequest(sender, kind, path) == mFileRequests.end()) {
        // Only a plug-in file may come unasked ("/send" pushes one), and only as a new deck or card
        // pool, within the sender's share of this game.
        if (kind != kPeerFilePluginData)
            return "nobody asked for the file";
        if (const char* why = WhyPeerPushRefused(path))
            return why;
        if (PathExists(path.c_str()))
            return "nobody asked for it, and it would replace a file of this seat's";
        const PushedFiles& pushed = mPushedFiles[sender];
        if (pushed.files >= kMaxPushedFiles || pushed.bytes + size > kMaxPushedBytes)
            return "the sender has pushed more files than a player may in one game";
    }
    return nullptr;
}

const char* GameClass::StoreReceivedFile(int sender, int kind, const std::string& path, int64_t size,
                                         const std::function<bool()>& write)
{
    if (kind == kPeerFileAny || kind == kPeerFileCardImage)
        return nullptr;
    if (const char* why = WhyReceivedFileRefused(sender, kind, path, size))
        return why;
    if (!write())
        return "the file could not be written";
    const auto request = FindFileRequest(sender, kind, path);
    if (request != mFileRequests.end()) {
        mFileRequests.erase(request);
    } else {
        PushedFiles& pushed = mPushedFiles[sender];
        ++pushed.files;
        pushed.bytes += size;
    }

    const std::string senderName = mPlayers.GetNameById(sender);
    switch (kind) {
    case kPeerFileAvatar:
        Announce(AvatarReceived{.playerId = sender});
        break;
    case kPeerFilePluginData:
        if (path == PluginFolderText() + "setlist.txt") {
            std::string text;
            PlatformReadFile(path, text);
            std::istringstream list{text};
            int count = 0;
            list >> count;
            std::string set;
            for (int i = 0; i < std::min(count, kMaxSetListFiles) && list >> set; ++i) {
                const std::string setPath = PluginFolderText() + "sets/" + set;
                if (IsPeerPathAllowed(setPath, kPeerFilePluginData, nullptr))
                    SendFileRequest(sender, setPath.c_str(), setPath.c_str(), kPeerFilePluginData);
            }
        }
        break;
    case kPeerFileSound:
        if (FileExistsAtPath(path)) {
            PlaySoundFile(path.c_str());
            gState->GetPlugin()->AddRecentIncomingSound(path.c_str());
            RefreshRecentSoundLists();
        }
        break;
    case kPeerFilePlaymat:
        if (FileExistsAtPath(path)) {
            char line[1024];
            std::snprintf(line, sizeof line, "You received %s from %s and it is now set as your table playmat.",
                          path.c_str(), senderName.c_str());
            WriteGameLogString(line);
            LoadBackgroundImage(path.substr(path.rfind('/') + 1).c_str());
        }
        break;
    default:
        break;
    }
    return nullptr;
}

std::shared_ptr<PacketSpool> GameClass::OpenIncomingFile(const unsigned char* head, size_t headLength,
                                                         size_t totalLength)
{
    auto file = std::make_shared<IncomingFileClass>();
    if (!file->ReadHead(head, headLength, totalLength))
        return nullptr;
    const ProgramMessageHead& fixed = file->Head();
    if (fixed.messageId != ID_GENERIC || GameKindFromWire(fixed.subType) != GENERICGAMEFILE || fixed.broadcast ||
        fixed.addressee != GetYourIdOnNetwork())
        return nullptr;
    // A file that would be refused is taken and dropped as it comes, and refused when whole.
    if (WhyReceivedFileRefused(fixed.sender, file->Kind(), file->Path(), file->Size()) == nullptr)
        file->OpenStaging();
    return file;
}

void GameClass::SendRequestedScreenshot(const std::string& path)
{
    std::vector<int> requesters;
    requesters.swap(mScreenshotRequesters);
    if (path.empty())
        return;
    for (int id : requesters) {
        if (mPlayers.FindIndexById(id) < 0)
            continue;
        WriteGameLogString("->Received screenshot request for " + path + " from " + mPlayers.GetNameById(id) + ".");
        if (FileExistsAtPath(path))
            SendFile(id, path.c_str(), path.c_str(), kPeerFileScreenshot);
    }
}

void GameClass::ForgetFileTransfers()
{
    mFileRequests.clear();
    mFileAnswers.clear();
    mPushedFiles.clear();
    mScreenshotRequesters.clear();
}
