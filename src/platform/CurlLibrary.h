// libcurl, loaded when the first download starts rather than with the program: the downloads call
// libcurl's own API (curl/curl.h), which this library defines by forwarding to Debian's
// libcurl.so.4. Only the functions the downloads use are there.
#pragma once

// Loads libcurl if that was not tried yet. True when it is loaded; false when it could not be
// (a line on stderr says why, and every transfer then fails as libcurl's set-up would).
bool PlatformCurlLoaded();
