// Files between players: requests (kind 50) and the files that answer them (kind 51).
#include "game/Game.h"

void GameClass::SendFileRequest(int, const char*, const char*, int) {}
void GameClass::SendFile(int, const char*, const char*, int) {}
void GameClass::RequestMissingAvatars() {}
const char* GameClass::ReceiveFileRequest(const GameMessage&) { return nullptr; }
const char* GameClass::ReceiveFile(const GameMessage&) { return nullptr; }
const char* GameClass::StoreReceivedFile(int, int, const std::string&, const std::string&) { return nullptr; }
void GameClass::SendRequestedScreenshot(const std::string&) {}
void GameClass::ForgetFileTransfers() {}
