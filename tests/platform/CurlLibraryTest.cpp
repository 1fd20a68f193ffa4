// libcurl is loaded by the first download, not with the program: linked again (directly or by a
// library that needs it), it would weigh on every start.
#include "platform/CurlLibrary.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

bool CurlIsMapped()
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find("/libcurl.so") != std::string::npos)
            return true;
    return false;
}

size_t Discard(char*, size_t size, size_t count, void*)
{
    return size * count;
}

}  // namespace

TEST(CurlLibrary, IsLoadedByTheFirstCallAndTakesEachKindOfOption)
{
    ASSERT_FALSE(CurlIsMapped());
    ASSERT_TRUE(PlatformCurlLoaded());
    EXPECT_TRUE(CurlIsMapped());

    CURL* handle = curl_easy_init();
    ASSERT_NE(handle, nullptr);
    // A long, a string, a function, a curl_off_t: each must reach libcurl as its own type, or
    // libcurl refuses it or reads garbage.
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_URL, "file:///nonexistent-folder/none"), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, Discard), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(1) << 40), CURLE_OK);
    EXPECT_EQ(curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "file"), CURLE_OK);
    EXPECT_EQ(curl_easy_perform(handle), CURLE_FILE_COULDNT_READ_FILE);
    char* url = nullptr;
    ASSERT_EQ(curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &url), CURLE_OK);
    EXPECT_STREQ(url, "file:///nonexistent-folder/none");
    curl_easy_cleanup(handle);
}
