// Goals judged on the medians of many samples, with their spread shown: on a shared machine one
// sample, or the mean of a few, follows the load of the moment; the median of many follows the
// work. Beside a floor, program and floor samples are taken in turn, so that a load spike falls
// on both alike.
#pragma once

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// The value at fraction q (0 to 1) of values in order (nearest rank); 0 for none.
inline double Quantile(std::vector<double> values, double q)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const double rank = std::round(q * static_cast<double>(values.size() - 1));
    return values[static_cast<size_t>(std::clamp(rank, 0.0, static_cast<double>(values.size() - 1)))];
}

// "min a, quartiles b / c / d, max e": the lowest, the quartiles (the median between them) and the
// highest of values; "no samples" for none.
inline std::string QuartilesText(const std::vector<double>& values, const char* format = "%.3g")
{
    if (values.empty())
        return "no samples";
    return "min " + FormatFigure(format, Quantile(values, 0.0)) + ", quartiles " +
           FormatFigure(format, Quantile(values, 0.25)) + " / " + FormatFigure(format, Quantile(values, 0.5)) + " / " +
           FormatFigure(format, Quantile(values, 0.75)) + ", max " + FormatFigure(format, Quantile(values, 1.0));
}

// values[i] / floors[i] for the pairs with both above 0.
inline std::vector<double> PairRatios(const std::vector<double>& values, const std::vector<double>& floors)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(values.size(), floors.size()); ++i)
        if (values[i] > 0.0 && floors[i] > 0.0)
            ratios.push_back(values[i] / floors[i]);
    return ratios;
}

// The goal line of what (ReportBesideFloor) on the medians of values and floors, samples taken in
// turn (values[i] beside floors[i]), followed by the count and the spread of each and of the
// single pairs' ratios.
inline void ReportMediansBesideFloor(const std::string& what, const std::vector<double>& values,
                                     const std::string& floorName, const std::vector<double>& floors,
                                     const char* unit, double goalRatio)
{
    ReportBesideFloor(what, Median(values), floorName, Median(floors), unit, goalRatio);
    const std::string spread = " (medians of " + std::to_string(std::min(values.size(), floors.size())) +
                               " samples each, taken in turn; " + unit + ": " + QuartilesText(values) +
                               "; floor " + QuartilesText(floors) + "; single pairs' ratio " +
                               QuartilesText(PairRatios(values, floors), "%.2f") + ")";
    for (bench_run::GoalLine& line : bench_run::GoalLines())
        if (line.key == what)
            line.text += spread;
}
