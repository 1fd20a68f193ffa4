// The plug-in version check against the version address of the plug-in's version file.
#pragma once

// At most once a calendar day and only when the plug-in names a web address for its version and
// UPDATEPLUGINVERSION is on, fetches the version file and offers an update when it is newer. The
// version file is not read yet, so no plug-in names an address and nothing is fetched.
void CheckPluginVersion();
