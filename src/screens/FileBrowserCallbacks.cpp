// The file browser's purposes: what each one lists, how a selection shows and what choosing does.
#include "screens/FileBrowserWindow.h"

#include "commands/Gallery.h"
#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/State.h"
#include "screens/StateWidgets.h"
#include "core/TextHelpers.h"
#include "deck/Deck.h"
#include "game/Game.h"
#include "game/PeerLogLines.h"
#include "net/PlayerEntry.h"
#include "net/PlayerList.h"
#include "platform/FileSystem.h"
#include "platform/Launch.h"
#include "plugin/Plugin.h"
#include "screens/preferences/AppearanceCallbacks.h"
#include "screens/deckeditor/DeckEditorPanels.h"
#include "screens/deckeditor/DeckListSpreadSheet.h"
#include "screens/deckeditor/DeckScreenActions.h"
#include "screens/deckeditor/EditedDeck.h"
#include "screens/preferences/PlayerProfilePage.h"
#include "screens/ProgramActions.h"
#include "screens/Screens.h"
#include "screens/preferences/SkinEditorPage.h"
#include "table/PackOpening.h"
#include "table/Screenshots.h"
#include "ui/widgets/Button.h"
#include "plugin/PluginQueries.h"
#include "ui/sound/EventSounds.h"
#include "ui/lists/FileBrowser.h"
#include "ui/lists/FileBrowserView.h"
#include "ui/images/Image.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/MessageBox.h"
#include "ui/menus/PullDownSelector.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/TextInput.h"
#include "ui/widgets/Viewport.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace {

// Runs one shared browser window for several jobs, from opening decks to playing sounds. A Browse
// function records its purpose and first folder through OpenPurpose, which resets the window and
// lists the folder. Selecting a row then leads to SelectionHandler, which enables the buttons and
// shows details or a preview, and choosing leads to ChooseFunction, which acts by purpose. The
// purpose, its first folder and a folder awaiting a confirmed delete are kept in file-level
// variables, because the widget callbacks carry no arguments. Most steps tolerate missing widgets,
// but plug-in paths may be built only after HasPlugin has succeeded.
enum class Purpose {
    kNone,
    kDecks,
    kCardPools,
    kPlugins,
    kAvatars,
    kBackgrounds,
    kZoneBackgrounds,
    kSkins,
    kPacks,
    kScreenshots,
    kPluginSounds,
    kProgramSounds,
};

// The purpose the browser is open for, its first folder and the folder listed now (below it).
Purpose gPurpose = Purpose::kNone;
// Ends in a slash, which ChosenName relies on when it cuts this length off the listed path.
std::string gPurposeFolder;
// The folder a confirmed delete removes.
std::string gPendingFolderDelete;

FileBrowserViewportClass* BrowserView()
{
    return FileBrowserWindow().view;
}

void Show(ObjectClass* widget, bool shown)
{
    if (widget != nullptr)
        widget->SetIsVisible(shown);
}

void Enable(ObjectClass* widget, bool enabled)
{
    if (widget != nullptr)
        widget->SetIsEnabled(enabled);
}

void SetBothCallbacks(ButtonClass* button, ObjectCallback callback)
{
    if (button == nullptr)
        return;
    button->SetLeftClickFunction(callback);
    button->SetRightClickFunction(callback);
}

void SetText(LabelClass* label, const std::string& text)
{
    if (label != nullptr)
        label->SetText(text);
}

// Callers test this before PluginFolder, which uses the plug-in without a check of its own.
bool HasPlugin()
{
    return gState->GetIsPluginLoaded() && gState->GetPlugin() != nullptr;
}

// With a plug-in named "Demo", "decks/" becomes "plugins/Demo/decks/"; sub brings its own trailing
// slash.
std::string PluginFolder(const char* sub)
{
    return std::string("plugins/") + gState->GetPlugin()->GetName() + "/" + sub;
}

bool IsSoundPurpose(Purpose purpose)
{
    return purpose == Purpose::kPluginSounds || purpose == Purpose::kProgramSounds;
}

// Purposes whose files may lie in folders below the first one: their choice is a path below it.
bool EntersFolders(Purpose purpose)
{
    return purpose == Purpose::kDecks || purpose == Purpose::kScreenshots || IsSoundPurpose(purpose);
}

