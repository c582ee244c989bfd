#pragma once
// Console output of a benchmark program that compares a measured piece with its baseline
// in the same run: after the usual table it prints both times and their ratio.

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <utility>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // `measured` and `baseline` are benchmark names (the run names without their arguments).
    RatioReporter(std::string measured, std::string baseline)
        : m_measuredName(std::move(measured)), m_baselineName(std::move(baseline)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Of a benchmark run in repetitions, the median of the repetitions.
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const double s = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            if (r.run_name.function_name == m_measuredName) m_measured = s;
            if (r.run_name.function_name == m_baselineName) m_baseline = s;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (m_measured > 0 && m_baseline > 0)
            std::printf("%s %.2f ms, %s %.2f ms: %s / %s = %.2f\n", m_measuredName.c_str(), m_measured * 1e3,
                        m_baselineName.c_str(), m_baseline * 1e3, m_measuredName.c_str(), m_baselineName.c_str(),
                        m_measured / m_baseline);
    }

private:
    std::string m_measuredName, m_baselineName;
    double m_measured = 0, m_baseline = 0;
};
