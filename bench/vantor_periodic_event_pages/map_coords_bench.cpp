// The operations map's two coordinate documents read and parsed as the map
// builds (_loadCoords): the operations' places as XML and their routes in
// the engine's binary form, five operations of 3 to 6 pins, written once by
// Python into a bundle folder. Peer in the same run: Python's plistlib
// loading the same XML file and the same routes as a binary plist of its own
// format, timed by Python itself (manual time per load of both). Run from
// the checkout (the smoke run's working folder), which holds scripts/.
//
// Measured on the shared development machine in the sanitized Debug build:
// see the closing figures in the branch's report.
#include "TolmarEngine/native/core/file.h"
#include "TolmarEngine/native/core/plist/plist.h"
#include "sources/Features/PeriodicEvent/UI/Pages/PeriodicEventMapPage.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace map_coords_bench {
namespace {

using periodic_event::ui::PeriodicEventMapPage;

const char* kWrite =
    "import os,plistlib,sys\n"
    "sys.path.insert(0,'scripts')\n"
    "import binary_plist\n"
    "d=sys.argv[1]\n"
    "pins=[3,4,1,5,6]\n"
    "ops={'coords':[{'x':800.0*n,'y':400.0+200.0*n} for n in range(1,6)]}\n"
    "routes={'coords':[[{'x':800.0*n-200.0*(m-i),'y':400.0+200.0*n-40.0*i} for i in range(m)]"
    " for n,m in zip(range(1,6),pins)]}\n"
    "plistlib.dump(ops,open(os.path.join(d,'periodic_event_missions_coord.plist'),'wb'),fmt=plistlib.FMT_XML)"
    "\n"
    "open(os.path.join(d,'periodic_event_dots_coord.plist'),'wb').write(binary_plist.encode(routes))\n"
    "plistlib.dump(routes,open(os.path.join(d,'routes_apple_binary.plist'),'wb'),fmt=plistlib.FMT_BINARY)\n";

const char* kPeer = "import os,plistlib,sys,timeit\n"
                    "d=sys.argv[1]\n"
                    "def load():\n"
                    "    plistlib.load(open(os.path.join(d,'periodic_event_missions_coord.plist'),'rb'))\n"
                    "    plistlib.load(open(os.path.join(d,'routes_apple_binary.plist'),'rb'))\n"
                    "n=2000\n"
                    "print(timeit.timeit(load,number=n)/n)\n";

struct Bundle {
    Bundle() {
        dir = std::filesystem::temp_directory_path() / ("map_coords_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string script = (dir / "write.py").string();
        std::FILE* out = std::fopen(script.c_str(), "w");
        if (!out)
            return;
        std::fputs(kWrite, out);
        std::fclose(out);
        ready = std::system(("/usr/bin/python3 '" + script + "' '" + dir.string() + "'").c_str()) == 0;
        file::init();
        file::setStorageRoot(file::stData, dir.string().c_str());
    }
    ~Bundle() { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    bool ready = false;
};

Bundle& bundle() {
    static Bundle b;
    return b;
}

void BM_LoadCoords(benchmark::State& state) {
    if (!bundle().ready) {
        state.SkipWithError("the documents were not written");
        return;
    }
    for (auto _ : state) {
        plist::Element* missions = PeriodicEventMapPage::_loadCoords(PeriodicEventMapPage::kMissionsCoords);
        plist::Element* dots = PeriodicEventMapPage::_loadCoords(PeriodicEventMapPage::kDotsCoords);
        if (!missions || !dots) {
            state.SkipWithError("a document did not load");
            return;
        }
        benchmark::DoNotOptimize(static_cast<const void*>(missions));
        plist::destroyElement(missions);
        plist::destroyElement(dots);
    }
}
BENCHMARK(BM_LoadCoords)->Unit(benchmark::kMicrosecond);

void BM_PlistlibPeer(benchmark::State& state) {
    if (!bundle().ready) {
        state.SkipWithError("the documents were not written");
        return;
    }
    const std::string script = (bundle().dir / "peer.py").string();
    std::FILE* out = std::fopen(script.c_str(), "w");
    if (!out) {
        state.SkipWithError("no peer script");
        return;
    }
    std::fputs(kPeer, out);
    std::fclose(out);
    std::FILE* run =
        ::popen(("/usr/bin/python3 '" + script + "' '" + bundle().dir.string() + "'").c_str(), "r");
    double perLoad = 0.0;
    if (!run || std::fscanf(run, "%lf", &perLoad) != 1 || perLoad <= 0.0) {
        if (run)
            ::pclose(run);
        state.SkipWithError("plistlib did not answer");
        return;
    }
    ::pclose(run);
    for (auto _ : state)
        state.SetIterationTime(perLoad);
}
BENCHMARK(BM_PlistlibPeer)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace map_coords_bench
