// The Player Profile page of the preferences: the local player's name, e-mail address, public
// note, colour and avatar, applied together by SetPlayerName.
#include "screens/preferences/PlayerProfilePage.h"

#include "core/EditionTraits.h"
#include "core/Files.h"
#include "core/LogWriters.h"
#include "core/MainViews.h"
#include "core/NameTables.h"
#include "core/NumberText.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "game/Game.h"
#include "game/PlayerEntries.h"
#include "plugin/Downloads.h"
#include "prefs/Preferences.h"
#include "screens/FileBrowserWindow.h"
#include "screens/ProgramActions.h"
#include "screens/ScreenWidgets.h"
#include "screens/Screens.h"
#include "screens/ScreensLegacyOverrides.h"
#include "screens/StateWidgets.h"
#include "screens/gamewindow/GameChangeFollower.h"
#include "screens/gamewindow/PanelRefreshers.h"
#include "screens/gamewindow/PanelWidgets.h"
#include "screens/gamewindow/SeatPanels.h"
#include "screens/input/TabOrder.h"
#include "screens/preferences/PreferencesPages.h"
#include "server/Client.h"
#include "ui/draw/FontMetrics.h"
#include "ui/draw/Redraw.h"
#include "ui/widgets/MessageBox.h"

#include <string>

