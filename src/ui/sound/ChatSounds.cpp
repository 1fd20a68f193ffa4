// Chat sounds and the SoundShare panel's rows.
#include "ui/sound/ChatSounds.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/State.h"
#include "ui/ToolkitWindows.h"
#include "core/TextHelpers.h"
#include "ui/widgets/Button.h"
#include "ui/sound/ChatRecord.h"
#include "ui/sound/EventSounds.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <utility>

namespace {

// Fills the chat sound list from definition files, plays the sound a chat line calls for, and
// names and places the SoundShare panel's rows. Loading empties the list and reads the plug-in's
// file before the general one; as the search takes the first match, the plug-in's entries win.
// Each line of a file gives a quoted file name, a colon and quoted aliases split by commas, which
// DefinitionReader hands out piece by piece. The index found for a text goes to the sound call,
// and GetChatSoundFileName turns an index into a path.
constexpr int kMaxFieldLength = 1023;
constexpr int kMaxFields = ChatSoundEntry::kMaxAliases;
constexpr int kRowHeight = 18;

// The chat sounds of the legacy program lie in the chat/ subfolders of the sounds folders.
std::string ChatSoundsSubfolder()
{
    return GetEditionTraits().chatSoundsSubfolder;
}

// The definition file's text read as a stream: a carriage return before a line feed is dropped,
// so that either line end reads the same.
class DefinitionReader
{
public:
    explicit DefinitionReader(std::string text) : mText(std::move(text))
    {
        std::string::size_type at = 0;
        // Erasing leaves the line feed at this position, so the search can go on from the same
        // place. A carriage return without a line feed stays in the text.
        while ((at = mText.find("\r\n", at)) != std::string::npos)
            mText.erase(at, 1);
    }

    bool AtEnd() const { return mPos >= mText.size(); }
    // The next character, or -1 at the end.
    int Get() { return AtEnd() ? -1 : static_cast<unsigned char>(mText[mPos++]); }
    // Reads up to the next stop character or line end (both taken out of the stream) or at most
    // kMaxFieldLength characters; endedLine tells whether a line end (or the end) ended it.
    std::string ReadUntil(char stop, bool& endedLine)
    {
        std::string out;
        endedLine = false;
        // A longer field is not skipped: its remainder comes out of the next call, with endedLine
        // still false.
        while (static_cast<int>(out.size()) < kMaxFieldLength) {
            const int c = Get();
            // The end of the text counts as a line end, so a last line without a line feed is
            // still read in full.
            if (c < 0 || c == '\n') {
                endedLine = true;
                return out;
            }
            if (c == stop)
                return out;
            out += static_cast<char>(c);
        }
        return out;
    }

private:
    std::string mText;
    std::string::size_type mPos = 0;
};

ChatRecordClass* ChatSounds()
{
    return gState->GetChatSounds();
}

void SetRowButtons(ButtonClass* listen, ButtonClass* send, const std::string& name)
{
    if (send != nullptr) {
        send->SetText(name);
        send->SetIsEnabled(!name.empty());
    }
    if (listen != nullptr)
        listen->SetIsEnabled(!name.empty());
}

void PlaceRow(ButtonClass* listen, ButtonClass* send, bool shown, int y)
{
    for (ButtonClass* button : {listen, send}) {
        if (button == nullptr)
            continue;
        // A hidden button keeps its old y; it gets a new one when its row is shown again.
        button->SetIsVisible(shown);
        if (shown)
            button->SetY(y);
    }
}

}  // namespace

void LoadChatSounds()
{
    if (ChatSounds() == nullptr)
        return;
    ChatSounds()->Clear();
    const std::string plugin = gState->GetPluginNameText();
    const std::string file = ChatSoundsSubfolder() + "chatconfig.txt";
    if (!plugin.empty())
        ReadChatSoundFile("plugins/" + plugin + "/sounds/" + file, true);
    ReadChatSoundFile("sounds/" + file, false);
}

void ReadChatSoundFile(const std::string& path, bool fromPlugin)
{
    ChatRecordClass* list = ChatSounds();
    if (list == nullptr)
        return;
    std::string text;
    if (!ReadConfinedFile(path, kTextFileCap, text))
        return;
    DefinitionReader reader{std::move(text)};
    while (!reader.AtEnd()) {
        // The limit spans both files, so a plug-in file that fills all 50 places leaves none for
        // the general one.
        if (list->GetNumEntries() >= ChatRecordClass::kMaxEntries)
            return;
        // Reading stops for good at the first line that does not begin with a quote, a blank line
        // included; entries already added stay.
        if (reader.Get() != '"')
            return;
        ChatSoundEntry entry;
        bool endedLine = false;
        entry.fileName = reader.ReadUntil('"', endedLine);
        if (reader.Get() != ':')
            return;
        endedLine = false;
        for (int field = 0; field < kMaxFields && !endedLine; ++field) {
            const std::string text = reader.ReadUntil(',', endedLine);
            // Only a properly quoted field takes a slot, which keeps the used slots free of gaps:
            // "hi",x,"yo" fills slots 0 and 1.
            if (IsQuotedText(text))
                entry.SetAlias(entry.numAliases++, text);
        }
        entry.isFromPlugin = fromPlugin;
        entry.StripQuotes();
        entry.ParseStars();
        // Added even without a single quoted alias; such an entry takes up a place but matches no
        // text.
        list->Add(entry);
    }
}

