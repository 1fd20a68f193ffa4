// Saving and exporting the deck being edited, the deck from a web address and a game zone copied
// into the deck editor.
#include "screens/deckeditor/DeckSaveActions.h"

#include "core/CoreHooks.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextFolding.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "platform/Clipboard.h"
#include "platform/FileSystem.h"
#include "plugin/Downloads.h"
#include "plugin/Plugin.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextInput.h"

namespace {

// Save, text export and the clipboard copy each rebuild the state's deck from the deck-zone lists
// before anything is written, so the lists decide what goes out. A web address on the clipboard
// takes a longer path: TakeDeckUrl checks it, the download is queued under a temporary name, and
// one of two callbacks later renames and opens the file or removes it. Both callbacks identify
// their download through the queue's current entry and do nothing when the ids differ. Save and
// export put the file name into the state before they write.
constexpr const char* kSaveError = "Error: Can't open deck to save to it.";
// A deck from a web address is written here first and renamed once complete.
// The clipboard's text is read as the text inputs read it.
constexpr size_t kClipboardBytes = 4068;

std::string DecksFolder()
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/decks/";
}

std::string DeckNameFieldText()
{
    const TextInputClass* field = GetWidgets().deckEditor.deckNameField;
    return field != nullptr ? field->GetText() : "";
}

// The queue's entry of the download that just ended, when it is downloadId's; else null.
const DownloadFileEntry* FinishedDownload(int downloadId)
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr || queue->GetCurrentEntry().GetId() != downloadId)
        return nullptr;
    return &queue->GetCurrentEntry();
}

}  // namespace

std::string DeckFileNameWithExtension(const std::string& text, const char* extension)
{
    // With ".dek" an empty text gives "unnamed.dek" and "Elf.DEK" stays as it is, but "Elf.txt"
    // becomes "Elf.txt.dek", because only the wanted extension is looked for.
    const std::string name = text.empty() ? "unnamed" : text;
    return EndsWithNoCase(name, extension) ? name : name + extension;
}

bool SaveDeck()
{
    DeckClass& deck = gState->GetDeck();
    // CopyDeckFromDeckLists clears the deck while it rebuilds it, so the details fields are read
    // after it and not before.
    CopyDeckFromDeckLists(deck);
    FillDeckMetaFromEditor(deck);
    const std::string name = DeckFileNameWithExtension(DeckNameFieldText(), ".dek");
    gState->SetDeckFileName(name.c_str());
    // SaveToDecksFolder returns true on failure, hence the negation; ExportDeckAsText reads
    // SaveListToDecksFolder in the same sense.
    const bool saved = !deck.SaveToDecksFolder(name.c_str());
    if (saved) {
        // The cards that loaded with "Unable to load card" are in the file still: say so.
        if (const int kept = deck.GetNumKeptCards(); kept > 0)
            WriteGameLogString("Kept " + std::to_string(kept) + (kept == 1 ? " card" : " cards") +
                               " this plug-in does not have in " + name + ".");
        AddRecentDeck(name.c_str());
        RefreshRecentDeckSelector();
    } else {
        WriteGameLog(kSaveError);
    }
    SetNeedsRedraw();
    return saved;
}

bool ExportDeckAsText()
{
    const std::string text = DeckNameFieldText();
    // There is no "unnamed" fallback here as in SaveDeck: an empty field is refused before the
    // state's file name or the deck is touched.
    if (text.empty()) {
        WriteGameLog(kSaveError);
        return false;
    }
    const std::string name = DeckFileNameWithExtension(text, ".txt");
    gState->SetDeckFileName(name.c_str());
    // What is exported is what the lists show, as with the save and the clipboard copy.
    DeckClass& deck = gState->GetDeck();
    CopyDeckFromDeckLists(deck);
    if (deck.GetTotalCards() == 0)
        return false;
    if (deck.SaveListToDecksFolder(name.c_str())) {
        WriteGameLog(kSaveError);
        return false;
    }
    AddRecentDeck(name.c_str());
    RefreshRecentDeckSelector();
    SetNeedsRedraw();
    return true;
}

void CopyDeckToClipboard()
{
    DeckClass& deck = gState->GetDeck();
    // This rebuilds the state's own deck, not a copy of it, so copying the text also brings the
    // edited deck in line with the lists.
    CopyDeckFromDeckLists(deck);
    CopyTextToClipboard(deck.GetDeckListText().c_str());
}