namespace {

// The colour SetPlayerName takes when the page has no colour pull-down.
constexpr int kColorWithoutSelector = 7;
// Limits the avatar field's text, but TakeTypedAvatar refuses names of this length too, so the
// longest name it accepts has 127 characters.
constexpr int kLongestAvatarName = 128;
constexpr int kLongestNote = 255;
constexpr int kLongestAddress = 500;
constexpr const char* kAvatarFolder = "images/avatars/";
constexpr const char* kNameReminder = "<- Before you connect to the server, you must set your name.";
constexpr const char* kLegacyAvatarCaption = "Select Avatar:                or type file name here:";
// Offsets from the legacy captions' left edges as they are drawn (12-point Helvetica, which the
// text metrics do not measure): the gap after "Select Avatar:", the caption's end, and the end of
// "Account Password:".
constexpr int kAvatarGapStart = 87;
// The browse button fills this gap: with the page's left margin of 30 it runs from 117 to 169, and
// the load button follows at 302.
constexpr int kAvatarGapWidth = 52;
constexpr int kAvatarCaptionEnd = 272;
constexpr int kPasswordCaptionEnd = 114;

PlayerProfilePageWidgets& ProfileWidgets()
{
    return GetWidgets().preferences.profile;
}

// Takes a null field, because a refresh or a finished download can come while the page is not
// built.
void SetFieldText(TextInputClass* field, const std::string& text)
{
    if (field != nullptr)
        field->SetText(text);
}

// Removes one ending, whatever its case: "fox.JPG" becomes "fox", while "fox.jpeg" and "fox.png"
// stay as they are. TakeTypedAvatar puts ".jpg" back when it looks for the file.
std::string WithoutJpgEnding(std::string name)
{
    if (EndsWithNoCase(name, ".jpg"))
        name.resize(name.size() - 4);
    return name;
}

// The picture endings an avatar file or address may have.
bool HasPictureEnding(const std::string& name)
{
    for (const char* ending : {".jpg", ".jpeg", ".png", ".gif", ".tif", ".bmp"})
        if (EndsWithNoCase(name, ending))
            return true;
    return false;
}

// The name field's text as a name: control characters dropped and the length bounded before any
// check, so that nothing else reaches the entry or the peers.
std::string TakeTypedName()
{
    // Without the page there is nothing typed, and the name already stored is handed back so that
    // applying the profile does not change it.
    TextInputClass* field = FieldWidgets().profileName;
    if (field == nullptr)
        return gState->GetLocalClient().GetName();
    field->ClearFocus();
    const std::string name = CleanPlayerName(field->GetText());
    // When the override switches the length check off, the cleaned name is taken as it is, even an
    // empty one.
    if (!GetScreensLegacyOverrides().checksNameLength)
        return name;
    // Sizes 2 to 20 pass; 1 and 21 are refused, and so is an empty name. The size counts chars, so
    // a letter stored in several bytes counts more than once. A refused name does not stop
    // SetPlayerName: the rest of the profile is applied with the replacement name.
    if (static_cast<int>(name.size()) < kShortestPlayerName) {
        ShowOkMessage("Error: Your name needs to be at least 2 letters in length.");
        return kUnsetPlayerName;
    }
    if (static_cast<int>(name.size()) > kLongestPlayerName) {
        ShowOkMessage("Error: Your name cannot exceed 20 letters in length.");
        return kUnsetPlayerName;
    }
    return name;
}

// The avatar field's text as an avatar name; a picture that is not in images/avatars/ is
// reported and the field emptied. A name that is no bare file name would lead elsewhere: it is
// reported the same way and gives the unknown avatar.
std::string TakeTypedAvatar()
{
    TextInputClass* field = FieldWidgets().profileAvatarFile;
    if (field == nullptr)
        return gState->GetLocalClient().GetAvatar();
    std::string avatar = WithoutJpgEnding(field->GetText());
    // A name without a known ending means a .jpg file: "fox" is looked up as
    // images/avatars/fox.jpg, "fox.png" under its own name.
    const std::string path = kAvatarFolder + avatar + (HasPictureEnding(avatar) ? "" : ".jpg");
    // The bare-name test stands first, so the disk is not asked about a path that leads out of the
    // avatar folder.
    if (IsBareFileName(avatar) && FileExistsAtPath(path)) {
        field->SetText(avatar);
    } else {
        WriteGameLogString("Error: Avatar image \"" + path + "\" wasn't found.");
        SetMainWindowView(kGameTableView);
        field->SetText("");
        // A bare name whose file is missing keeps its text and is still returned; the field alone
        // is emptied.
        if (!IsBareFileName(avatar))
            avatar = "unknown";
    }
    field->ClearFocus();
    // An overlong name gives an empty avatar name instead of a shortened one, which could name a
    // different picture.
    if (static_cast<int>(avatar.size()) >= kLongestAvatarName) {
        WriteGameLogString("Error: Avatar image \"" + avatar + "\" exceeds " + std::to_string(kLongestAvatarName) +
                           " characters in length.");
        SetMainWindowView(kGameTableView);
        return "";
    }
    return avatar;
}

// Offline the local player owns seat 0.
void OwnSeatZeroWhileOffline()
{
    // Takes over the id found in seat 0 when it differs from the own one. A negative id is left
    // alone, and so is the whole list while connected, where ids are not this function's to
    // change.
    GameClass& game = gState->GetGame();
    const int seatZero = game.GetSeatPlayerId(0);
    if (!game.GetIsConnected() && seatZero >= 0 && seatZero != game.GetYourIdOnNetwork())
        game.SetPlayerListOwnId(seatZero);
}

void SelectTypedColorFunction()
{
    // Entry 0 of a pull-down stands for its current choice, here and wherever the pages read one.
    // Its id is the colour number, as BuildPlayerProfilePage stores it.
    if (PullDownSelectorClass* colors = ProfileWidgets().colorSelector)
        SelectPlayerColorEntry(colors->GetEntryId(0));
}

void LoadAvatarFromUrlOnEnter()
{
    LoadAvatarFromUrlFunction();
}

}  // namespace

const char* GetPlayerColorName(int number)
{
    // The range test keeps the number from reading outside the name table, so callers may pass a
    // stored colour unchecked.
    return number >= 0 && number < kNumPlayerColors ? kPlayerColorNames[number] : "";
}

