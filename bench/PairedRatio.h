// A figure judged beside its floor from samples paired by iteration: the medians' ratio, as
// ReportBesideFloor states it, and how far single pairs spread about it, so that a reader sees
// whether one run's noise could cross the goal.
#pragma once

#include "BenchRun.h"
#include "BenchStats.h"

#include <algorithm>
#include <string>
#include <vector>

// The 10th and 90th percentiles of values[i] / floors[i] over the pairs with both above 0; 0 and 0
// for none.
inline void PairedRatioSpread(const std::vector<double>& values, const std::vector<double>& floors, double& low,
                              double& high)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(values.size(), floors.size()); ++i)
        if (values[i] > 0.0 && floors[i] > 0.0)
            ratios.push_back(values[i] / floors[i]);
    low = high = 0.0;
    if (ratios.empty())
        return;
    std::sort(ratios.begin(), ratios.end());
    low = ratios[ratios.size() / 10];
    high = ratios[ratios.size() - 1 - ratios.size() / 10];
}

// ReportBesideFloor on the medians of values and floors (samples taken in the same iterations),
// the line followed by the spread of the single pairs' ratios and their count.
inline void ReportPairedBesideFloor(const std::string& what, const std::vector<double>& values,
                                    const std::string& floorName, const std::vector<double>& floors, const char* unit,
                                    double goalRatio)
{
    ReportBesideFloor(what, Median(values), floorName, Median(floors), unit, goalRatio);
    double low = 0.0, high = 0.0;
    PairedRatioSpread(values, floors, low, high);
    for (bench_run::GoalLine& line : bench_run::GoalLines())
        if (line.key == what)
            line.text += " (single pairs' ratio " + FormatFigure("%.2f", low) + "-" + FormatFigure("%.2f", high) +
                         ", 10th to 90th percentile of " + std::to_string(std::min(values.size(), floors.size())) + ")";
}
