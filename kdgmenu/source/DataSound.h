#pragma once
// The menu's music and voice samples: one looping music piece and any number of
// samples sounding at once, one of them the current sound that screens wait for.
// Samples come from the sound folder, else from the resource archive.

#include "DataResourceMgr.h"
#include "WexWave.h"

#include "dsound/DirectSound.h"

#include <memory>
#include <string>
#include <vector>

// One playing sample's buffer; destroying it stops and releases the buffer.
class TWexSoundBuffer : public vcl::TObject
{
public:
    // Takes over a_Buffer; a_Milliseconds is how long the sample plays.
    TWexSoundBuffer(LPDIRECTSOUNDBUFFER a_Buffer, DWORD a_Milliseconds);
    ~TWexSoundBuffer() override;

    LPDIRECTSOUNDBUFFER Buffer() const { return m_Buffer; }
    DWORD Milliseconds() const { return m_Milliseconds; }

private:
    LPDIRECTSOUNDBUFFER m_Buffer;
    DWORD m_Milliseconds;
};

class TSoundManager : public vcl::TObject
{
public:
    // Opens the sound device on a_MainWindow. a_SoundFolder ends with a backslash;
    // the resource manager is not owned.
    // The menu has one: it is Instance() from construction to destruction.
    TSoundManager(TResourceManager* a_ResourceManager, HWND a_MainWindow, std::string a_SoundFolder);
    ~TSoundManager() override;
    // The live sound manager; null when there is none.
    static TSoundManager* Instance();

    // Empty: the music is looked up in the sound folder.
    void SetMusicFolder(std::string a_Folder) { m_MusicFolder = std::move(a_Folder); }
    const std::string& MusicFolder() const { return m_MusicFolder; }
    const std::string& SoundFolder() const { return m_SoundFolder; }

    // "\MenuMuz.WAV" of the music folder, else of the sound folder; never from the archive.
    void LoadMusic();
    void StartMusic(int a_Volume);
    void StopMusic();
    // Only once the music plays; StartMusic takes its own volume.
    void SetMusicVolume(int a_Volume);

    // Plays the wave once at a_Volume; with a_IsCurrent it becomes the current sound.
    void PlayWave(const TWexWave& a_Wave, int a_Volume, bool a_IsCurrent);
    // a_Name + ".WAV" from the sound folder, else from the archive; a missing sample
    // is a trace error and plays nothing.
    void PlayWaveFromFile(const std::string& a_Name, int a_Volume, bool a_IsCurrent);

    // Stops, removes and frees a_Buffer's entry; failures raise "Problem stopping soundbuffer".
    void StopSoundBuffer(TWexSoundBuffer* a_Buffer);
    void StopCurrentSound();
    // Frees the samples that have finished.
    void CleanUp();
    void StopAll();

    TWexSoundBuffer* CurrentSound() const { return m_CurrentSound; }
    void SetCurrentSound(TWexSoundBuffer* a_Buffer) { m_CurrentSound = a_Buffer; }
    bool MusicAvailable() const;
    bool SoundAvailable() const;
    LPDIRECTSOUNDBUFFER MusicBuffer() const { return m_MusicBuffer; }
    int PlayingCount() const { return static_cast<int>(m_Playing.size()); }

    // The current sound's buffer status (1 playing, 2 lost, 4 looping); 2 without one.
    DWORD GetCurrentSoundStatus() const;
    // Returns once the current sound no longer plays (or has played for its own length
    // and a grace period more, so that a device that stopped pulling samples cannot
    // hold the menu for ever); the last status.
    DWORD WaitForCurrentSound() const;

    static constexpr const char* MUSIC_NAME = "\\MenuMuz";
    static constexpr const char* WAVE_EXTENSION = ".WAV";
    static constexpr DWORD WAIT_GRACE_MILLISECONDS = 500;

private:
    void ReleaseMusicBuffer();
    // GetCurrentSoundStatus without its trace line, for the wait's loop.
    DWORD CurrentStatus() const;

    TWexSoundBuffer* m_CurrentSound = nullptr;
    std::string m_SoundFolder;
    std::string m_MusicFolder;
    TResourceManager* m_ResourceManager;
    TWexWave m_Music;
    bool m_MusicLoaded = false;
    LPDIRECTSOUNDBUFFER m_MusicBuffer = nullptr;
    std::vector<std::unique_ptr<TWexSoundBuffer>> m_Playing;
};
