// Date and time texts: the version text (the build date), the time of day and elapsed times.
#include "core/DateText.h"

#include "core/EditionTraits.h"

#include <cstdio>
#include <cstring>
#include <ctime>

void GetBuildDateText(char* buffer)
{
    // The legacy program is a fixed release: its version text never moves with a rebuild.
    const char* fixed = GetEditionTraits().versionText;
    const std::string text = fixed != nullptr ? std::string(fixed) : FormatBuildDate(__DATE__);
    memcpy(buffer, text.c_str(), text.size() + 1);
}

std::string FormatBuildDate(const char* compilerDate)
{
    static const char* const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (compilerDate == nullptr || strlen(compilerDate) != 11)
        return std::string();
    int month = 0;
    for (int i = 0; i < 12; ++i)
        if (strncmp(compilerDate, kMonths[i], 3) == 0)
            month = i + 1;
    int day = 0;
    int year = 0;
    if (month == 0 || sscanf(compilerDate + 4, "%d %d", &day, &year) != 2)
        return std::string();
    char text[32];
    snprintf(text, sizeof text, "%02d-%02d-%02d", month, day, year % 100);
    return text;
}

std::string FormatTimestamp()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min);
}

int SecondsSinceMidnight()
{
    const time_t now = time(nullptr);
    struct tm local = {};
    localtime_r(&now, &local);
    return local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

void FormatElapsedTime(int seconds, char* buffer)
{
    snprintf(buffer, 16, "%d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
}
