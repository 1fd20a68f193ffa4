// Stands in for libcurl.so.4 when a test puts its folder first on LD_LIBRARY_PATH of a real
// program: it forwards every call the downloads make to Debian's libcurl, but refuses the options
// that limit the protocols by name, as a libcurl older than 7.85 does, which knows no such options.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

namespace {

// Debian's libcurl, loaded once.
void* RealLibrary()
{
    static void* library = dlopen(TAVVIKARD_REAL_CURL, RTLD_NOW | RTLD_LOCAL);
    return library;
}

// The real library's function name; null when it is not there.
template <typename Function>
Function Real(const char* name)
{
    return RealLibrary() != nullptr ? reinterpret_cast<Function>(dlsym(RealLibrary(), name)) : nullptr;
}

// Hands the one argument after first on to the real function name. Every argument the downloads
// pass (a long, a pointer, a function, a curl_off_t) travels in one 64-bit slot, so it goes on as
// a pointer's bits.
template <typename First>
CURLcode ForwardOne(const char* name, CURL* handle, First first, va_list arguments)
{
    const auto real = Real<CURLcode (*)(CURL*, First, ...)>(name);
    void* argument = va_arg(arguments, void*);
    return real != nullptr ? real(handle, first, argument) : CURLE_FAILED_INIT;
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags)
{
    static const auto real = Real<CURLcode (*)(long)>("curl_global_init");
    return real != nullptr ? real(flags) : CURLE_FAILED_INIT;
}

CURL* curl_easy_init()
{
    static const auto real = Real<CURL* (*)()>("curl_easy_init");
    return real != nullptr ? real() : nullptr;
}

CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    if (option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR)
        return CURLE_UNKNOWN_OPTION;
    va_list arguments;
    va_start(arguments, option);
    const CURLcode result = ForwardOne("curl_easy_setopt", handle, option, arguments);
    va_end(arguments);
    return result;
}

CURLcode curl_easy_perform(CURL* handle)
{
    static const auto real = Real<CURLcode (*)(CURL*)>("curl_easy_perform");
    return real != nullptr ? real(handle) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    va_list arguments;
    va_start(arguments, info);
    const CURLcode result = ForwardOne("curl_easy_getinfo", handle, info, arguments);
    va_end(arguments);
    return result;
}

void curl_easy_cleanup(CURL* handle)
{
    static const auto real = Real<void (*)(CURL*)>("curl_easy_cleanup");
    if (real != nullptr)
        real(handle);
}

}  // extern "C"