// The selected entry's name as seen from the purpose's first folder ("sub/name" inside a folder).
std::string ChosenName(const FileBrowserEntry& entry)
{
    // If the first folder is "plugins/Demo/decks/" and the listed one "plugins/Demo/decks/old/",
    // the entry "a.dek" becomes "old/a.dek". In the first folder itself the part below is empty
    // and the bare name remains.
    const std::string& path = BrowserView()->GetPath();
    const std::string below = path.size() > gPurposeFolder.size() ? path.substr(gPurposeFolder.size()) : "";
    return below + entry.GetName();
}

const FileBrowserEntry* SelectedEntry()
{
    FileBrowserViewportClass* view = BrowserView();
    return view != nullptr ? view->GetSelectedEntry() : nullptr;
}

void SelectionHandler();
void ChooseFunction();
void ChooseAndViewFunction();
void ListenFunction();

// Lists folder for the purpose, which an opening operation has set up, and shows the window.
void ListPurposeFolder(const std::string& folder, ObjectCallback reopen)
{
    FileBrowserWidgets& window = FileBrowserWindow();
    FileBrowserViewportClass* view = window.view;
    // The rows for packs come from the plug-in's pack table and not from files; without a plug-in
    // the list is empty.
    if (gPurpose == Purpose::kPacks) {
        std::vector<FileBrowserPack> packs;
        if (HasPlugin()) {
            const PluginClass& plugin = *gState->GetPlugin();
            for (int i = 0; i < plugin.GetNumPacks(); ++i) {
                const PackClass* pack = plugin.GetPack(i);
                packs.push_back(
                    {pack->GetPackName(), pack->GetPackKind(), pack->GetPackFormat(), pack->GetMaxNumCards()});
            }
        }
        view->ListPacks(folder, packs);
    } else {
        view->ListFolder(folder);
    }
    SetText(window.folderLabel, folder);
    view->SetSelectCallback(SelectionHandler);
    view->SetKeyMoveCallback(SelectionHandler);
    window.window->SetIsVisible(true);
    // The refresh button holds the function that opened the purpose, so refreshing inside a
    // subfolder starts again at the first folder. EnterFolder also reads the callback back from
    // this button.
    SetBothCallbacks(window.refreshButton, reopen);
    // A new listing starts without a selection, so choosing stays disabled until SelectionHandler
    // enables it.
    view->SetSelectedIndex(-1);
    Enable(window.chooseButton, false);
    SetNeedsRedraw();
}

// The opening steps every purpose shares; false when the browser or the purpose's plug-in is missing.
bool OpenPurpose(Purpose purpose, const std::string& folder, std::initializer_list<int> kinds, ObjectCallback reopen)
{
    FileBrowserWidgets& window = FileBrowserWindow();
    if (window.window == nullptr || window.view == nullptr)
        return false;
    // The purpose must be set before ListPurposeFolder runs, as that reads it to decide between
    // packs and files.
    gPurpose = purpose;
    gPurposeFolder = folder;
    // A delete question left over from an earlier listing must not take effect in the new one;
    // ConfirmFolderDelete does nothing when this is empty.
    gPendingFolderDelete.clear();
    ResetFileBrowserButtons();
    FileBrowserViewportClass* view = window.view;
    view->ClearKindFilters();
    for (int kind : kinds)
        view->AddKindFilter(kind);
    // Subfolders have to pass the filter to be listed, or there would be nothing to enter.
    // Plug-ins ask for folders in their own kinds, because there a folder is the thing chosen.
    if (EntersFolders(purpose))
        view->AddKindFilter(kFileBrowserFolder);
    const bool clearsPreview =
        purpose != Purpose::kPacks && purpose != Purpose::kScreenshots && !IsSoundPurpose(purpose);
    if (clearsPreview && window.previewField != nullptr)
        window.previewField->Clear();

    if (purpose == Purpose::kPacks) {
        Show(window.openFolderButton, false);
        Show(window.deleteButton, false);
        for (ObjectClass* widget :
             std::initializer_list<ObjectClass*>{window.chooseAndViewButton, window.quantityLabel,
                                                 window.quantitySelector, window.sendToButton, window.zoneSelector})
            Show(widget, true);
    }
    ListPurposeFolder(folder, reopen);
    if (purpose == Purpose::kPacks) {
        // Both stay disabled until a pack is selected; SelectionHandler turns them on.
        Enable(window.chooseAndViewButton, false);
        Enable(window.sendToButton, false);
    } else if (purpose == Purpose::kScreenshots) {
        Show(window.galleryButton, true);
    } else if (IsSoundPurpose(purpose)) {
        SetBothCallbacks(window.listenButton, ListenFunction);
    }
    return true;
}

