// The time of one password check, which the work factor keeps between 50 and
// 300 ms here (about 100 ms is the aim). Run it alone:
//   build/bench/bench_common --benchmark_filter=PasswordDigest
// BM_PasswordDigestCheck is the check at login and in administrator mode,
// BM_PasswordDigestMake the making of a new stored value (one more salt);
// BM_PasswordDigestOldForm the check of an earlier SHA-1 value, which is
// cheap and therefore replaced after its first successful check.
#include "common/PasswordDigest.h"

#include "common/ReusedCodes.h"

#include <benchmark/benchmark.h>

namespace {

const QString kPassword = QStringLiteral("Çeviri-Bürosu-2026");

void BM_PasswordDigestCheck(benchmark::State& state)
{
    const QString stored = PasswordDigest::make(kPassword);
    for (auto _ : state) {
        const PasswordDigest::Result r = PasswordDigest::check(kPassword, stored);
        if (!r.matches)
            state.SkipWithError("the right password was refused");
        benchmark::DoNotOptimize(r);
    }
    state.counters["iterations"] = PasswordDigest::kIterations;
}
BENCHMARK(BM_PasswordDigestCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_PasswordDigestMake(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordDigest::make(kPassword));
}
BENCHMARK(BM_PasswordDigestMake)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PasswordDigestOldForm(benchmark::State& state)
{
    const QString stored = HashTextToHex(kPassword);
    for (auto _ : state)
        benchmark::DoNotOptimize(PasswordDigest::check(kPassword, stored));
}
BENCHMARK(BM_PasswordDigestOldForm)->Unit(benchmark::kMicrosecond);

} // namespace