void SetPlayerName()
{
    // Comes before the own player is looked up in the game's list below, and runs even when the
    // open pull-down ends the function early.
    OwnSeatZeroWhileOffline();
    PullDownSelectorClass* colors = ProfileWidgets().colorSelector;
    // With the list open the press merely closes it and nothing is applied; a second press applies
    // the profile.
    if (colors != nullptr && colors->GetIsOpen()) {
        colors->SetIsOpen(false);
        return;
    }
    ClientClass& entry = gState->GetLocalClient();
    // The lobby entry is filled first and the game's player is copied from it below, so both carry
    // the same checked values.
    entry.SetName(TakeTypedName());
    entry.SetAvatarName(TakeTypedAvatar());
    // A field that was not built leaves the stored value untouched instead of clearing it. The
    // note and the password are handled the same way.
    if (FieldWidgets().profileEmail != nullptr)
        entry.SetEmail(FieldWidgets().profileEmail->GetText());
    if (FieldWidgets().profileNote != nullptr)
        entry.SetNote(FieldWidgets().profileNote->GetText());
    if (ProfileWidgets().accountPasswordField != nullptr)
        entry.SetAccountPassword(ProfileWidgets().accountPasswordField->GetText());
    entry.SetColor(colors != nullptr ? colors->GetEntryId(0) : kColorWithoutSelector);

    GameClass& game = gState->GetGame();
    // The list hands out a read-only entry, so a copy is changed and passed to ChangePlayerEntry,
    // which carries the change into the game. The name and avatar come from the lobby entry, not
    // from the fields, whose raw text may have been refused.
    if (const PlayerClass* you = game.GetPlayerList().GetEntry(game.GetYourPlayerIndex())) {
        PlayerClass changed = *you;
        changed.SetName(entry.GetName());
        changed.SetAvatarName(entry.GetAvatar());
        changed.SetColor(entry.GetColor());
        ChangePlayerEntry(game, {.entry = &changed, .senderId = changed.GetId(), .actingSeat = true});
    } else {
        // Out of the game's list (a join may have emptied it) there is no entry of the game to
        // change; the panels are refreshed all the same.
        RefreshPlayerEntryPanels();
    }
    // Saved after the entry has its new values. The view then changes to the game table, so
    // applying the profile also leaves the preferences.
    SavePreferences();
    SetMainWindowView(kGameTableView);
    SetNeedsRedraw();
}

void SelectPlayerColorEntry(int number)
{
    // Goes from number to name to list position, because the positions need not match the numbers:
    // the list is filled from number 1 on. Number 1 becomes "Black" and then the place where
    // "Black" stands.
    if (PullDownSelectorClass* colors = ProfileWidgets().colorSelector)
        colors->SelectEntry(colors->FindEntryIndexByName(GetPlayerColorName(number)));
}

