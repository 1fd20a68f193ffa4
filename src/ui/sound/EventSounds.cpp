// The event sounds and playing a sound file by path.
#include "ui/sound/EventSounds.h"

#include "core/Files.h"
#include "core/State.h"
#include "platform/FileSystem.h"
#include "ui/sound/ChatSounds.h"
#include "ui/sound/Sound.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>

namespace {

// Turns an event number or a chat sound entry into a file path and plays that file through the
// shared mixer. Requests pass from PlaySoundIndexed to FindSoundFilePath, which looks in the
// plug-in's sounds folder before the program's, and end in PlaySoundFile, which checks the path
// again before playing it. The settings, the mixer, the opened flag and the last played path all
// live in gState. That last path is how a new sound finds and stops the one before it.
constexpr int kEventSoundKind = 1;
constexpr int kChatSoundKind = 2;
constexpr int kSoundFrequency = 22050;

// Indexed directly by event number, so the order must match enum EventSound: entry 6 is
// kPhaseSound's "phase.wav". The longest names have 19 characters, which with the terminator fill
// the 20 that EventSoundFileName asks of its buffer.
const char* const kEventSoundNames[] = {
    "welcome.wav",         "gamechat.wav",       "serverchat.wav",
    "alert.wav",           "error.wav",          "turn.wav",
    "phase.wav",           "revealingzone.wav",  "concealingzone.wav",
    "shuffle.wav",         "draw.wav",           "spawncard.wav",
    "rolldie.wav",         "flipcoin.wav",       "playerstatplus.wav",
    "playerstatminus.wav", "globalstatplus.wav", "globalstatminus.wav",
    "cardrotate.wav",      "cardflip.wav",       "cardpeek.wav",
    "cardedit.wav",        "cardclear.wav",
};
constexpr int kNumEventSounds = static_cast<int>(sizeof(kEventSoundNames) / sizeof(kEventSoundNames[0]));

// plugins/<plug-in>/sounds, or "" when no plug-in is loaded.
std::string PluginSoundsFolder()
{
    const std::string plugin = gState->GetPluginNameText();
    return plugin.empty() ? std::string() : "plugins/" + plugin + "/sounds";
}

// Opens the mixer on the first sound when start-up did not (sound was switched on later) and
// starts its playback, or nothing would ever be heard.
void OpenSoundOnFirstUse()
{
    ProgramState& program = gState->GetProgramState();
    if (program.isSoundOpened)
        return;
    // Set before init is tried, so a device that fails to open is not tried again at each sound.
    program.isSoundOpened = true;
    if (gState->GetSound()->init(kSoundFrequency, true))
        SDL_PauseAudio(0);
}

bool IsSoundSwitchedOn()
{
    return gState->GetSoundSettings().isSoundEnabled && gState->GetSound() != nullptr;
}

// True when path starts with folder + "/" and the rest stays inside folder.
bool IsBelowFolder(const std::string& path, const std::string& folder)
{
    // For folder "sounds", "sounds/a.wav" passes this test, while "sounds/" has nothing after the
    // slash and "soundsx/a.wav" has no slash at position 6. An empty folder, meaning no plug-in,
    // matches nothing.
    if (folder.empty() || path.size() <= folder.size() + 1 || path.compare(0, folder.size(), folder) != 0 ||
        path[folder.size()] != '/')
        return false;
    return PlatformIsSafeRelativePath(folder, path.substr(folder.size() + 1));
}

}  // namespace

void PlaySound(int kind, int number)
{
    // With index -1 the phase sound takes the plain "phase.wav" route, and kind 2 plays nothing.
    PlaySoundIndexed(kind, number, -1);
}

