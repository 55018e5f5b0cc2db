#include "QtBenchmarkRun.h"

#include <QApplication>

#include <unistd.h>

TimesReporter::TimesReporter()
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None)
{
}

void TimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
            times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
}

int RunQtBenchmarks(int argc, char** argv, benchmark::BenchmarkReporter* reporter)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return 0;
}