// A folder of the listing: it is listed in place of the current one, within the purpose.
void EnterFolder(const FileBrowserEntry& entry)
{
    FileBrowserWidgets& window = FileBrowserWindow();
    // The path is built before the relisting below, which replaces the entries the view shows.
    const std::string folder = window.view->GetPath() + entry.GetName() + "/";
    // The check gets the path without its trailing slash. A refused folder leaves the current
    // listing and preview as they were.
    if (!PlatformIsSafeRelativePath("", folder.substr(0, folder.size() - 1)))
        return;
    DeleteFileBrowserPreviewImage();
    if (window.previewField != nullptr) {
        window.previewField->Clear();
        window.previewField->SetIsVisible(false);
    }
    Show(window.dimensionsLabel, false);
    // The opening function is passed on unchanged, so the refresh button keeps its meaning at any
    // depth.
    ListPurposeFolder(folder, window.refreshButton != nullptr ? window.refreshButton->GetLeftClickFunction() : nullptr);
}

void SelectionHandler()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    FileBrowserViewportClass* view = window.view;
    if (view == nullptr || !view->IsSelectedIndexValid() || view->GetScrollPosition() < 0)
        return;
    // Binding the button here also serves double clicks, which call whatever the choose button
    // holds.
    SetBothCallbacks(window.chooseButton, ChooseFunction);
    Enable(window.chooseButton, true);
    Enable(window.deleteButton, true);
    if (gPurpose == Purpose::kPacks || gPurpose == Purpose::kScreenshots || IsSoundPurpose(gPurpose))
        Enable(window.chooseAndViewButton, true);
    if (gPurpose == Purpose::kPacks) {
        SetBothCallbacks(window.chooseAndViewButton, ChooseAndViewFunction);
        Enable(window.sendToButton, true);
    }
    // This follows the enabling above because it can drop the selection again and update the
    // button states, as it does for a plug-in folder without a card back.
    ShowFileBrowserSelection();
    // The file preview comes after the details, since ShowFileBrowserSelection hides the preview
    // field for entries that are not text, and a deck preview has to show it again.
    if (gPurpose == Purpose::kDecks || gPurpose == Purpose::kCardPools)
        PreviewSelectedFile();
}

// Closes the browser after a choice that is used elsewhere.
void CloseAfterChoice()
{
    CloseFileBrowser();
    SetNeedsRedraw();
}

std::string SoundPath(const std::string& name)
{
    // Puts back the folder that ChosenName cut off: "bells/a.wav" becomes "sounds/bells/a.wav" for
    // program sounds, or the same below the plug-in's folder. The plug-in case needs HasPlugin to
    // have been tested.
    return (gPurpose == Purpose::kPluginSounds ? PluginFolder("sounds/") : std::string("sounds/")) + name;
}

void ListenFunction()
{
    const FileBrowserEntry* entry = SelectedEntry();
    if (entry == nullptr || !IsSoundPurpose(gPurpose) || (gPurpose == Purpose::kPluginSounds && !HasPlugin()))
        return;
    PlaySoundFileString(SoundPath(ChosenName(*entry)));
    SetNeedsRedraw();
}

