// The player profile file: reading it into the local lobby entry and writing it back.
#include "prefs/PlayerProfile.h"

#include "core/DateText.h"
#include "core/Edition.h"
#include "core/Files.h"
#include "core/NumberText.h"
#include "core/SettingsFile.h"
#include "core/State.h"
#include "core/TextHelpers.h"
#include "server/Client.h"
#include "server/OperatorFiles.h"

#include <sstream>
#include <string>

namespace {

// Limits in characters: a longer name is cut, while a longer avatar is refused as a whole.
constexpr int kLongestName = 31;
constexpr int kLongestAvatar = 127;
constexpr int kDefaultColor = 4;

// The name as the file gives it: "YourName" for none, then without the blanks and high bytes at
// either end.
std::string ProfileName(bool found, std::string name)
{
    // The cleared name falls into the empty case below and so becomes "YourName".
    if (name.find('<') != std::string::npos)
        name.clear();
    name = name.substr(0, kLongestName);
    if (!found || name.empty() || name == "empty")
        name = "YourName";
    TrimBlanksAndHighBytes(name);
    return name;
}

// The avatar names a picture of images/avatars/: one that would lie elsewhere reads as "unknown".
std::string ProfileAvatar(bool found, std::string avatar)
{
    // The tests run in this order, so the folder check, which may log a line, is reached only by a
    // name that is present and short enough. An empty avatar skips that check and stays empty.
    if (!found || avatar == "empty" || static_cast<int>(avatar.size()) > kLongestAvatar ||
        (!avatar.empty() && !IsSettingNameInFolder(kPlayerProfilePath, "images/avatars", avatar)))
        return "unknown";
    // The entry holds the name without this extension: "cat.JPG" becomes "cat". Other extensions
    // stay.
    if (EndsWithNoCase(avatar, ".jpg"))
        avatar.resize(avatar.size() - 4);
    return avatar;
}

}  // namespace

void ReadPlayerProfile()
{
    // Checked before anything is read, so a missing or refused file leaves the lobby entry
    // untouched instead of filling it with fallbacks.
    if (!IsConfinedFileReadable(kPlayerProfilePath, kTextFileCap))
        return;
    const char* path = kPlayerProfilePath;
    const SettingsFileHold held(path);
    std::string name, avatar, password, email, notes;
    const bool hasName = ReadPreferenceString(path, "PLAYERPROFILENAME", name);
    const bool hasAvatar = ReadPreferenceString(path, "PLAYERPROFILEAVATAR", avatar);
    ReadPreferenceString(path, "PLAYERPROFILEPASSWORD", password);
    // Starting at 0, outside 1 to 9, makes a missing colour end up as the default, just as a
    // stored 12 does.
    int color = 0;
    ReadPreferenceInt(path, "PLAYERPROFILECOLOR", color);
    ReadPreferenceString(path, "PLAYERPROFILEEMAIL", email);
    ReadPreferenceString(path, "PLAYERPROFILENOTES", notes);

    // The entry is changed only from here on, when all keys have been read. Missing e-mail, notes
    // and password arrive as empty texts and replace what the entry held.
    ClientClass& entry = gState->GetLocalClient();
    entry.SetName(ProfileName(hasName, name));
    entry.SetAvatarName(ProfileAvatar(hasAvatar, avatar));
    entry.SetEmail(IsEmailAddressText(email.c_str()) ? email : std::string());
    entry.SetNote(notes);
    entry.SetAccountPassword(password);
    char version[16];
    GetBuildDateText(version);
    entry.SetVersion(version);
    entry.SetColor(color >= 1 && color <= 9 ? color : kDefaultColor);
}

void WritePlayerProfile()
{
    ClientClass& entry = gState->GetLocalClient();
    std::string name = entry.GetName();
    TrimLeadingWhitespace(name);
    TrimTrailingWhitespace(name);
    // The trimmed name goes back into the entry, so memory and file hold the same text.
    entry.SetName(name);
    std::ostringstream out;
    WritePreferenceString(out, "PLAYERPROFILENAME", entry.GetName());
    WritePreferenceString(out, "PLAYERPROFILEAVATAR", entry.GetAvatar());
    // The profile lives below secure/, which is written owner-only.
    const bool keepsPassword = entry.GetAccountPassword()[0] != '\0';
    // The key is left out when there is no password; the reader then gets an empty one, which
    // means the same.
    if (keepsPassword)
        WritePreferenceString(out, "PLAYERPROFILEPASSWORD", entry.GetAccountPassword());
    WritePreferenceInt(out, "PLAYERPROFILECOLOR", entry.GetColor());
    WritePreferenceString(out, "PLAYERPROFILEEMAIL", entry.GetEmail());
    WritePreferenceString(out, "PLAYERPROFILENOTES", entry.GetNote());
    const std::string text = out.str();
    // The order of the test matters: the folder note is made only after a successful write, and
    // only for a profile that contains a password.
    if (WriteBufferToFileQuietly(kPlayerProfilePath, static_cast<int64_t>(text.size()), text.data()) && keepsPassword)
        NoteOpenPrivateFolderOnce();
}

const char* GetProfileEmailAddress()
{
    // Answers from the lobby entry in memory; the file is not read.
    return gState->GetLocalClient().GetEmail();
}
