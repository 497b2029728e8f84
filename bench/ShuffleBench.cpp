// The shuffle of the draw order, which every stop of a turn makes anew: the
// fair draw (system-keyed ChaCha20, unbiased bounded draws) against the
// classic 15-bit generator, up to a million names. A stop at 100,000 names
// must stay within 100 ms; the fair shuffle of a million must take under 50.

#include "base/FairShuffleSource.h"
#include "base/RandomGenerator.h"
#include "draw/ParticipantPool.h"

#include <benchmark/benchmark.h>

namespace {

ParticipantPool PoolOf(std::int64_t names) {
    ParticipantPool pool;
    pool.assign(std::vector<std::string>(static_cast<std::size_t>(names), "0000001 name\n"));
    return pool;
}

void BM_FairShuffle(benchmark::State& state) {
    ParticipantPool pool = PoolOf(state.range(0));
    FairShuffleSource source;
    for (auto _ : state) {
        pool.shuffle(source);
        benchmark::DoNotOptimize(pool.order().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FairShuffle)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_ClassicShuffle(benchmark::State& state) {
    ParticipantPool pool = PoolOf(state.range(0));
    RandomGenerator source;
    for (auto _ : state) {
        pool.shuffle(source);
        benchmark::DoNotOptimize(pool.order().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClassicShuffle)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