bool TakeDeckUrl(const std::string& text, std::string& url, std::string& fileName)
{
    // Both outputs are emptied first and assigned only after the last check, so each early return
    // leaves them empty.
    url.clear();
    fileName.clear();
    std::string address = text;
    // Copied text may end in a line break, which would make the extension test below fail;
    // trailing spaces are not dropped.
    while (!address.empty() && (address.back() == '\r' || address.back() == '\n' || address.back() == '\t'))
        address.pop_back();
    if ((!EndsWithNoCase(address, ".dek") && !EndsWithNoCase(address, ".txt")) || !IsWebAddress(address.c_str()))
        return false;
    // An address ending in "/Elf.dek" gives "Elf.dek", 7 characters; a bare ".dek" has 4 and is
    // refused below.
    std::string name;
    GetFileNameFromPath(address, name);
    // The name becomes a file of the decks or card pools folder: it must stay there and be more
    // than an extension.
    if (name.size() <= 4 || !IsBareFileName(name) || !PlatformIsRelativeName(name))
        return false;
    url = address;
    fileName = name;
    return true;
}

void LoadDeckFromClipboardUrl()
{
    // The buffer starts as all zeros, so when the paste writes nothing the text shrinks to an
    // empty string, which TakeDeckUrl refuses.
    std::string text(kClipboardBytes, '\0');
    PasteClipboardText(text.data(), text.size());
    text.resize(text.find('\0'));
    std::string url, name;
    if (!TakeDeckUrl(text, url, name) || !PlatformIsSafeRelativePath(DecksFolder(), name))
        return;
    // "Elf.dek" is fetched as "Elf.dek.part" in the same folder, so a broken download never
    // replaces a deck of that name.
    const std::string partial = DecksFolder() + name + kDownloadingSuffix;
    DownloadUrlToFile(url.c_str(), partial.c_str(), DeckFromUrlDownloadedFunction, DeckDownloadFailedFunction, 0);
}

void DeckFromUrlDownloadedFunction(int downloadId)
{
    const DownloadFileEntry* entry = FinishedDownload(downloadId);
    if (entry == nullptr)
        return;
    const std::string partial = entry->GetPath();
    // Without this test the cut below would take five characters off a name that does not carry
    // the suffix.
    if (!EndsWithNoCase(partial, kDownloadingSuffix))
        return;
    const std::string path = partial.substr(0, partial.size() - std::string(kDownloadingSuffix).size());
    // When the rename fails, the failure callback does the cleaning up and the message; it is
    // given the same id and so finds the same entry.
    if (!MoveFileToPath(partial.c_str(), path.c_str())) {
        DeckDownloadFailedFunction(downloadId);
        return;
    }
    std::string name;
    GetFileNameFromPath(path, name);
    OpenNamedDeck(name.c_str());
    SetNeedsRedraw();
}

void DeckDownloadFailedFunction(int downloadId)
{
    const DownloadFileEntry* entry = FinishedDownload(downloadId);
    if (entry == nullptr)
        return;
    // Only a file with the temporary ending is deleted, so a finished deck is not removed here.
    if (EndsWithNoCase(std::string(entry->GetPath()), kDownloadingSuffix))
        DeleteFileAtPath(entry->GetPath());
    gCoreHooks.SetMainWindowView(kGameTableView);
    WriteGameLogString(std::string("Error: Can't find valid deck at ") + entry->GetURL());
}

void CopyCardsToDeckEditor(const int* cards, int count, bool toCardPool)
{
    DeckEditorWidgets& editor = GetWidgets().deckEditor;
    const int zone = gState->GetSelectedSuperZone();
    DeckListSpreadSheetClass* list = nullptr;
    if (toCardPool)
        list = editor.cardPoolList;
    else if (zone >= 0 && zone < DeckEditorWidgets::kMaxDeckZones)
        list = editor.deckLists[zone];
    if (list == nullptr)
        return;
    if (!toCardPool)
        list->ClearList();
    // AddCard counts up a card that already has a row: cards 5, 5 and 8 in an empty list give two
    // rows, with counts 2 and 1.
    for (int i = 0; i < count; ++i)
        list->AddCard(cards[i]);
    if (!toCardPool)
        CopyDeckFromDeckLists(gState->GetDeck());
    RefreshDeckEditorState();
}
