// The legacy program's game views: a zone seen through two switches (shown to its owner, shown
// to the others) with a log line for each switch flipped, a table card put on a taken spot moved
// one step right, and the trace when you see a shuffled item.
#pragma once

void InstallLegacyGame();