void PlaySoundIndexed(int kind, int number, int index)
{
    if (!IsSoundSwitchedOn())
        return;
    OpenSoundOnFirstUse();

    // Phase indexes count from 0 but the files from 1, so index 2 looks for "phase3.wav". The
    // program's numbered file is preferred to the plug-in's general "phase.wav"; the program's own
    // "phase.wav" comes last, through FindSoundFilePath.
    if (kind == kEventSoundKind && number == kPhaseSound && index >= 0) {
        const std::string phase = "phase" + std::to_string(index + 1) + ".wav";
        const std::string pluginFolder = PluginSoundsFolder();
        std::string candidates[3];
        int count = 0;
        if (!pluginFolder.empty())
            candidates[count++] = pluginFolder + "/" + phase;
        candidates[count++] = "sounds/" + phase;
        if (!pluginFolder.empty())
            candidates[count++] = pluginFolder + "/phase.wav";
        for (int i = 0; i < count; ++i) {
            if (FileExistsAtPath(candidates[i])) {
                PlaySoundFileString(candidates[i]);
                return;
            }
        }
        FindSoundFilePath(kEventSoundKind, "phase.wav");
        return;
    }
    if (kind == kEventSoundKind) {
        char name[32] = {};
        // True means the number is no event, so the "error.mp3" name is not looked up.
        if (!EventSoundFileName(number, name))
            FindSoundFilePath(kEventSoundKind, name);
        return;
    }
    if (kind == kChatSoundKind && index >= 0)
        FindSoundFilePath(kChatSoundKind, GetChatSoundFileName(index));
}

bool EventSoundFileName(int number, char* buffer)
{
    const bool notEvent = number < 0 || number >= kNumEventSounds;
    strcpy(buffer, notEvent ? "error.mp3" : kEventSoundNames[number]);
    return notEvent;
}

void FindSoundFilePath(int kind, const char* name)
{
    // GetChatSoundFileName gives "" for an index outside its list; without this test the path
    // looked up would be the sounds folder itself.
    if (gState->GetSound() == nullptr || name == nullptr || name[0] == '\0')
        return;
    if (kind != kEventSoundKind && kind != kChatSoundKind)
        return;
    const std::string pluginFolder = PluginSoundsFolder();
    const std::string pluginFile = pluginFolder.empty() ? std::string() : pluginFolder + "/" + name;
    const std::string programFile = std::string("sounds/") + name;
    // Only a missing chat sound has a substitute. It comes back here as kind 1, which has none, so
    // the calls end there even when "gamechat.wav" is missing too.
    if (!pluginFile.empty() && FileExistsAtPath(pluginFile))
        PlaySoundFileString(pluginFile);
    else if (FileExistsAtPath(programFile))
        PlaySoundFileString(programFile);
    else if (kind == kChatSoundKind)
        PlayEventSoundIfOn(kGameChatSound);
}

bool IsEventSoundOn(int number)
{
    // The range is tested first because number indexes the settings array.
    return number >= 0 && number < kNumEventSounds &&
           gState->GetSoundSettings().eventSounds[number];
}

void PlayEventSoundIfOn(int number)
{
    if (IsEventSoundOn(number))
        PlaySound(kEventSoundKind, number);
}

void PlayEventSoundIfChanged(int number, int changed)
{
    if (changed > 0)
        PlayEventSoundIfOn(number);
}

bool IsPlayableSoundPath(const char* path)
{
    if (path == nullptr)
        return false;
    const std::string text = path;
    return IsBelowFolder(text, "sounds") || IsBelowFolder(text, PluginSoundsFolder());
}

void PlaySoundFile(const char* path)
{
    if (!IsSoundSwitchedOn() || path == nullptr || !IsPlayableSoundPath(path) || !FileExists(path))
        return;
    OpenSoundOnFirstUse();
    Sound* sound = gState->GetSound();
    const std::string last = gState->GetLastPlayedSound();
    // LoadSample serves as a lookup by path here: it returns the entry still held, and FreeSample
    // stops and deletes it. Playing the same path twice therefore decodes the file again and
    // starts it from the beginning.
    if (!last.empty())
        sound->FreeSample(sound->LoadSample(last.c_str()));
    sound->LoadAndPlay(path, false);
    gState->SetLastPlayedSound(path);
}

void PlaySoundFileString(const std::string& path)
{
    PlaySoundFile(path.c_str());
}
