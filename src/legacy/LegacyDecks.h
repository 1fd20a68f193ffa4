// The legacy program's deck files: written in the long form.
#pragma once

void InstallLegacyDecks();