// Opens the packs: "Choose" into the card pool, "Choose and view" also shows them tiled.
void ChoosePacks(bool view)
{
    const FileBrowserEntry* entry = SelectedEntry();
    if (entry == nullptr || !HasPlugin())
        return;
    const PluginClass& plugin = *gState->GetPlugin();
    // The selected index counts from the first visible row, so a scroll position of 10 and a
    // selected index of 3 mean row 13. The pack number is separate and comes from the entry; both
    // must lie within the plug-in's pack table.
    const int position = BrowserView()->GetScrollPosition() + BrowserView()->GetSelectedIndex();
    const int pack = entry->GetPackIndex();
    if (position >= plugin.GetNumPacks() || pack < 0 || pack > plugin.GetNumPacks() - 1)
        return;
    FileBrowserWindow().window->SetIsVisible(false);
    // The quantity is read from the selector before CloseFileBrowser runs.
    const int quantity = GetFileBrowserPackQuantity();
    if (view)
        OpenPacksToCardPool(pack, quantity);
    else
        AddPacksToCardPool(pack, quantity);
    CloseFileBrowser();

    // The log line comes after the packs were added, so the total includes them; without a pool
    // list it reads 0. It is skipped when there is no local player, and otherwise the same text
    // goes to the own log and to the peers.
    GameClass& game = gState->GetGame();
    const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex());
    if (game.GetYourPlayerIndex() >= 0 && you != nullptr) {
        DeckListSpreadSheetClass* pool = GetWidgets().deckEditor.cardPoolList;
        const int total = pool != nullptr ? pool->GetTotalCount() : 0;
        std::string line =
            std::string(you->GetName()) + " adds " + std::to_string(quantity) + " x \"" +
            plugin.GetPack(pack)->GetPackName() + "\"" +
            (quantity == 1 ? " pack to his card pool. Total in pool:" : " packs to his card pool. Total in pool: ") +
            std::to_string(total);
        WriteGameLogString(line);
        SendLogLineToPeers(line);
    }
    SetNeedsRedraw();
}

void ChooseAndViewFunction()
{
    if (gPurpose == Purpose::kPacks)
        ChoosePacks(true);
}

void ChooseFunction()
{
    const FileBrowserEntry* found = SelectedEntry();
    if (found == nullptr)
        return;
    // A copy, because the steps below may relist the folder or close the browser while the entry
    // is still in use.
    const FileBrowserEntry entry = *found;
    // Folders are entered only for purposes that browse below their first folder. For plug-ins a
    // folder falls through to the switch and is loaded by its name.
    if (entry.GetKind() == kFileBrowserFolder && EntersFolders(gPurpose)) {
        EnterFolder(entry);
        return;
    }
    FileBrowserWidgets& window = FileBrowserWindow();
    const std::string name = ChosenName(entry);
    StateWidgets& widgets = GetWidgets();
    switch (gPurpose) {
    case Purpose::kDecks:
        // The window is hidden before the deck opens and the browser is closed properly
        // afterwards; the other cases that end in CloseAfterChoice follow the same order.
        window.window->SetIsVisible(false);
        OpenNamedDeck(name.c_str());
        CloseAfterChoice();
        break;
    case Purpose::kCardPools:
        window.window->SetIsVisible(false);
        LoadCardPoolFile(name.c_str());
        CloseAfterChoice();
        break;
    case Purpose::kPlugins:
        window.window->SetIsVisible(false);
        if (widgets.pluginNameField != nullptr)
            widgets.pluginNameField->SetText(name);
        LoadSelectedPluginFunction();
        CloseAfterChoice();
        break;
    case Purpose::kAvatars:
        window.window->SetIsVisible(false);
        if (TextInputClass* field = widgets.dialogFields.profileAvatarFile) {
            field->SetText(name);
            // A ".jpg" ending is dropped in any case of letters, while others stay: "knight.jpg"
            // gives "knight", but "knight.png" is kept whole. Cutting at the last dot leaves
            // earlier dots in the name alone.
            if (EndsWithNoCase(name, ".jpg"))
                field->SetText(name.substr(0, name.rfind('.')));
        }
        SetPlayerName();
        CloseAfterChoice();
        break;
    case Purpose::kBackgrounds:
        window.window->SetIsVisible(false);
        gState->SetPlaymatName(name.c_str());
        ApplyPlaymatImage();
        CloseAfterChoice();
        break;
    case Purpose::kZoneBackgrounds:
        window.window->SetIsVisible(false);
        gState->SetZoneMatName(name.c_str());
        ApplyZoneMatImage();
        CloseAfterChoice();
        break;
    case Purpose::kSkins:
        window.window->SetIsVisible(false);
        if (widgets.skinNameField != nullptr) {
            widgets.skinNameField->SetText(name);
            LoadSkinFromNameField();
        }
        CloseAfterChoice();
        break;
    case Purpose::kPacks:
        // ChoosePacks closes the browser itself, and leaves it open when the selection is not a
        // valid pack.
        ChoosePacks(false);
        break;
    case Purpose::kScreenshots:
        // The browser stays open after a screenshot, so that further ones can be opened; the sound
        // cases below do the same.
        if (HasPlugin())
            OpenFileOrUrl((PluginFolder("screenshots/") + name).c_str());
        SetNeedsRedraw();
        break;
    case Purpose::kPluginSounds:
    case Purpose::kProgramSounds: {
        if (gPurpose == Purpose::kPluginSounds && !HasPlugin())
            break;
        const std::string path = SoundPath(name);
        PlaySoundFileString(path);
        // The plug-in keeps the recent sounds, so without one the sound is played but not
        // recorded. The lists are refreshed after the new entry is in.
        if (HasPlugin())
            gState->GetPlugin()->AddRecentOutgoingSound(path.c_str());
        RefreshRecentSoundLists();
        SetNeedsRedraw();
        break;
    }
    case Purpose::kNone:
        break;
    }
}

