// Only the earlier program has these parts: their tests run in its edition, fixed before any test
// as that program's main fixes it, with its game views, widgets, plug-ins, settings, screens and table.
#include "core/Edition.h"
#include "legacy/EarlierGame.h"
#include "legacy/EarlierPlugins.h"
#include "legacy/EarlierPreferences.h"
#include "legacy/EarlierScreens.h"
#include "legacy/EarlierTable.h"
#include "legacy/EarlierWidgets.h"

namespace {

[[maybe_unused]] const bool kEarlierEdition =
    (SetEdition(Edition::kEarlier), InstallEarlierGame(), InstallEarlierWidgets(), InstallEarlierPlugins(),
     InstallEarlierPreferences(), InstallEarlierScreens(), InstallEarlierTable(), true);

}  // namespace
