#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Shows the runs as the console reporter does and keeps each one's time per iteration (the median,
// with repetitions), so that a benchmark program can set one run against another after the last.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    TimesReporter();

    void ReportRuns(const std::vector<Run>& runs) override;

    // Each run's time in the unit it reports, by the run's name.
    const std::map<std::string, double>& Times() const { return times_; }

private:
    std::map<std::string, double> times_;
};

// Runs the benchmarks the command line names with Qt on its offscreen platform, unless the caller
// asked for another one, as the drawing benchmarks paint on images and make widgets without a
// display. The runs go to reporter, or to the console when it is null. Answers the exit code.
int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter);
