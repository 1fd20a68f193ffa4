// The legacy program's plug-ins: JPEG images only, its definition's named card backs, no
// interface images nor table keys, a quieter missing-image pass that names each download and runs
// one at a time, and updates that leave an uninstall list alone, name a badly dated list and are
// announced and ended in its own words.
#pragma once

void InstallLegacyPlugins();
