// Which of the two programs is running: tavvikard or the legacy tavvikard-2011. Both are built
// from the same libraries; each program's main fixes the edition before anything else runs.
#pragma once

enum class Edition { kLater, kLegacy };

// Fixes the edition, and with it the table of the edition's values (core/EditionTraits.h), for the
// rest of the run. Each program's main calls it first; the tests of the legacy program call it at
// their start. Until then the edition is tavvikard's.
void SetEdition(Edition edition);

// True in tavvikard-2011, false in tavvikard.
bool IsLegacyBuild();

// A help text or tooltip as given, or none in the legacy program, which shows none.
const char* HelpText(const char* text);

// The program's first network message identifier (130, or 133 in tavvikard-2011); the two
// programs never talk to each other.
int FirstProgramMessageId();

// The other program's first identifier (133 in tavvikard, 130 in tavvikard-2011) and its name
// ("tavvikard-2011" in tavvikard, "tavvikard" in tavvikard-2011): a peer whose messages carry the
// other numbering is that program.
int OtherProgramFirstMessageId();
const char* OtherProgramName();
