// The entry point of every benchmark program. A measuring run is Google
// Benchmark's own. A smoke run (TOLMAR_BENCH_SMOKE) runs the selected
// benchmarks one by one, in order and in one process, and names each before it
// starts: a program holds all the benchmarks of a library, so a crash, a
// failed check or a sanitizer's report is told apart by the name printed last.
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints the context once, however many runs it reports, and counts the runs
// that reported an error: a set-up that failed fails the smoke run rather than
// passing as a skipped figure.
class SmokeReporter : public benchmark::ConsoleReporter {
public:
    SmokeReporter() : ConsoleReporter(OO_None) {}

    bool ReportContext(const Context& context) override {
        if (mContextPrinted)
            return true;
        mContextPrinted = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            mErrors += run.error_occurred ? 1 : 0;
        ConsoleReporter::ReportRuns(runs);
    }

    size_t errors() const { return mErrors; }

private:
    bool mContextPrinted = false;
    size_t mErrors = 0;
};

char gListOn[] = "--benchmark_list_tests=true";
char gListOff[] = "--benchmark_list_tests=false";

// Sets one flag the way the command line does. Google Benchmark keeps the
// program's name it is given, so both outlive the call.
void setFlag(char* program, char* flag) {
    int argc = 2;
    char* argv[] = {program, flag, nullptr};
    benchmark::Initialize(&argc, argv);
}

// The names the current filter selects, in the order they run.
std::vector<std::string> selectedNames(char* program) {
    std::ostringstream listed;
    benchmark::ConsoleReporter lister(benchmark::ConsoleReporter::OO_None);
    lister.SetOutputStream(&listed);
    setFlag(program, gListOn);
    benchmark::RunSpecifiedBenchmarks(&lister);
    setFlag(program, gListOff);
    std::vector<std::string> names;
    std::istringstream lines(listed.str());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty())
            names.push_back(line);
    }
    return names;
}

// A filter that selects `name` alone.
std::string exactly(const std::string& name) {
    std::string pattern = "^";
    for (char c : name) {
        if (std::strchr(".[]{}()*+?^$|\\", c))
            pattern += '\\';
        pattern += c;
    }
    return pattern + "$";
}

bool listingAsked(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--benchmark_list_tests") == 0 ||
            std::strcmp(argv[i], "--benchmark_list_tests=true") == 0)
            return true;
    }
    return false;
}

// Whether every selected benchmark ran without reporting an error.
bool runOneByOne(char* program) {
    SmokeReporter reporter;
    bool passed = true;
    for (const std::string& name : selectedNames(program)) {
        std::cout << "smoke: " << name << std::endl;
        const size_t errorsBefore = reporter.errors();
        benchmark::RunSpecifiedBenchmarks(&reporter, exactly(name));
        if (reporter.errors() != errorsBefore) {
            std::cout << "smoke: " << name << " reported an error" << std::endl;
            passed = false;
        }
    }
    return passed;
}

} // namespace

int main(int argc, char** argv) {
    const bool oneByOne = bench_support::isSmokeRun() && !listingAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    bool passed = true;
    if (oneByOne)
        passed = runOneByOne(argv[0]);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return passed ? 0 : 1;
}
