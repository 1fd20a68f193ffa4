// The earlier program's lobby screens.
#pragma once

class IPBanRecordClass;
class ViewportClass;

// Its Connect to Server menu shows every way to connect at once, one row under the other.
void BuildEarlierConnectMenu(ViewportClass* menu);
// "/reloadbanlist": an empty list is left as it is; otherwise its expired bans are lifted (and the
// list sent when any was), and it is saved and logged.
void TakeReloadedBanList(IPBanRecordClass& bans);
