// Chat sounds (a sound played for a chat line that matches one of its aliases) and the SoundShare
// panel's rows, which show the recent sounds sent and received.
#pragma once

#include <string>

// Empties the chat sound list and reads the plug-in's and the program's definition files.
void LoadChatSounds();
// Appends the entries of one chatconfig.txt to the chat sound list; a malformed line ends the
// reading, a missing file adds nothing.
void ReadChatSoundFile(const std::string& path, bool fromPlugin);
// True when text starts and ends with a double quote and holds no other.
bool IsQuotedText(const std::string& text);
// The first chat sound entry with an alias matching text; -1 when none.
int FindChatSoundForText(const std::string& text);
// Plays the chat sound of a chat line "Name: text": the sound of the alias matching text, else the
// game chat sound.
void PlayChatSoundForText(const char* line);
// Shows recent sound path of the sent list (of the received one when incoming) on row of the
// SoundShare panel: its send button's name (RecentSoundButtonName), both buttons enabled; disabled
// for "". A row the panel does not have is left alone.
void ShowRecentSound(bool incoming, int row, const std::string& path);
// Places the SoundShare panel's widgets after a change of the window's size.
void LayoutSoundSharePanel();
// The sound file name of chat sound entry index, as the sounds folders are searched for it; ""
// for an index the list does not hold.
const char* GetChatSoundFileName(int index);
// The name a send button shows for a recent sound: the part after the last "/", less ".wav".
std::string RecentSoundButtonName(const std::string& path);
