// The sound mixer's cost: looping voices of mixed formats, rates, volumes and pans
// mixed into one second of 22050 Hz stereo output per iteration, pulled through the
// headless host as the host's audio thread would pull it.
#include "dsound/DirectSound.h"
#include "host/HeadlessHost.h"
#include "win32/Window.h"
#include "win32/WindowSystem.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr int kOutputRate = 22050;

WAVEFORMATEX FormatOf(int a_Voice)
{
    const WORD channels = a_Voice % 2 ? 2 : 1;
    const WORD bits = a_Voice % 4 < 2 ? 16 : 8;
    const DWORD rates[] = {11025, 22050, 44100, 8000, 32000};
    const DWORD rate = rates[a_Voice % 5];
    const WORD blockAlign = static_cast<WORD>(channels * bits / 8);
    return {WAVE_FORMAT_PCM, channels, rate, rate * blockAlign, blockAlign, bits, 0};
}

// A looping voice of a second of noise-like samples.
LPDIRECTSOUNDBUFFER MakeVoice(LPDIRECTSOUND a_Sound, int a_Voice)
{
    WAVEFORMATEX format = FormatOf(a_Voice);
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC),
                                   DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY,
                                   format.nAvgBytesPerSec, 0, &format};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    if (a_Sound->CreateSoundBuffer(&description, &buffer, nullptr) != DS_OK)
        return nullptr;
    LPVOID part = nullptr;
    DWORD bytes = 0;
    buffer->Lock(0, 0, &part, &bytes, nullptr, nullptr, DSBLOCK_ENTIREBUFFER);
    auto* samples = static_cast<uint8_t*>(part);
    for (DWORD i = 0; i < bytes; ++i)
        samples[i] = static_cast<uint8_t>(i * 2654435761u >> 13);
    buffer->Unlock(part, bytes, nullptr, 0);
    buffer->SetVolume(-100 * (a_Voice % 20));
    buffer->SetPan(500 * (a_Voice % 9) - 2000);
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    return buffer;
}

void BM_MixVoices(benchmark::State& a_State)
{
    host::HeadlessHost& host = host::UseFreshHeadlessHost();
    win32::ResetWindowSystem();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &DefWindowProcA;
    windowClass.lpszClassName = "Bench";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "Bench", "Bench", WS_POPUP, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    LPDIRECTSOUND sound = nullptr;
    if (dsound::CreateDevice(nullptr, &sound, nullptr) != DS_OK ||
        sound->SetCooperativeLevel(window, DSSCL_EXCLUSIVE) != DS_OK)
    {
        a_State.SkipWithError("no sound device");
        return;
    }
    std::vector<LPDIRECTSOUNDBUFFER> voices;
    for (int i = 0; i < a_State.range(0); ++i)
        voices.push_back(MakeVoice(sound, i));

    for (auto _ : a_State)
    {
        host.ClearAudioBuffer();
        host.RenderAudio(kOutputRate);
        benchmark::DoNotOptimize(host.GetAudioBuffer().data());
    }
    a_State.SetItemsProcessed(a_State.iterations() * kOutputRate * a_State.range(0));
    a_State.counters["output_seconds_per_second"] =
        benchmark::Counter(static_cast<double>(a_State.iterations()), benchmark::Counter::kIsRate);

    for (LPDIRECTSOUNDBUFFER voice : voices)
        voice->Release();
    sound->Release();
    win32::ResetWindowSystem();
    host::ResetHost();
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond);
} // namespace
