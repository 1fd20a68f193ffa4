// Stands in for libcurl.so.4 when a test puts its folder first on LD_LIBRARY_PATH of a real
// program: it forwards every call the downloads make to Debian's libcurl, but refuses the options
// that limit the protocols by name, as a libcurl older than 7.85 does, which knows no such options.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <dlfcn.h>

#include <cstdarg>

namespace {

// The real library's function name, loaded once.
template <typename Function>
Function Real(const char* name)
{
    static void* library = dlopen(TAVVIKARD_REAL_CURL, RTLD_NOW | RTLD_LOCAL);
    return library != nullptr ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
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

// Every argument the downloads pass (a long, a pointer, a function or a curl_off_t) travels in one
// 64-bit slot, so it is handed on as a pointer's bits.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...)
{
    static const auto real = Real<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (option == CURLOPT_PROTOCOLS_STR || option == CURLOPT_REDIR_PROTOCOLS_STR)
        return CURLE_UNKNOWN_OPTION;
    va_list arguments;
    va_start(arguments, option);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    return real != nullptr ? real(handle, option, argument) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_perform(CURL* handle)
{
    static const auto real = Real<CURLcode (*)(CURL*)>("curl_easy_perform");
    return real != nullptr ? real(handle) : CURLE_FAILED_INIT;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...)
{
    static const auto real = Real<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    va_list arguments;
    va_start(arguments, info);
    void* target = va_arg(arguments, void*);
    va_end(arguments);
    return real != nullptr ? real(handle, info, target) : CURLE_FAILED_INIT;
}

void curl_easy_cleanup(CURL* handle)
{
    static const auto real = Real<void (*)(CURL*)>("curl_easy_cleanup");
    if (real != nullptr)
        real(handle);
}

}  // extern "C"
