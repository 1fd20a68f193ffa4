// Which of the two programs this code is built into.
#pragma once

// True in tavvikard-2011, false in tavvikard; set by the build for each library set.
inline constexpr bool kEarlierBuild = TAVVIKARD_EARLIER_BUILD != 0;

// The program's first network message identifier; the two editions never talk to each other.
inline constexpr int kFirstProgramMessageId = kEarlierBuild ? 133 : 130;
