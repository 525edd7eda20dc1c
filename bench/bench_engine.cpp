#include "Variants.h"
#include "engine/FloatOps.h"
#include "engine/Global.h"
#include "engine/Vypocet.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace gearmod;

namespace {

// One pass with checked arithmetic (the program's) or with plain doubles, on the same
// formulas, so that the price of the checks shows as a ratio.
template <typename Num> void Pass(benchmark::State &state, const Variant *variant) {
    DesignState s = SetUp(*variant);
    for (auto _ : state) {
        Recalculate<Num>(s);
        // Only through a const reference: benchmark 1.7's DoNotOptimize on a writable double
        // may hand it back changed under GCC.
        const double &result = s.mn;
        benchmark::DoNotOptimize(result);
        benchmark::ClobberMemory();
    }
}

void Register() {
    for (const Variant &v : Variants) {
        const std::string name(v.name);
        benchmark::RegisterBenchmark(("Recalculate/checked/" + name).c_str(), Pass<Real>, &v);
        benchmark::RegisterBenchmark(("Recalculate/unchecked/" + name).c_str(), Pass<double>, &v);
    }
}

} // namespace

int main(int argc, char **argv) {
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