void BuildPlayerProfilePage(ViewportClass* page)
{
    DialogFieldWidgets& fields = FieldWidgets();
    PlayerProfilePageWidgets& widgets = ProfileWidgets();
    const int t = page->GetHeight();
    const int width = page->GetWidth();
    constexpr int x = 30;

    AddLabel(page, 5, t - 28, "Player Profile Preferences", 3);
    AddLabel(page, x, t - 88, "Player Name:", 2);
    // Enter in this field applies the whole profile, not just the name; the e-mail, note, password
    // and avatar name fields share that callback.
    fields.profileName =
        AddTextInput(page, x + 80, t - 90, GetEditionTraits().playerNameFieldWidth, "Set Your Name, Dude",
                     SetPlayerName, "Enter your name in this text input field.");
    // Where the reminder goes: right of the name field, or right of the password field in an
    // edition that has one.
    int reminderX = fields.profileName->GetRight() + 10;
    if (GetEditionTraits().hasProfilePassword) {
        LabelClass* label = AddLabel(page, reminderX, t - 88, "Account Password:", 2);
        // The password is drawn as stars and kept out of copies and logs.
        widgets.accountPasswordField =
            AddTextInput(page, label->GetX() + kPasswordCaptionEnd, t - 90, 120, "", SetPlayerName);
        widgets.accountPasswordField->SetIsTextSecret(true);
        reminderX = widgets.accountPasswordField->GetRight() + 10;
    }
    widgets.nameReminder = AddLabel(page, reminderX, t - 88, kNameReminder, 2);
    widgets.nameReminder->SetColorFromPalette(3);
    // Hidden until RefreshPlayerProfilePage finds the name still unset.
    widgets.nameReminder->SetIsVisible(false);

    AddLabel(page, x, t - 124, "Email:", 2);
    fields.profileEmail = AddTextInput(page, x + 40, t - 126, 250, "", SetPlayerName,
                                       "Enter your email address in this text input field.");

    if (GetEditionTraits().hasProfileInfoHeading)
        AddLabel(page, x, t - 194, "Other player info:", 3);
    AddLabel(page, x, t - 230, GetEditionTraits().profileNoteCaption, 2);
    // Starts at 100 and ends 10 before the page's right edge: a page 800 wide gives a field of
    // 690.
    fields.profileNote =
        AddTextInput(page, x + 70, t - 232, width - 10 - (x + 70), "", SetPlayerName,
                     "You can enter an option note about yourself that is viewable by others on the server. You can "
                     "include a comment about yourself, what games you like to play, your instant message info, or "
                     "anything else about yourself that you want displayed.");
    fields.profileNote->SetMaxTextLength(kLongestNote);
    fields.profileNote->SetResizeMode(6);

    AddLabel(page, x, t - 266, "Your color:", 2);
    widgets.colorSelector = AddPullDown(page, x + 70, t - 268, 60, SelectTypedColorFunction);
    // Starts at 1, so "No Color" cannot be picked. The id is the colour number itself, which
    // SetPlayerName stores without converting it.
    for (int number = 1; number < kNumPlayerColors; ++number) {
        MenuEntryClass entry;
        entry.label = kPlayerColorNames[number];
        entry.id = number;
        widgets.colorSelector->AddOrReplaceEntry(entry);
    }

    // Where avatar names are typed, one long caption covers the row and the buttons are fitted
    // around its words; elsewhere the browse button simply starts at the margin.
    const bool typesName = GetEditionTraits().typesAvatarName;
    int browseX = x;
    int browseWidth = -1;
    int loadX = x + 140;
    if (typesName) {
        AddLabel(page, x, t - 316, kLegacyAvatarCaption, 2);
        browseX = x + kAvatarGapStart;
        browseWidth = kAvatarGapWidth;
        loadX = x + kAvatarCaptionEnd;
    }
    ButtonClass* browse = AddButton(page, browseX, t - 318, browseWidth, GetEditionTraits().browseAvatarCaption,
                                    BrowseAvatarsFunction, BrowseAvatarsFunction,
                                    "Left-click this button to browse your Tavvikard's images/avatars/ folder for a "
                                    "player avatar. An avatar is a small image file that represents you while "
                                    "playing games.");
    ButtonClass* load = AddButton(page, typesName ? loadX : browse->GetX() + loadX - x, t - 318, -1,
                                  "Load Avatar:", SetPlayerName, SetPlayerName);
    // The load button and the name field exist in every edition and are just hidden where names
    // are not typed. The field must exist: TakeTypedAvatar reads the avatar from it, and a
    // finished download writes its file name there.
    load->SetIsVisible(typesName);
    fields.profileAvatarFile = AddTextInput(page, load->GetRight() + 5, t - 318, 250, "1", SetPlayerName);
    fields.profileAvatarFile->SetMaxTextLength(kLongestAvatarName);
    fields.profileAvatarFile->SetIsVisible(typesName);

    ButtonClass* fromUrl = AddButton(page, x, t - 343, -1, GetEditionTraits().loadAvatarUrlCaption,
                                     LoadAvatarFromUrlFunction, LoadAvatarFromUrlFunction);
    const int urlX = fromUrl->GetRight() + 5;
    fields.profileAvatarUrl = AddTextInput(page, urlX, t - 343, width - 170 - FontClass().GetTextWidth(1, ".txt"), "",
                                           LoadAvatarFromUrlOnEnter);
    fields.profileAvatarUrl->SetMaxTextLength(kLongestAddress);
    fields.profileAvatarUrl->SetResizeMode(6);
    AddLabel(page, urlX, t - 343 - PanelLineHeight() - 8, "(Avatars should be 100x100 .jpg files.)", 2);

    AddButton(page, x, t - 433, 65, "Save Profile", SetPlayerName, SetPlayerName,
              "Left-click this button to save your player profile information that you have entered.");
    // Comes last, once the fields of the page exist.
    LinkPlayerProfileTabOrder();
}

