// libcurl's entry points that the downloads use, loaded from Debian's libcurl.so.4 on the first
// call rather than linked. Linked, libcurl and the two dozen libraries it alone needs (TLS,
// Kerberos, LDAP, SSH...) were mapped and relocated by the main thread before every first frame;
// loaded on the first call, they cost the download worker that makes it. The callers keep
// calling libcurl's own API.
#include "platform/CurlLibrary.h"

#include "platform/LoadedLibrary.h"

#include <curl/curl.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr char kCurlLibraryName[] = "libcurl.so.4";

// The library's functions; all null when it could not be loaded.
struct CurlEntryPoints
{
    CURLcode (*globalInit)(long) = nullptr;
    CURL* (*easyInit)() = nullptr;
    CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easyPerform)(CURL*) = nullptr;
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
    void (*easyCleanup)(CURL*) = nullptr;
};

CurlEntryPoints gCurl;

// Loads the library once for all threads (the download workers call it); says on stderr why
// downloads will fail when it cannot.
const CurlEntryPoints& Curl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const char* why = nullptr;
        void* library = PlatformOpenLibrary(kCurlLibraryName, why);
        if (library == nullptr) {
            std::fprintf(stderr, "downloads are off: %s could not be loaded (%s)\n", kCurlLibraryName, why);
            return;
        }
        CurlEntryPoints found;
        if (PlatformFindEntryPoint(library, "curl_global_init", found.globalInit) &&
            PlatformFindEntryPoint(library, "curl_easy_init", found.easyInit) &&
            PlatformFindEntryPoint(library, "curl_easy_setopt", found.easySetopt) &&
            PlatformFindEntryPoint(library, "curl_easy_perform", found.easyPerform) &&
            PlatformFindEntryPoint(library, "curl_easy_getinfo", found.easyGetinfo) &&
            PlatformFindEntryPoint(library, "curl_easy_cleanup", found.easyCleanup)) {
            gCurl = found;
            return;
        }
        std::fprintf(stderr, "downloads are off: %s lacks an entry point (%s)\n", kCurlLibraryName, dlerror());
    });
    return gCurl;
}

}  // namespace

bool PlatformCurlLoaded()
{
    return Curl().easyInit != nullptr;
}

// libcurl's API from here on; the names are in parentheses so that curl.h's type-checking macros
// leave them alone.

CURLcode(curl_global_init)(long flags)
{
    const CurlEntryPoints& curl = Curl();
    return curl.globalInit ? curl.globalInit(flags) : CURLE_FAILED_INIT;
}

CURL*(curl_easy_init)()
{
    const CurlEntryPoints& curl = Curl();
    return curl.easyInit ? curl.easyInit() : nullptr;
}

// curl.h makes the last named parameter of these two an enum, which C++ promotes, so va_start on
// it is undefined by the letter of the language; GCC's and Clang's va_start take from it only where
// the named parameters end.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wvarargs"

// The option's number tells the type of its one argument, as libcurl itself reads it.
CURLcode(curl_easy_setopt)(CURL* handle, CURLoption option, ...)
{
    const CurlEntryPoints& curl = Curl();
    if (!curl.easySetopt)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = curl.easySetopt(handle, option, va_arg(arguments, long));
    else if (option < CURLOPTTYPE_FUNCTIONPOINT)
        result = curl.easySetopt(handle, option, va_arg(arguments, void*));
    else if (option < CURLOPTTYPE_OFF_T)
        result = curl.easySetopt(handle, option, va_arg(arguments, void (*)()));
    else if (option < CURLOPTTYPE_BLOB)
        result = curl.easySetopt(handle, option, va_arg(arguments, curl_off_t));
    else
        result = curl.easySetopt(handle, option, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

CURLcode(curl_easy_perform)(CURL* handle)
{
    const CurlEntryPoints& curl = Curl();
    return curl.easyPerform ? curl.easyPerform(handle) : CURLE_FAILED_INIT;
}

// Every piece of information is written through a pointer.
CURLcode(curl_easy_getinfo)(CURL* handle, CURLINFO info, ...)
{
    const CurlEntryPoints& curl = Curl();
    if (!curl.easyGetinfo)
        return CURLE_FAILED_INIT;
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = curl.easyGetinfo(handle, info, va_arg(arguments, void*));
    va_end(arguments);
    return result;
}

#pragma GCC diagnostic pop

void(curl_easy_cleanup)(CURL* handle)
{
    const CurlEntryPoints& curl = Curl();
    if (curl.easyCleanup)
        curl.easyCleanup(handle);
}
