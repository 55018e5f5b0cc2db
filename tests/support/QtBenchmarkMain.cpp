#include "QtBenchmarkRun.h"

int main(int argc, char** argv)
{
    return RunQtBenchmarks(argc, argv, nullptr);
}