// The opposite direction of SetPlayerName: stored values go into the fields, replacing whatever
// was typed but not applied.
void RefreshPlayerProfilePage()
{
    const ClientClass& entry = gState->GetLocalClient();
    SetFieldText(FieldWidgets().profileName, entry.GetName());
    // Compares with the replacement name that TakeTypedName gives for a refused one, so the
    // reminder also shows after a name of the wrong length.
    if (LabelClass* reminder = ProfileWidgets().nameReminder)
        reminder->SetIsVisible(std::string(entry.GetName()) == kUnsetPlayerName);
    SetFieldText(FieldWidgets().profileAvatarFile, WithoutJpgEnding(entry.GetAvatar()));
    SetFieldText(FieldWidgets().profileEmail, entry.GetEmail());
    SetFieldText(FieldWidgets().profileNote, entry.GetNote());
    SetFieldText(ProfileWidgets().accountPasswordField, entry.GetAccountPassword());
    SelectPlayerColorEntry(entry.GetColor());
}

void LoadAvatarFromUrlFunction()
{
    TextInputClass* field = FieldWidgets().profileAvatarUrl;
    if (field == nullptr)
        return;
    std::string address = field->GetText();
    // Line ends and tabs can cling to a pasted address and would make the ending test below fail.
    // Spaces are not removed.
    while (!address.empty() && (address.back() == '\r' || address.back() == '\n' || address.back() == '\t'))
        address.pop_back();
    field->SetText(address);
    // The ending must be the very last characters, so an address with a query after the file name,
    // such as "fox.png?size=2", is refused.
    if (!HasPictureEnding(address)) {
        ShowOkMessage("The URL you entered for your avatar image does not end in a valid image file suffix.");
        return;
    }
    // Everything after the last slash: "pics/fox.png" gives "fox.png". Without a slash rfind
    // returns npos, and npos + 1 wraps to 0, which takes the whole text.
    const std::string fileName = address.substr(address.rfind('/') + 1);
    // The file name becomes part of a local path, so it has to be a bare name for the file to land
    // in the avatar folder.
    if (!IsWebAddress(address.c_str()) || !IsBareFileName(fileName)) {
        ShowOkMessage("The URL you entered for your avatar image is not valid.");
        return;
    }
    const std::string destination = kAvatarFolder + fileName;
    // Only queues the download. Success or failure arrives later through one of the two callbacks,
    // so nothing on the page changes yet.
    DownloadUrlToFile(address.c_str(), AvatarStagingPath(destination).c_str(), AvatarDownloadedFunction,
                      AvatarDownloadFailedFunction, 0);
    SetNeedsRedraw();
}

std::string AvatarStagingPath(const std::string& destination)
{
    return destination + ".download";
}

void AvatarDownloadedFunction(int)
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    if (queue == nullptr)
        return;
    // The callback is told no path, so it takes the staging path from the queue's current entry
    // and works back to the destination.
    std::string destination = queue->GetCurrentEntry().GetPath();
    // An empty destination yields just the staging ending, so building and removing it rest on the
    // same definition.
    const std::string staging = AvatarStagingPath("");
    // A path without the staging ending is no avatar in waiting and is left alone.
    if (!destination.ends_with(staging))
        return;
    const std::string stagingPath = destination;
    // "fox.png.download" has 16 characters, the ending 9, which leaves the 7 of "fox.png".
    destination.resize(destination.size() - staging.size());
    // If the move fails the function stops here: the field keeps its text and no new avatar is
    // applied.
    if (!MoveFileToPath(stagingPath.c_str(), destination.c_str()))
        return;
    std::string fileName;
    GetFileNameFromPath(destination, fileName);
    // Has to be done before the flag is set, because SetPlayerName takes the avatar from this
    // field when the flag makes it run.
    SetFieldText(FieldWidgets().profileAvatarFile, fileName);
    RefreshZoneOwnerAvatar();
    gState->SetIsPlayerNameApplyPending(true);
}

// The staging file is not moved, so the old avatar and the field stay as they were. Without a
// queue the message simply carries no address.
void AvatarDownloadFailedFunction(int)
{
    const DownloadFileRecordClass* queue = gState->GetDownloadQueue();
    const std::string address = queue != nullptr ? queue->GetCurrentEntry().GetURL() : "";
    ShowOkMessage(("Unable to download an avatar image from " + address +
                   ". Confirm that the URL is valid and that it points to a valid image file.")
                      .c_str());
}
