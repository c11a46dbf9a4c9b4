#pragma once

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <vector>

namespace spritz::bench {

// The usual console table, keeping each finished row's real time (under its
// name, without the "/iterations:N/manual_time" tail) and its counters
// (under "row:counter") for the goals a program prints after the table.
class RowReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred) {
                const std::string name = run.benchmark_name().substr(0, run.benchmark_name().find("/iter"));
                m_values[name] = run.GetAdjustedRealTime();
                for (const auto& [counter, value] : run.counters) {
                    m_values[name + ":" + counter] = value.value;
                }
            }
        }
    }

  protected:
    // Null when the row (or its counter) did not run.
    const double* Find(const std::string& key) const {
        const auto found = m_values.find(key);
        return found != m_values.end() ? &found->second : nullptr;
    }
    // 0 when the row (or its counter) did not run.
    double Value(const std::string& key) const {
        const double* value = Find(key);
        return value != nullptr ? *value : 0.0;
    }

  private:
    std::map<std::string, double> m_values;
};

} // namespace spritz::bench
