// Figures the benchmarks make of their own samples.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

// The middle one of values (the upper middle of an even count); 0 for none. A shared machine
// disturbs the median of many samples less than their mean.
inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

// Milliseconds work() takes on the wall clock.
template <typename Work>
double TimeMs(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The spread of samples as text: "<count> runs, <lowest>-<highest>"; "no runs" for none.
inline std::string SpreadText(const std::vector<double>& values, const char* format = "%.3g")
{
    if (values.empty())
        return "no runs";
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    char text[96];
    char lowText[32];
    char highText[32];
    std::snprintf(lowText, sizeof lowText, format, *low);
    std::snprintf(highText, sizeof highText, format, *high);
    std::snprintf(text, sizeof text, "%zu runs, %s-%s", values.size(), lowText, highText);
    return text;
}
