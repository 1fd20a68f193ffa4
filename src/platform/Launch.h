// Starting other programs: documents and web addresses with the desktop's default program,
// programs of the working folder, and the program itself again. Never through a shell.
#pragma once

#include <string>
#include <vector>

// Every program started here runs detached: in a session of its own, with default signal
// handling and none of our descriptors beyond standard input, output and error. Ended ones are
// reaped by PlatformReapLaunchedPrograms, which each launch also runs.

// Opens a web address (one beginning "http://" and at least 11 characters long, "https://" or
// "ftp://", without blanks or control characters) or an existing local file or folder (relative
// to the working folder, looked up as the file system layer does) with xdg-open. Anything else
// is refused. Returns true when xdg-open was started, false when refused or when it could not be
// started.
bool OpenFileOrUrl(const char* path);

// "mailto:" and the address percent-encoded (all but letters, digits, "-", ".", "_", "~" and the
// at sign), for an address with exactly one at sign, text on both sides of it and no blanks or
// control characters; "" for any other text.
std::string MakeMailToLink(const char* address);

// Opens a new mail to address with the desktop's mail program (xdg-open and MakeMailToLink's
// link). Returns false, starting nothing, for an address MakeMailToLink refuses or when xdg-open
// could not be started.
bool OpenMailToAddress(const char* address);

// Starts a program file that lies inside the working folder (path relative to it, or absolute),
// with no arguments. Refuses a path that leads outside the folder, also through links, and
// anything that is not an executable file. Returns true when the program was started.
bool PlatformStartProgramInWorkFolder(const char* path);

// Starts the program's own executable again, with no arguments, in the same working folder, and
// keeps its process id. Returns true when it was started.
bool PlatformRelaunchProgram();

// True while the process that PlatformRelaunchProgram last started is running; a process that
// has ended is reaped here and counts as gone from then on.
bool PlatformIsRelaunchedProgramAlive();

// Reaps every started program that has ended (the relaunched one is left to
// PlatformIsRelaunchedProgramAlive). Returns how many started programs are still running.
// The main loop calls it once a pass.
int PlatformReapLaunchedPrograms();

// For tests: while a hook is set, every launch above hands its argument vector to the hook in
// place of starting a process, and counts as started. Null removes the hook.
using PlatformLaunchHook = void (*)(const std::vector<std::string>& arguments);
void PlatformSetLaunchHook(PlatformLaunchHook hook);
