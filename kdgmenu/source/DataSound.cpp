/*
 * Plays sounds through DirectSound buffers: one for the looping music and a list of owned entries
 * for the samples. A sample is read from a loose file or an archive entry into a wave, put into a
 * new buffer and kept in m_Playing until it is stopped or found finished, which PlayWave checks
 * each time it starts. m_CurrentSound only points into that list, so code that erases an entry
 * clears the pointer first. StartMusic does nothing until LoadMusic has succeeded.
 */
#include "DataSound.h"

#include "CoolBug.h"
#include "MenuDirectSound.h"
#include "MenuVolume.h"
#include "ResourceNames.h"
#include "TraceScope.h"

#include "win32/File.h"
#include "win32/Time.h"

namespace
{
DWORD PlayMilliseconds(const TWexWave& a_Wave)
{
    const DWORD bytesPerSecond = a_Wave.WaveFormat()->nAvgBytesPerSec;
    // Avoids a division by zero; with a length of 0 the wait for the sound lasts only its grace
    // period.
    if (bytesPerSecond == 0)
        return 0;
    // Computed in 64 bits because 1000 times the size passes 32 bits from about 4.3 million bytes
    // on. 44100 bytes at 22050 bytes per second give 2000 ms.
    return static_cast<DWORD>(uint64_t{a_Wave.DataSize()} * 1000 / bytesPerSecond);
}

bool FileExists(const std::string& a_Path)
{
    const DWORD attributes = GetFileAttributesA(a_Path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

TSoundManager*& InstanceSlot()
{
    static TSoundManager* MODULE_Instance = nullptr;
    return MODULE_Instance;
}
} // namespace

TWexSoundBuffer::TWexSoundBuffer(LPDIRECTSOUNDBUFFER a_Buffer, DWORD a_Milliseconds)
    : m_Buffer(a_Buffer), m_Milliseconds(a_Milliseconds)
{
}

TWexSoundBuffer::~TWexSoundBuffer()
{
    m_Buffer->Stop();
    m_Buffer->Release();
}

TSoundManager::TSoundManager(TResourceManager* a_ResourceManager, HWND a_MainWindow,
                             std::string a_SoundFolder)
    : m_SoundFolder(std::move(a_SoundFolder)), m_ResourceManager(a_ResourceManager)
{
    const TTraceScope trace(ClassName() + ".Create");
    InitDirectSound(a_MainWindow);
    InstanceSlot() = this;
}

TSoundManager* TSoundManager::Instance()
{
    return InstanceSlot();
}

TSoundManager::~TSoundManager()
{
    const TTraceScope trace(ClassName() + ".Destroy");
    // Only the registered manager clears the slot, so destroying another one leaves Instance() as
    // it is.
    if (InstanceSlot() == this)
        InstanceSlot() = nullptr;
    StopMusic();
    StopAll();
    ReleaseMusicBuffer();
    // The device goes last, after StopAll and ReleaseMusicBuffer have given up the buffers made on
    // it.
    ReleaseDirectSound();
}

void TSoundManager::LoadMusic()
{
    Debug().InProc(ClassName() + ".LoadMusic", TRACE_ONE_LINE);
    const std::string path =
        (m_MusicFolder.empty() ? m_SoundFolder : m_MusicFolder) + MUSIC_NAME + WAVE_EXTENSION;
    // Cleared before the attempt, so after a failed reload StartMusic does nothing, even if a
    // piece was loaded earlier.
    m_MusicLoaded = false;
    if (FileExists(path))
    {
        try
        {
            m_Music.LoadFromFile(path);
            m_MusicLoaded = true;
            return;
        }
        catch (const vcl::Exception& a_Error)
        {
            Debug().WriteError(a_Error.Message());
        }
    }
    Debug().WriteError("unable to load music : " + path);
}

void TSoundManager::StartMusic(int a_Volume)
{
    const TTraceScope trace(ClassName() + ".StartMusic");
    if (!MusicAvailable())
        return;
    // A restart gives up the former buffer first; otherwise its only pointer would be overwritten
    // and the buffer never released.
    ReleaseMusicBuffer();
    m_MusicBuffer = CreateSoundBufferFor(m_Music);
    if (m_MusicBuffer == nullptr)
        return;
    SetMusicVolume(a_Volume);
    if (FillSoundBuffer(m_Music, m_MusicBuffer))
        m_MusicBuffer->Play(0, 0, DSBPLAY_LOOPING);
}

void TSoundManager::StopMusic()
{
    const TTraceScope trace(ClassName() + ".StopMusic");
    if (m_MusicBuffer != nullptr)
        m_MusicBuffer->Stop();
}

void TSoundManager::SetMusicVolume(int a_Volume)
{
    const TTraceScope trace(ClassName() + ".SetMusicVolume");
    if (!SoundAvailable() || m_MusicBuffer == nullptr)
        return;
    Debug().WriteMessage("setting vol.");
    m_MusicBuffer->SetVolume(VolumeToAttenuation(a_Volume));
}

void TSoundManager::PlayWave(const TWexWave& a_Wave, int a_Volume, bool a_IsCurrent)
{
    const TTraceScope trace(ClassName() + ".PlayWave");
    CleanUp();
    if (!SoundOn())
        return;
    const LPDIRECTSOUNDBUFFER buffer = CreateSoundBufferFor(a_Wave);
    if (buffer == nullptr)
        return;
    // From here the entry owns the buffer, so the return after a failed fill also stops and
    // releases it.
    auto entry = std::make_unique<TWexSoundBuffer>(buffer, PlayMilliseconds(a_Wave));
    if (!FillSoundBuffer(a_Wave, buffer))
        return;
    buffer->SetVolume(VolumeToAttenuation(a_Volume));
    buffer->Play(0, 0, 0);
    if (a_IsCurrent)
        m_CurrentSound = entry.get();
    // Moving the unique_ptr leaves the entry at its address, so m_CurrentSound stays valid here
    // and when the vector grows.
    m_Playing.push_back(std::move(entry));
}

void TSoundManager::PlayWaveFromFile(const std::string& a_Name, int a_Volume, bool a_IsCurrent)
{
    const TTraceScope trace(ClassName() + ".PlayWaveFromFile", {a_Name});
    const std::string file = a_Name + WAVE_EXTENSION;
    TWexWave wave;
    if (LooseFileExists(m_SoundFolder, file))
        wave.LoadFromFile(m_SoundFolder + file);
    else if (IsBareName(file) && m_ResourceManager != nullptr && m_ResourceManager->EntryExists(file))
        m_ResourceManager->GetWav(file, &wave);
    else
    {
        Debug().WriteError("Unable to load: " + file);
        return;
    }
    PlayWave(wave, a_Volume, a_IsCurrent);
}

void TSoundManager::StopSoundBuffer(TWexSoundBuffer* a_Buffer)
{
    const TTraceScope trace(ClassName() + ".StopSoundBuffer");
    try
    {
        // Walks from the back, because erase returns the position after the removed entry and the
        // next decrement then reaches the one before it. Of entries 0, 1 and 2, erasing 1 gives
        // the place of the old 2, and the next step goes to 0.
        for (auto entry = m_Playing.end(); entry != m_Playing.begin();)
        {
            --entry;
            if (entry->get() != a_Buffer)
                continue;
            if (m_CurrentSound == a_Buffer)
                m_CurrentSound = nullptr;
            entry = m_Playing.erase(entry);
        }
    }
    catch (const std::exception&)
    {
        throw vcl::Exception("Problem stopping soundbuffer");
    }
}

void TSoundManager::StopCurrentSound()
{
    const TTraceScope trace(ClassName() + ".StopCurrentSound");
    if (m_CurrentSound != nullptr)
        StopSoundBuffer(m_CurrentSound);
}

void TSoundManager::CleanUp()
{
    for (auto entry = m_Playing.end(); entry != m_Playing.begin();)
    {
        --entry;
        DWORD status = 0;
        (*entry)->Buffer()->GetStatus(&status);
        if (status & DSBSTATUS_PLAYING)
            continue;
        if (m_CurrentSound == entry->get())
            m_CurrentSound = nullptr;
        entry = m_Playing.erase(entry);
    }
}

void TSoundManager::StopAll()
{
    m_CurrentSound = nullptr;
    m_Playing.clear();
}

bool TSoundManager::MusicAvailable() const
{
    return m_MusicLoaded && SoundOn();
}

bool TSoundManager::SoundAvailable() const
{
    return SoundOn();
}

DWORD TSoundManager::GetCurrentSoundStatus() const
{
    const TTraceScope trace(ClassName() + ".GetCurrentSoundStatus");
    return CurrentStatus();
}

DWORD TSoundManager::CurrentStatus() const
{
    DWORD status = 0;
    // The value 2 lacks the playing bit, so WaitForCurrentSound returns at once when there is no
    // current sound.
    if (m_CurrentSound == nullptr || m_CurrentSound->Buffer()->GetStatus(&status) != DS_OK)
        return 2;
    return status;
}

DWORD TSoundManager::WaitForCurrentSound() const
{
    const TTraceScope trace(ClassName() + ".WaitForCurrentSound");
    const DWORD limit =
        (m_CurrentSound != nullptr ? m_CurrentSound->Milliseconds() : 0) + WAIT_GRACE_MILLISECONDS;
    const DWORD start = GetTickCount();
    DWORD status = CurrentStatus();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms. Only the exact value 1 keeps the loop going, so a looping sound, with status 5, is not
    // waited for.
    while (status == DSBSTATUS_PLAYING && GetTickCount() - start <= limit)
    {
        Sleep(1);
        status = CurrentStatus();
    }
    return status;
}

void TSoundManager::ReleaseMusicBuffer()
{
    if (m_MusicBuffer != nullptr)
        m_MusicBuffer->Release();
    m_MusicBuffer = nullptr;
}