// The window's width for a preview image of width by height beside the list.
void FitWindowToImage(int width, int height)
{
    // The image is scaled down to the field's height but not enlarged. With a list ending at 310
    // and a field 400 high, an 800 by 800 image is 400 wide, more than 578 - 310 = 268, so the
    // window becomes 310 + 42 + 400 = 752 wide. A 200 by 400 image fits and gets the standard
    // width. Callers must pass a height above 0, as it is a divisor, and have a view.
    FileBrowserWidgets& window = FileBrowserWindow();
    const FileBrowserViewportClass* view = window.view;
    const int fieldHeight = window.previewField != nullptr ? window.previewField->GetHeight() : height;
    const int shown = std::min(height, fieldHeight);
    const int scaled = static_cast<int>(static_cast<double>(width) / height * shown);
    const int listRight = view->GetX() + view->GetWidth();
    const int standard = GetEditionTraits().fileBrowserWidth;
    SetFileBrowserWidth(scaled > 578 - view->GetWidth() - view->GetX() ? listRight + 42 + scaled : standard);
}

// Deletes the entry at path, a folder with everything below it (links removed, not followed).
void DeleteEntryAt(const std::string& path, bool folder)
{
    if (folder)
        PlatformDeleteFolderTree(path);
    else
        PlatformDeleteFile(path);
}

void AfterDelete()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    FileBrowserViewportClass* view = window.view;
    // The selection is dropped before the reload, so that its index cannot land on the entry that
    // moves up into the deleted one's place. The hover state is reset for the same reason.
    view->SetSelectedIndex(-1);
    view->Reload();
    view->SetHoveredRow(-1);
    view->SetIsMouseOver(false);
    if (window.previewField != nullptr)
        window.previewField->Clear();
    // OpenPurpose shows the gallery button for screenshots, so its visibility tells whether the
    // screenshot index needs writing again after the delete.
    if (window.galleryButton != nullptr && window.galleryButton->GetIsVisibleFlag())
        WriteScreenshotIndex();
    SetNeedsRedraw();
}

void ConfirmFolderDelete()
{
    // The path is taken and cleared first, so one question can delete at most once. It must still
    // begin with the listed folder: if the browser has moved to "sounds/" meanwhile, a pending
    // "plugins/Demo/decks/old" is dropped.
    const std::string path = gPendingFolderDelete;
    gPendingFolderDelete.clear();
    FileBrowserViewportClass* view = BrowserView();
    if (path.empty() || view == nullptr || path.compare(0, view->GetPath().size(), view->GetPath()) != 0)
        return;
    DeleteEntryAt(path, true);
    AfterDelete();
}

void KeepFolderFunction()
{
    gPendingFolderDelete.clear();
}

}  // namespace

// ---- Opening operations ----

void BrowseDecksFunction()
{
    // Passes itself as the reopening function, which the refresh button then calls. Without a
    // plug-in there is no decks folder to list, and nothing happens.
    if (HasPlugin())
        OpenPurpose(Purpose::kDecks, PluginFolder("decks/"), {kFileBrowserText, kFileBrowserDeck}, BrowseDecksFunction);
}

