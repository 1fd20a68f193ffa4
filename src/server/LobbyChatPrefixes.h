// The speaker prefixes of lobby chat lines.
#pragma once

#include <string>

// The outgoing lobby chat line in out (emptied first, cut to 250 characters): kind 'C' gives the
// speaker's name, ": " and the text; kind 'P' (only while this program has a lobby client id) the
// speaker's name, " (to ", "you" or the addressee's name, "): " and the text; any other kind the
// text alone. Names come from the lobby member list.
void ComposeServerChatPrefix(const char* text, int speakerId, int addresseeId, char kind, std::string& out);

// As ComposeServerChatPrefix for a received line, except that kind 'P' gives the speaker's name,
// " (on server):" and the text directly after the colon.
void ComposeServerChatPrefixReceived(const char* text, int speakerId, int addresseeId, char kind, std::string& out);
