// What the controls of the Game Hosting and Join-by-IP windows do: the "Your IP" refresh, the
// proxy switches, the join password, the two Cancel buttons, the advertise and spectators
// switches and the recent IP selector.
#pragma once

// The proxy-need test note of the hosting window for a stored result (0 not tested, 1 can host
// normal games, 2 needs the proxy server).
const char* ProxyTestNoteText(int result);

// "Refresh": queues the download of the address-echo page into secure/YourLastIP.txt; its
// callbacks run on the main thread (the main loop completes downloads).
void GetWanAddressFunction();
// The download arrived: the file's first word is the WAN address and shows in the "Your IP"
// field; "unknown" when the file cannot be read.
void WanAddressDownloadedFunction(int downloadId);
// The download failed: the field shows "unknown".
void WanAddressFailedFunction(int downloadId);

// "Use proxy server?": refuses a change that contradicts the proxy-need test's result unless the
// override is on (a message box says why), asks to run the test when there is no result, and
// turns advertising on with the proxy. The legacy program has no test: the switch just flips.
void UseProxyToggleFunction();
// "Override Proxy Test Suggestion?": flips PROXYOVERRIDE (saved with the next save); a warning
// when it comes on.
void ProxyOverrideToggleFunction();
// "Learn about Proxy Server...": the proxy tutorial page in the desktop's browser.
void OpenProxyTutorialFunction();
// Each change of the join window's password field: the field's text becomes the join password.
void StoreJoinPasswordFunction();

// "Cancel" of the join window and of the hosting window: closes it and hides the other one.
void CancelJoinByIpFunction();
void CancelHostGameFunction();
// "Advertise your game on the server?": flips the game's advertise flag; off also turns the proxy
// switch off (a proxy game is always advertised). Not saved.
void ToggleAdvertiseGameFunction();
// "Allow spectators?": flips ISALLOWINGSPECTATORS. Not saved.
void ToggleAllowSpectatorsFunction();
// The recent IP selector: its first entry (at most 251 characters) goes into the host IP field.
void RecentIpPullDownFunction();
// The legacy program's "Connect to Recent IP": the recent IP into the host IP field, then join.
void ConnectToRecentIpFunction();