void BrowseCardPoolsFunction()
{
    if (HasPlugin() && GetEditionTraits().hasMediaBrowsers)
        OpenPurpose(Purpose::kCardPools, PluginFolder("cardpools/"), {kFileBrowserText, kFileBrowserDeck},
                    BrowseCardPoolsFunction);
}

void BrowsePluginsFunction()
{
    // A plug-in is a folder, so folders are the one kind listed here.
    OpenPurpose(Purpose::kPlugins, "plugins/", {kFileBrowserFolder}, BrowsePluginsFunction);
}

void BrowseAvatarsFunction()
{
    // This folder belongs to the program and not to a plug-in, so no plug-in is needed; the same
    // holds for backgrounds and skins.
    OpenPurpose(Purpose::kAvatars, "images/avatars/", {kFileBrowserImage}, BrowseAvatarsFunction);
}

void BrowseTableBackgroundsFunction()
{
    OpenPurpose(Purpose::kBackgrounds, "images/backgrounds/", {kFileBrowserImage}, BrowseTableBackgroundsFunction);
}

void BrowseZoneBackgroundsFunction()
{
    OpenPurpose(Purpose::kZoneBackgrounds, "images/zonebackgrounds/", {kFileBrowserImage},
                BrowseZoneBackgroundsFunction);
}

void BrowseSkinsFunction()
{
    OpenPurpose(Purpose::kSkins, "skins/", {kFileBrowserText}, BrowseSkinsFunction);
}

void BrowsePacksFunction()
{
    // The pack listing does not use its kinds.
    if (HasPlugin())
        OpenPurpose(Purpose::kPacks, "packs/", {kFileBrowserText}, BrowsePacksFunction);
}

void BrowseScreenshotsFunction()
{
    if (HasPlugin() && GetEditionTraits().hasMediaBrowsers)
        OpenPurpose(Purpose::kScreenshots, PluginFolder("screenshots/"), {kFileBrowserImage},
                    BrowseScreenshotsFunction);
}

void BrowsePluginSoundsFunction()
{
    if (HasPlugin() && GetEditionTraits().hasMediaBrowsers)
        OpenPurpose(Purpose::kPluginSounds, PluginFolder("sounds/"), {kFileBrowserSound}, BrowsePluginSoundsFunction);
}

void BrowseProgramSoundsFunction()
{
    // Unlike the plug-in's sounds, these need only an edition with media browsers.
    if (GetEditionTraits().hasMediaBrowsers)
        OpenPurpose(Purpose::kProgramSounds, "sounds/", {kFileBrowserSound}, BrowseProgramSoundsFunction);
}

// ---- The selection ----

