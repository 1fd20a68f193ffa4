// The log commands that move files: between the players of a game, from the web, inside the
// working folder, and the ones that open the plug-in's rule book or files.
#pragma once

#include <ctime>
#include <string>

// "/enablefiletransfer" and "/disablefiletransfer": the outgoing transfer switch, saved.
void SetOutgoingFileTransfer(bool on);

// "/send N PATH" and "/senddeck N [NAME]".
void LogCommandSend(const char* command, bool deck);
// "/get N PATH" and "/getdeck N NAME": ask the player in seat N for a file.
void LogCommandGet(const char* command, bool deck);
void LogCommandGetFile(const char* command);
void LogCommandGetDeck(const char* command);
// "/getscreen [N]": ask a player for a screenshot of his window.
void LogCommandGetScreen(const char* command);

// "/download URL [DESTINATION]" and its short form "/dl URL".
void LogCommandDownload(const char* command);
void LogCommandDl(const char* command);
// The download's callbacks: one log line from the queue's current entry.
void DownloadSuccessFunction(int id);
void DownloadFailureFunction(int id);

// A path typed for a command that changes or reads the working folder: relative and inside it.
bool IsLocalPathAllowed(const std::string& path);

// "/checksum PATH", "/mkdir PATH", "/delete PATH", "/updateallimages" and "/outputlanguage".
void LogCommandChecksum(const char* command);
void LogCommandMkdir(const char* command);
void LogCommandDelete(const char* command);
void LogCommandUpdateAllImages(const char* command);
void LogCommandOutputLanguage(const char* command);

// The legacy program's "/update URL": installs or updates the plug-in from the update list at
// URL, as the plug-in page's "Update from URL" does.
void LogCommandUpdate(const char* command);

// "/rule" and "/file NAME": log the look, tell the other players, open the target.
void LogCommandRule();
void LogCommandFile(const char* command);

// "/loadplaymat IMAGEFILE" from images/backgrounds/.
void LogCommandLoadPlaymat(const char* command);

// "/serveruserlog [SECONDS]": the lobby server's user log every SECONDS (600 when not given);
// 0 or less stops it.
void LogCommandServerUserLog(const char* command);

// The game window's "Speech:" switch: text to speech is not offered on this platform, so the
// setting always stays disabled.
void ToggleTextToSpeech();

// "/log [NAME]": saves the game log to plugins/<plug-in>/logs/NAME, ".txt" added unless NAME
// ends in it; without NAME the local date and time name the file (YY-MM-DD,HH.MM.SS). A NAME
// that would leave the logs folder writes the command's syntax instead.
void LogCommandSaveChatLog(const char* command);

// The file name "/log" gives a log saved at the local time when.
std::string ChatLogNameForTime(const std::tm& when);
