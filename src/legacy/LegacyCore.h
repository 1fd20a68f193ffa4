// The legacy program's state and message log: a reset fills the canned messages, and sent and
// received messages are never printed. Installed before the state is made, whose reset reads it.
#pragma once

void InstallLegacyCore();
