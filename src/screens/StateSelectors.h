// The state object's recent lists and their pull-down selectors; each does nothing when its
// selector does not exist.
#pragma once

class StateClass;

// Fill: clear the selector, then add each entry (FindOrAddEntry).
void FillRecentPluginNamesSelector(StateClass& state);  // skips empty names
void FillRecentTableBackgroundsSelector(StateClass& state);
void FillRecentZoneBackgroundsSelector(StateClass& state);
void FillRecentIPSelector(StateClass& state);           // skips texts IsServerAddressText refuses
void FillRecentServerIPSelector(StateClass& state);     // likewise
void FillRecentSkinsSelector(StateClass& state);        // skips empty names
void FillRecentUpdateListsSelector(StateClass& state);  // skips empty addresses
// Read back: the list's count to 0, then every label of the selector in order.
void ReadRecentPluginNamesFromSelector(StateClass& state);
void ReadRecentTableBackgroundsFromSelector(StateClass& state);
void ReadRecentZoneBackgroundsFromSelector(StateClass& state);
void ReadRecentServerIPsFromSelector(StateClass& state);
void ReadRecentSkinsFromSelector(StateClass& state);
void ReadRecentUpdateListsFromSelector(StateClass& state);
