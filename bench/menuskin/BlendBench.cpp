// BlendDIB per row routine: the eight cases of source depth, translucency and
// transparent colour, on a button's size and on a full screen.
#include "DIBUtils.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace
{
// Covers the full byte width of each row, so a fourth channel or padding is filled too. Values
// wrap at 256: x = 20 and y = 10 give 140 + 130 = 270, stored as 14.
void Fill(vcl::TDIB& a_Dib)
{
    for (int y = 0; y < a_Dib.Height(); ++y)
    {
        uint8_t* row = a_Dib.ScanLine(y);
        for (int x = 0; x < a_Dib.WidthBytes(); ++x)
            row[x] = static_cast<uint8_t>(x * 7 + y * 13);
    }
}

// Arguments: width, height, source depth, translucent, transparent, factor.
void BM_BlendDIB(benchmark::State& a_State)
{
    const int width = static_cast<int>(a_State.range(0));
    const int height = static_cast<int>(a_State.range(1));
    vcl::TDIB destination;
    // The destination has 32 bits in every case; only the source's depth varies.
    destination.SetSize(width, height, 32);
    vcl::TDIB source;
    source.SetSize(width, height, static_cast<int>(a_State.range(2)));
    Fill(destination);
    Fill(source);
    source.SetTransparent(a_State.range(4) != 0);
    const bool translucent = a_State.range(3) != 0;
    const auto factor = static_cast<uint8_t>(a_State.range(5));
    for (auto _ : a_State)
    {
        // The destination is not refilled between iterations, so each blend works on the result of
        // the one before.
        benchmark::DoNotOptimize(BlendDIB(destination, source, translucent, factor));
        benchmark::ClobberMemory();
    }
    a_State.SetItemsProcessed(a_State.iterations() * width * height);
    // Pixels in millions, divided by the elapsed time through kIsRate. A full screen is 0.48
    // million, so 1000 blends a second show as 480.
    a_State.counters["Mpixel/s"] = benchmark::Counter(
        static_cast<double>(a_State.iterations()) * width * height / 1e6, benchmark::Counter::kIsRate);
}

void Cases(benchmark::internal::Benchmark* a_Bench)
{
    a_Bench->ArgNames({"w", "h", "bits", "transl", "transp", "factor"});
    for (const auto& size : {std::pair{175, 67}, std::pair{800, 600}})
    {
        for (const int bits : {32, 24})
        {
            for (const int transparent : {0, 1})
                a_Bench->Args({size.first, size.second, bits, 0, transparent, 255});
            // At 32 bits the two translucent cases differ in factor, 255 and 128, without a
            // transparent colour. At 24 bits the factor stays 128 and the transparent flag
            // differs. With the two opaque cases that makes four per depth and 16 in all.
            a_Bench->Args({size.first, size.second, bits, 1, 0, bits == 32 ? 255 : 128});
            a_Bench->Args({size.first, size.second, bits, 1, bits == 32 ? 0 : 1, 128});
        }
    }
}
BENCHMARK(BM_BlendDIB)->Apply(Cases);
} // namespace
