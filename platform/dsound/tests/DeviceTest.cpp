/*
 * Checks the device itself: creation, cooperative levels, buffer descriptions, the primary buffer,
 * duplicates, lifetime and loading through the module. The fixture has already opened a device at
 * the exclusive level, so tests that need a new one release m_Sound first and either refill it or
 * leave it null for TearDown. Only one device can exist at a time, which makes that order
 * necessary.
 */
#include "DSoundTestSupport.h"

#include "TempGameFolder.h"
#include "win32/Module.h"

#include <filesystem>

namespace
{
using dsound_test::DSoundTest;
using dsound_test::PcmFormat;

TEST_F(DSoundTest, OneDeviceAtATimeOnTheHostsAudio)
{
    // Starts as a non-null dummy, so the null check below proves that a refused creation clears
    // the result.
    LPDIRECTSOUND other = reinterpret_cast<LPDIRECTSOUND>(1);
    EXPECT_EQ(dsound::CreateDevice(nullptr, nullptr, nullptr), DSERR_INVALIDPARAM);
    int outer = 0;
    EXPECT_EQ(dsound::CreateDevice(nullptr, &other, &outer), DSERR_NOAGGREGATION);
    EXPECT_EQ(other, nullptr);
    // The address of a plain int serves as a device GUID: a non-null one is refused here.
    EXPECT_EQ(dsound::CreateDevice(reinterpret_cast<const GUID*>(&outer), &other, nullptr), DSERR_NODRIVER)
        << "only the default device";
    // The arguments are valid this time, but the fixture's device still exists.
    EXPECT_EQ(dsound::CreateDevice(nullptr, &other, nullptr), DSERR_ALLOCATED);
    EXPECT_TRUE(m_Host->IsAudioOpen());
    EXPECT_EQ(m_Host->GetAudioRate(), 22050);

    m_Sound->Release();
    m_Sound = nullptr;
    EXPECT_FALSE(m_Host->IsAudioOpen()) << "the last release closes the stream";
    // The test takes the host's audio stream itself, so the failure below comes from the stream
    // and not from another device.
    ASSERT_TRUE(m_Host->OpenAudio(44100, [](int16_t*, int) {}));
    EXPECT_EQ(dsound::CreateDevice(nullptr, &other, nullptr), DSERR_NODRIVER) << "the host's audio is taken";
    m_Host->CloseAudio();
    // Succeeds once the stream is free again, and gives TearDown a device to release.
    ASSERT_EQ(dsound::CreateDevice(nullptr, &m_Sound, nullptr), DS_OK);
}

TEST_F(DSoundTest, CooperativeLevelNeedsAWindowAndAKnownLevel)
{
    EXPECT_EQ(m_Sound->SetCooperativeLevel(nullptr, DSSCL_NORMAL), DSERR_INVALIDPARAM);
    // A handle that is not null but names no window is refused like a null one.
    EXPECT_EQ(m_Sound->SetCooperativeLevel(reinterpret_cast<HWND>(0x1234), DSSCL_NORMAL), DSERR_INVALIDPARAM);
    EXPECT_EQ(m_Sound->SetCooperativeLevel(m_Window, 0), DSERR_INVALIDPARAM);
    // One above the highest level; 0, just tested, is one below the lowest.
    EXPECT_EQ(m_Sound->SetCooperativeLevel(m_Window, DSSCL_WRITEPRIMARY + 1), DSERR_INVALIDPARAM);

    // The fixture has set a level already, so a new device is needed to see the state before one
    // is set.
    m_Sound->Release();
    ASSERT_EQ(dsound::CreateDevice(nullptr, &m_Sound, nullptr), DS_OK);
    HRESULT result = DS_OK;
    EXPECT_EQ(MakeBuffer(PcmFormat(1, 16, 22050), 64, dsound_test::kControls, &result), nullptr);
    EXPECT_EQ(result, DSERR_PRIOLEVELNEEDED) << "no buffers before a level is set";
}

// The table varies format and size through MakeBuffer, which fills in a correct description. The
// cases after it build descriptions by hand, because their faults lie in fields that MakeBuffer
// does not let a test choose.
TEST_F(DSoundTest, BufferDescriptionsAreChecked)
{
    struct Case
    {
        const char* What;
        WAVEFORMATEX Format;
        DWORD Bytes;
        HRESULT Expected;
    };
    // The two altered formats are valid but for one field each: the tag here, and below it an
    // alignment of 2 where 2 channels of 16 bits need 4.
    WAVEFORMATEX adpcm = PcmFormat(1, 16, 22050);
    adpcm.wFormatTag = 2;
    WAVEFORMATEX misaligned = PcmFormat(2, 16, 22050);
    misaligned.nBlockAlign = 2;
    // Sizes are tried at the lower limit, 4 accepted and 3 refused, and just above the upper one.
    // 4097 bytes is accepted although it is not a whole number of 4-byte frames. The rates 99 and
    // 100001 lie one step outside the playable range.
    const Case cases[] = {
        {"8-bit mono", PcmFormat(1, 8, 11025), 4, DS_OK},
        {"16-bit stereo", PcmFormat(2, 16, 44100), 4096, DS_OK},
        {"odd size", PcmFormat(2, 16, 44100), 4097, DS_OK},
        {"too small", PcmFormat(1, 8, 11025), 3, DSERR_INVALIDPARAM},
        {"too large", PcmFormat(1, 8, 11025), DSBSIZE_MAX + 1, DSERR_INVALIDPARAM},
        {"not PCM", adpcm, 64, DSERR_BADFORMAT},
        {"three channels", PcmFormat(3, 16, 22050), 64, DSERR_BADFORMAT},
        {"24 bits", PcmFormat(2, 24, 22050), 64, DSERR_BADFORMAT},
        {"rate too low", PcmFormat(1, 16, 99), 64, DSERR_BADFORMAT},
        {"rate too high", PcmFormat(1, 16, 100001), 64, DSERR_BADFORMAT},
        {"block alignment", misaligned, 64, DSERR_BADFORMAT},
    };
    for (const Case& c : cases)
    {
        HRESULT result = DS_OK;
        LPDIRECTSOUNDBUFFER buffer = MakeBuffer(c.Format, c.Bytes, dsound_test::kControls, &result);
        EXPECT_EQ(result, c.Expected) << c.What;
        // A buffer comes back exactly when the call succeeds, so a refusal must leave the pointer
        // null.
        EXPECT_EQ(buffer != nullptr, c.Expected == DS_OK) << c.What;
    }

    WAVEFORMATEX format = PcmFormat(1, 16, 22050);
    // Another non-null dummy, to show that refused calls reset it.
    LPDIRECTSOUNDBUFFER buffer = reinterpret_cast<LPDIRECTSOUNDBUFFER>(1);
    // The size field is one byte short while the rest is valid, so it alone causes the refusal.
    DSBUFFERDESC description{sizeof(DSBUFFERDESC) - 1, 0, 64, 0, &format};
    EXPECT_EQ(m_Sound->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_INVALIDPARAM) << "size field";
    description = {sizeof(DSBUFFERDESC), 0, 64, 0, nullptr};
    EXPECT_EQ(m_Sound->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_INVALIDPARAM) << "no format";
    EXPECT_EQ(buffer, nullptr);
    // A null format is right for a primary buffer, which leaves the 64 bytes as the reason to
    // refuse.
    description = {sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 64, 0, nullptr};
    EXPECT_EQ(m_Sound->CreateSoundBuffer(&description, &buffer, nullptr), DSERR_INVALIDPARAM)
        << "a primary buffer has no size";
    EXPECT_EQ(m_Sound->CreateSoundBuffer(nullptr, &buffer, nullptr), DSERR_INVALIDPARAM);
}

// The primary buffer stands for the device's output: its format decides the rate of the host's
// stream, and the calls that handle samples or playback are refused.
TEST_F(DSoundTest, PrimaryFormatSetsTheMixingRate)
{
    const DSBUFFERDESC description{sizeof(DSBUFFERDESC), DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr};
    LPDIRECTSOUNDBUFFER primary = nullptr;
    ASSERT_EQ(m_Sound->CreateSoundBuffer(&description, &primary, nullptr), DS_OK);
    // Created without MakeBuffer, so it has to be added by hand for TearDown to release it.
    m_Buffers.push_back(primary);

    const WAVEFORMATEX fast = PcmFormat(2, 16, 44100);
    // 12 bits per sample is not playable, though the alignment of 3 agrees with it.
    const WAVEFORMATEX wrong = PcmFormat(2, 12, 44100);
    EXPECT_EQ(primary->SetFormat(&wrong), DSERR_BADFORMAT);
    EXPECT_EQ(primary->SetFormat(nullptr), DSERR_INVALIDPARAM);
    // Lowering the level makes the same valid format fail, and the rate must stay at 22050.
    // Raising it to DSSCL_PRIORITY is then enough for the change to go through.
    ASSERT_EQ(m_Sound->SetCooperativeLevel(m_Window, DSSCL_NORMAL), DS_OK);
    EXPECT_EQ(primary->SetFormat(&fast), DSERR_PRIOLEVELNEEDED);
    EXPECT_EQ(m_Host->GetAudioRate(), 22050);
    ASSERT_EQ(m_Sound->SetCooperativeLevel(m_Window, DSSCL_PRIORITY), DS_OK);
    EXPECT_EQ(primary->SetFormat(&fast), DS_OK);
    EXPECT_EQ(m_Host->GetAudioRate(), 44100) << "the stream reopens at the new rate";

    DWORD status = 0;
    EXPECT_EQ(primary->GetStatus(&status), DS_OK);
    // Reported as playing and looping although Play was never called on it.
    EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    LPVOID part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(primary->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    EXPECT_EQ(primary->Play(0, 0, DSBPLAY_LOOPING), DSERR_INVALIDCALL);
    EXPECT_EQ(primary->SetVolume(0), DSERR_INVALIDCALL);
    LPDIRECTSOUNDBUFFER duplicate = nullptr;
    EXPECT_EQ(m_Sound->DuplicateSoundBuffer(primary, &duplicate), DSERR_INVALIDCALL);
    EXPECT_EQ(duplicate, nullptr);
}

// The original gets settings that differ from the defaults, so that copied values can be told from
// initial ones. Its playing state and position are changed as well, to show that those are not
// copied.
TEST_F(DSoundTest, DuplicatesShareSamplesAndStartWithTheOriginalsSettings)
{
    LPDIRECTSOUNDBUFFER original =
        MakeFilled(PcmFormat(1, 16, 22050), std::vector<int16_t>{100, 200, 300, 400});
    ASSERT_NE(original, nullptr);
    ASSERT_EQ(original->SetVolume(-600), DS_OK);
    ASSERT_EQ(original->SetPan(2500), DS_OK);
    ASSERT_EQ(original->SetFrequency(11025), DS_OK);
    // Byte 4 is frame 2 of this 16-bit mono buffer, so a duplicate that copied the position would
    // not report 0.
    ASSERT_EQ(original->SetCurrentPosition(4), DS_OK);
    ASSERT_EQ(original->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

    LPDIRECTSOUNDBUFFER duplicate = nullptr;
    ASSERT_EQ(m_Sound->DuplicateSoundBuffer(original, &duplicate), DS_OK);
    m_Buffers.push_back(duplicate);
    LONG volume = 0;
    LONG pan = 0;
    DWORD frequency = 0;
    EXPECT_EQ(duplicate->GetVolume(&volume), DS_OK);
    EXPECT_EQ(duplicate->GetPan(&pan), DS_OK);
    EXPECT_EQ(duplicate->GetFrequency(&frequency), DS_OK);
    EXPECT_EQ(volume, -600);
    EXPECT_EQ(pan, 2500);
    EXPECT_EQ(frequency, 11025u);
    EXPECT_EQ(StatusOf(duplicate), 0u) << "a duplicate starts stopped";
    EXPECT_EQ(PlayCursorOf(duplicate), 0u);

    const int16_t changed = 555;
    Write(original, 0, &changed, sizeof(changed));
    // The original was looping; left playing, it would be mixed into the output checked below.
    ASSERT_EQ(original->Stop(), DS_OK);
    // Full volume, centred pan and the format's own 22050 Hz, equal to the output rate, let
    // samples pass unchanged. One output frame then moves the duplicate by exactly one sample, and
    // the mono value appears on both sides.
    ASSERT_EQ(duplicate->SetVolume(0), DS_OK);
    ASSERT_EQ(duplicate->SetPan(0), DS_OK);
    ASSERT_EQ(duplicate->SetFrequency(DSBFREQUENCY_ORIGINAL), DS_OK);
    ASSERT_EQ(duplicate->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Render(1), (std::vector<int16_t>{555, 555})) << "writes to the original reach the duplicate";

    EXPECT_EQ(original->Release(), 0u) << "a duplicate holds no reference to its original";
    // The original was made first, so it is the first entry; it has just been released and
    // TearDown must not release it again.
    m_Buffers.erase(m_Buffers.begin());
    // Playback continues at the second sample, read from the block that the original and the
    // duplicate shared.
    EXPECT_EQ(Render(1), (std::vector<int16_t>{200, 200})) << "the samples outlive the original";
    EXPECT_EQ(duplicate->AddRef(), 2u);
    EXPECT_EQ(duplicate->Release(), 1u);
}

// A buffer holds the device's core through a shared pointer and locks the mutex of its mixer, so
// it can outlive the device object. TearDown releases this buffer only after the device has gone.
TEST_F(DSoundTest, ReleasingTheDeviceSilencesTheBuffersStillHeld)
{
    LPDIRECTSOUNDBUFFER buffer = MakeFilled(PcmFormat(1, 16, 22050), std::vector<int16_t>{100, 200});
    ASSERT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);
    // The extra reference shows that the stream stays open until the count reaches 0, not until
    // the first release.
    EXPECT_EQ(m_Sound->AddRef(), 2u);
    EXPECT_EQ(m_Sound->Release(), 1u);
    EXPECT_TRUE(m_Host->IsAudioOpen());
    EXPECT_EQ(m_Sound->Release(), 0u);
    m_Sound = nullptr;
    EXPECT_FALSE(m_Host->IsAudioOpen());
    // The buffer was looping, so it is the device's release that stopped it.
    EXPECT_EQ(StatusOf(buffer), 0u);
    EXPECT_EQ(buffer->SetVolume(-100), DS_OK) << "a buffer held on stays safe to call";
}

// Loads the module as a game would, by its Windows name from the game folder, and creates a device
// through the exported function.
TEST_F(DSoundTest, TheModuleHandsOutTheDeviceByName)
{
    testing_support::TempGameFolder game;
    std::filesystem::copy_file(DSOUND_MODULE_PATH, game.HostPath("dsound.so"));
    // The fixture's device has to go first, or the module's call would be refused because one
    // already exists.
    m_Sound->Release();
    m_Sound = nullptr;

    HMODULE module = LoadLibraryA("DSOUND.DLL");
    ASSERT_NE(module, nullptr);
    auto create = reinterpret_cast<DirectSoundCreateProc>(GetProcAddress(module, "DirectSoundCreate"));
    ASSERT_NE(create, nullptr);
    ASSERT_EQ(create(nullptr, &m_Sound, nullptr), DS_OK);
    // The stream opened on this test's own host, so the module's function reaches the same host as
    // the direct calls do.
    EXPECT_TRUE(m_Host->IsAudioOpen());
    // Released before the library is freed, and set to null so that TearDown does not touch a
    // device from an unloaded module.
    m_Sound->Release();
    m_Sound = nullptr;
    EXPECT_TRUE(FreeLibrary(module));
}
} // namespace
