// Date and time texts: the version text (the build date), the time of day and elapsed times.
#pragma once

#include <string>

// Writes the program's version text, its build date as MM-DD-YY (the legacy program's release
// date there), into buffer (at least 9 bytes).
void GetBuildDateText(char* buffer);
// The build date as MM-DD-YY for a compiler date text "Mmm dd yyyy" ("" when it is not one).
std::string FormatBuildDate(const char* compilerDate);

// The local time as the hour, ":" and the minute, without leading zeros (9:5 at five past nine).
std::string FormatTimestamp();

// The local time of day in whole seconds: hours x 3600 + minutes x 60 + seconds.
int SecondsSinceMidnight();

// Writes seconds as hours:minutes:seconds, the hours without a leading zero and minutes and seconds
// with two digits each (9:05:07), into buffer (at least 16 bytes).
void FormatElapsedTime(int seconds, char* buffer);