void ShowFileBrowserSelection()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    FileBrowserViewportClass* view = window.view;
    if (view == nullptr || view->GetScrollPosition() < 0)
        return;
    const FileBrowserEntry* selected = view->GetSelectedEntry();
    if (selected == nullptr)
        return;
    // A copy, since the code below may change the view's selection while the entry is still read.
    const FileBrowserEntry entry = *selected;
    const int kind = entry.GetKind();

    SetText(window.nameLabel, entry.GetName());
    if (kind == kFileBrowserFolder || kind == kFileBrowserPack)
        SetText(window.sizeLabel, "");
    else
        SetText(window.sizeLabel, "Size: " + FormatFileSizeText(entry.GetSize()));

    // Packs are looked up by row, the scroll position plus the visible index, while the image
    // further down uses the entry's own pack index.
    const FileBrowserPack* pack =
        kind == kFileBrowserPack ? view->GetPack(view->GetScrollPosition() + view->GetSelectedIndex()) : nullptr;
    if (kind == kFileBrowserPack) {
        const auto labelled = [](const char* label, const std::string& value) {
            // An empty value gives an empty label instead of a bare "Format: " or "Kind: ".
            return value.empty() ? std::string() : label + value;
        };
        // For packs the date label carries the format and the size label the card count, which
        // replaces the empty text set above. A count of 0 shows nothing.
        SetText(window.dateLabel, pack != nullptr ? labelled("Format: ", pack->format) : "");
        SetText(window.kindLabel, pack != nullptr ? labelled("Kind: ", pack->kind) : "");
        SetText(window.sizeLabel,
                pack != nullptr && pack->largestCards > 0 ? "# cards: " + std::to_string(pack->largestCards) : "");
    } else {
        SetText(window.dateLabel, "Last Mod: " + entry.GetDateText());
        SetText(window.kindLabel, std::string("Kind: ") + entry.GetKindName());
        Show(window.listenButton, kind == kFileBrowserSound);
    }

    const bool hasPath = view->GetPathLength() > 0;
    if ((kind == kFileBrowserImage || (kind == kFileBrowserPack && !entry.GetName().empty())) && hasPath) {
        // The text field is hidden so that the image can be seen in its place.
        Show(window.previewField, false);
        std::string path;
        if (kind == kFileBrowserImage) {
            path = view->GetPath() + entry.GetName();
        } else if (HasPlugin() && entry.GetPackIndex() >= 0 &&
                   entry.GetPackIndex() < gState->GetPlugin()->GetNumPacks()) {
            path = PluginFolder("packs/") + gState->GetPlugin()->GetPack(entry.GetPackIndex())->GetPackImageName();
            // A pack image named without an image ending is taken as a JPEG: "core" is looked up
            // as "core.jpg".
            if (!IsImageFileName(path))
                path += ".jpg";
        }
        // With no image the labels set so far stay, and the window keeps its width.
        if (path.empty() || !LoadFileBrowserPreviewImage(path))
            return;
        const ImageClass* image = GetFileBrowserPreviewImage();
        const int width = image->GetWidth();
        const int height = image->GetHeight();
        // A zero height would be a division by zero in FitWindowToImage.
        if (width > 0 && height > 0) {
            if (kind == kFileBrowserImage && window.dimensionsLabel != nullptr) {
                window.dimensionsLabel->SetText("Dimensions: " + std::to_string(width) + " x " +
                                                std::to_string(height));
                window.dimensionsLabel->SetIsVisible(true);
            }
            FitWindowToImage(width, height);
        }
    } else if (kind == kFileBrowserFolder && !entry.GetName().empty() && gPurpose == Purpose::kPlugins) {
        Show(window.previewField, false);
        DeleteFileBrowserPreviewImage();
        // A plug-in is previewed by its card back. Finding none drops the selection, whereas a
        // card back that fails to load leaves the folder selected.
        const std::string path = PluginCardDatabase::FindCardBackImagePathIn(view->GetPath() + entry.GetName() + "/");
        if (path.empty()) {
            // A plug-in folder without a card back cannot be chosen here.
            view->SetSelectedIndex(-1);
            view->UpdateButtonStates();
            return;
        }
        if (LoadFileBrowserPreviewImage(path)) {
            const ImageClass* image = GetFileBrowserPreviewImage();
            if (image->GetWidth() > 0 && image->GetHeight() > 0)
                FitWindowToImage(image->GetWidth(), image->GetHeight());
        }
    }
    // Only text entries keep the field visible at this point; for a deck file PreviewDeckFile
    // turns it on afterwards.
    Show(window.previewField, kind == kFileBrowserText);
    PlaceFileBrowserResizeButton();
}

void PreviewSelectedFile()
{
    const FileBrowserEntry* entry = SelectedEntry();
    if (entry == nullptr)
        return;
    // The name's ending picks the preview, and a file with another ending gets none.
    if (EndsWithNoCase(entry->GetName(), ".txt"))
        PreviewTextFile(BrowserView()->GetPath() + entry->GetName());
    else if (EndsWithNoCase(entry->GetName(), ".dek"))
        // A card pool previews the deck of its name; a deck in a folder below decks/ is found there.
        PreviewDeckFile(gPurpose == Purpose::kDecks ? ChosenName(*entry) : entry->GetName());
}

void PreviewDeckFile(const std::string& name)
{
    TextFieldClass* field = FileBrowserWindow().previewField;
    if (field == nullptr || !HasPlugin())
        return;
    // Clearing first means that a missing or unreadable deck shows an empty field and not the
    // previous deck's text. The deck is written out only when ReadDeckFile returns false.
    field->Clear();
    const std::string path = PluginFolder("decks/") + name;
    if (FileExistsAtPath(path)) {
        DeckClass deck;
        if (!deck.ReadDeckFile(path.c_str()))
            WriteDeckPreviewText(deck, *field);
    }
    field->SetIsVisible(true);
    PlaceFileBrowserResizeButton();
}

