// The entry point of every benchmark program. A measuring run is Google
// Benchmark's own. A smoke run (TOLMAR_BENCH_SMOKE) runs the selected
// benchmarks one by one, in order and in one process, and names each before it
// starts: a program holds all the benchmarks of a library, so a crash, a
// failed check or a sanitizer's report is told apart by the name printed last.
#include "bench/support/smoke_size.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Prints the context once, however many runs it reports.
class SmokeReporter : public benchmark::ConsoleReporter {
public:
    SmokeReporter() : ConsoleReporter(OO_None) {}

    bool ReportContext(const Context& context) override {
        if (mContextPrinted)
            return true;
        mContextPrinted = true;
        return ConsoleReporter::ReportContext(context);
    }

private:
    bool mContextPrinted = false;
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

void runOneByOne(char* program) {
    SmokeReporter reporter;
    for (const std::string& name : selectedNames(program)) {
        std::cout << "smoke: " << name << std::endl;
        benchmark::RunSpecifiedBenchmarks(&reporter, exactly(name));
    }
}

} // namespace

int main(int argc, char** argv) {
    const bool oneByOne = bench_support::isSmokeRun() && !listingAsked(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (oneByOne)
        runOneByOne(argv[0]);
    else
        benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