bool IsQuotedText(const std::string& text)
{
    // The length test keeps a lone quote from serving as both ends, and the search from position 1
    // rejects a further quote inside the text.
    return text.size() >= 2 && text.front() == '"' && text.back() == '"' &&
           text.find('"', 1) == text.size() - 1;
}

int FindChatSoundForText(const std::string& text)
{
    return ChatSounds() != nullptr ? ChatSounds()->FindEntryForText(text) : -1;
}

void PlayChatSoundForText(const char* line)
{
    if (line == nullptr)
        return;
    const std::string text = line;
    // In "Bob: hi" the colon is at 3 and the text starts at 5. For "Bob:" the start is capped at
    // the length 4 and gives an empty text, where substr would throw for 5.
    const std::string::size_type colon = text.find(':');
    // The blank after the speaker's name goes with the colon.
    const int entry = colon == std::string::npos ? -1 : FindChatSoundForText(text.substr(std::min(colon + 2, text.size())));
    if (!IsEventSoundOn(kGameChatSound))
        return;
    // A line without a colon or without a matching alias still plays the general chat sound.
    if (entry >= 0)
        PlaySoundIndexed(2, kGameChatSound, entry);
    else
        PlaySound(1, kGameChatSound);
}

std::string RecentSoundButtonName(const std::string& path)
{
    // The path sounds/chat/Hello.WAV gives Hello; a name with another ending keeps it.
    const std::string::size_type slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (EndsWithNoCase(name, ".wav"))
        name.erase(name.size() - 4);
    return name;
}

void ShowRecentSound(bool incoming, int row, const std::string& path)
{
    // Checked here because row indexes the panel's button arrays directly.
    if (row < 0 || row >= SoundShareWidgets::kNumRows)
        return;
    SoundShareWidgets& panel = GetToolkitWindows().soundShare;
    if (incoming)
        SetRowButtons(panel.incomingListen[row], panel.incomingSend[row], RecentSoundButtonName(path));
    else
        SetRowButtons(panel.outgoingListen[row], panel.outgoingSend[row], RecentSoundButtonName(path));
}

void LayoutSoundSharePanel()
{
    ToolkitWindows& widgets = GetToolkitWindows();
    SoundShareWidgets& panel = widgets.soundShare;
    if (widgets.soundSharePanel == nullptr || panel.outgoingLabel == nullptr || panel.incomingLabel == nullptr ||
        panel.configureButton == nullptr || panel.tutorialButton == nullptr)
        return;
    const int height = widgets.soundSharePanel->GetHeight();
    panel.outgoingLabel->SetY(height - 100);
    panel.tutorialButton->SetY(10);
    panel.configureButton->SetY(panel.tutorialButton->GetY() + panel.tutorialButton->GetHeight() + 5);
    // Both lists share the space between the outgoing label and the configure button, hence the
    // half. With a height of 500 the label is at 400; with the button at 35, 329 * 0.5 / 18 is cut
    // to 9 rows. The incoming label then lands at 400 - 162 - 18 = 220.
    const int rows =
        static_cast<int>(((panel.outgoingLabel->GetY() - 36) - panel.configureButton->GetY()) * 0.5 / kRowHeight);
    panel.incomingLabel->SetY(panel.outgoingLabel->GetY() - kRowHeight * rows - kRowHeight);
    // Goes through all rows, not just those that fit, so that rows shown in a taller panel are
    // hidden again; a count of 0 or less hides them all.
    for (int i = 0; i < SoundShareWidgets::kNumRows; ++i) {
        // Under the header's new place: rows hung from the old one would cover it after a resize.
        PlaceRow(panel.outgoingListen[i], panel.outgoingSend[i], i < rows,
                 panel.outgoingLabel->GetY() - kRowHeight * (i + 1));
        PlaceRow(panel.incomingListen[i], panel.incomingSend[i], i < rows,
                 panel.incomingLabel->GetY() - kRowHeight * (i + 1));
    }
}

const char* GetChatSoundFileName(int index)
{
    // The returned pointer refers to this one string, so the next call overwrites it and a caller
    // that needs the name longer must copy it. An index without an entry gives an empty string.
    static std::string name;
    const ChatSoundEntry* entry = ChatSounds() != nullptr ? ChatSounds()->GetEntry(index) : nullptr;
    name = entry != nullptr ? ChatSoundsSubfolder() + entry->fileName : std::string();
    return name.c_str();
}