// ---- Deleting ----

void DeleteSelectedFileFunction()
{
    FileBrowserWidgets& window = FileBrowserWindow();
    FileBrowserViewportClass* view = window.view;
    // Disabled before anything else, so a second click cannot repeat the delete; selecting an
    // entry enables it again, also after a cancelled question.
    Enable(window.deleteButton, false);
    const FileBrowserEntry* entry = SelectedEntry();
    if (view == nullptr || entry == nullptr || gPurpose == Purpose::kPacks)
        return;
    // Only an entry of the listed folder, itself below the working folder, is deleted.
    const std::string& folder = view->GetPath();
    // The empty test must come before the substr, where size() - 1 would wrap around for an empty
    // folder.
    if (!IsBareFileName(entry->GetName()) || folder.empty() ||
        !PlatformIsSafeRelativePath("", folder.substr(0, folder.size() - 1)))
        return;
    const std::string path = folder + entry->GetName();
    if (entry->GetKind() == kFileBrowserFolder) {
        // A whole folder goes only after a question.
        gPendingFolderDelete = path;
        // The buttons' callbacks take no arguments, so the path waits in gPendingFolderDelete
        // until one of them uses or clears it.
        ShowMessageBoxTwoButtons(("Delete the folder \"" + entry->GetName() + "\" and everything in it?").c_str(),
                                 "Delete", ConfirmFolderDelete, "Cancel", KeepFolderFunction);
        return;
    }
    DeleteEntryAt(path, false);
    AfterDelete();
}

void FileBrowserDoubleClickFunction()
{
    const FileBrowserEntry* entry = SelectedEntry();
    if (entry == nullptr)
        return;
    if (entry->GetKind() == kFileBrowserFolder && EntersFolders(gPurpose)) {
        EnterFolder(*entry);
        return;
    }
    // Anything but an enterable folder goes through the choose button, so a double click does
    // nothing while that button is disabled or unbound.
    const ButtonClass* choose = FileBrowserWindow().chooseButton;
    if (choose != nullptr && choose->GetLeftClickFunction() != nullptr && choose->GetIsEnabled())
        choose->GetLeftClickFunction()();
}

// ---- Packs sent to a zone ----

int GetFileBrowserPackQuantity()
{
    const PullDownSelectorClass* selector = FileBrowserWindow().quantitySelector;
    if (selector == nullptr || selector->GetNumEntries() == 0)
        return 1;
    // The number starts after the first two characters of entry 0, so "x 4" gives 4. A label of
    // two characters or fewer counts as 1, as does an empty or missing selector.
    const std::string label = selector->GetEntryName(0);
    return label.size() > 2 ? std::atoi(label.c_str() + 2) : 1;
}

void SendPacksToZone(bool showTable)
{
    FileBrowserWidgets& window = FileBrowserWindow();
    const FileBrowserEntry* entry = SelectedEntry();
    if (entry == nullptr || window.zoneSelector == nullptr || window.zoneSelector->GetNumEntries() == 0)
        return;
    // Entry 0 of the selector is taken as the target zone, as with the quantity.
    const std::string zone = window.zoneSelector->GetEntryName(0);
    AddPackOrDeckToZone(entry->GetName(), "", zone, std::to_string(GetFileBrowserPackQuantity()), "", "", "");
    // Without the switch to the table the browser stays open, so more packs can be sent.
    if (showTable) {
        CloseFileBrowser();
        SetMainWindowView(kGameTableView);
    }
    SetNeedsRedraw();
}

void SendPacksToZoneAndShowTableFunction()
{
    SendPacksToZone(true);
}

void SendPacksToZoneFunction()
{
    SendPacksToZone(false);
}

void ScrollFileBrowserFunction(int* total, int* position, int* visible)
{
    // Reports the list's size and place to a scroll bar through the three pointers. Without a
    // plug-in or a view all three are 0, and a negative scroll position is reported as 0.
    FileBrowserViewportClass* view = BrowserView();
    if (!HasPlugin() || view == nullptr) {
        *total = *position = *visible = 0;
        return;
    }
    *visible = view->GetNumVisibleRows();
    *total = view->GetNumEntries();
    *position = std::max(0, view->GetScrollPosition());
}
