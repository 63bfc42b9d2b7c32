// CKdParticle::Update for 10,000 living particles, one frame of 20 ms per iteration, in
// each motion mode: along a path, by physics (with and without wobble; no world), and in
// orbit.
#include "KdParticle.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int PARTICLE_COUNT = 10000;
constexpr int FRAME_MS = 20;

enum EBenchMode
{
    BENCH_PATH,
    BENCH_PHYSICS,
    BENCH_WOBBLE,
    BENCH_ORBIT,
};

const kyVec3d PATH[] = {{0, 0, 0}, {200, 50, 0}, {400, 0, 100}, {200, -50, 200}, {0, 0, 100}};

std::vector<CKdParticle> MakeParticles(EBenchMode a_Mode)
{
    std::vector<CKdParticle> particles(PARTICLE_COUNT);
    for (int i = 0; i < PARTICLE_COUNT; ++i)
    {
        const float f = static_cast<float>(i % 100);
        const int mode = a_Mode == BENCH_PATH    ? CKdParticle::PM_PATH
                         : a_Mode == BENCH_ORBIT ? CKdParticle::PM_ORBIT
                                                 : CKdParticle::PM_PHYSICS;
        // Lives far beyond the run; holds 0.5 s, then fades over 1 s again and again.
        particles[i].Init(f, 0, -f, 10 + f, 50, 5, 0.0f, 0, PATH, 5, mode, 0, -10, 0, 100, 10, 1.0f, 0.5f,
                          false, 20, 20, 20, false, a_Mode == BENCH_WOBBLE, 6.8f, 100, 10, 2.0f, i % 3, 0, 0,
                          0, 0.3f, 0.1f, 0, f * 0.06f);
        particles[i].m_Damping = 0.5f;
        particles[i].Launch();
    }
    return particles;
}

void BM_ParticleUpdate(benchmark::State& a_State)
{
    std::vector<CKdParticle> particles = MakeParticles(static_cast<EBenchMode>(a_State.range(0)));
    int now = 1000;
    for (auto _ : a_State)
    {
        for (CKdParticle& particle : particles)
            particle.Update(now, FRAME_MS);
        now += FRAME_MS;
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * PARTICLE_COUNT);
}
BENCHMARK(BM_ParticleUpdate)
    ->ArgName("mode")
    ->Arg(BENCH_PATH)
    ->Arg(BENCH_PHYSICS)
    ->Arg(BENCH_WOBBLE)
    ->Arg(BENCH_ORBIT)
    ->Unit(benchmark::kMicrosecond);
} // namespace
