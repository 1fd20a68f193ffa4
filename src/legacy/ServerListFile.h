// The legacy program's server list: up to 100 servers read from serverlist.txt, and its writer.
#pragma once

class ServerListRecordClass;

inline constexpr int kLegacyMaxServers = 100;

// Lets the list hold kLegacyMaxServers servers; a later one is dropped when it is read.
void AllowLegacyServerList(ServerListRecordClass& servers);

// Writes serverlist.txt in the working folder: one line per server, its labels and values
// tab-separated (NAME, WANIP, LANIP, PORT, ONLINESINCE, INFO). On failure the server log gets
// "There was an error making a local serverlist.txt file.". True when written.
bool SaveServerListFile(ServerListRecordClass& servers);
