#pragma once
// The framework's sound service over the engine's sound system. It owns the loaded
// sound definitions and two lists of sounds sorted by engine channel, effects and
// music; turns the framework's linear volumes (0 .. 1) into the engine's logarithmic
// ones under a master, a sound and a music volume; places sounds in 3D relative to
// the current camera; and guards the creation of the engine's sound system with the
// crash-guard section "Sound". The engine wrapper owns the one instance.

#include "WexFloatSetting.h"
#include "WexObject.h"
#include "WexRC.h"
#include "WexSetting.h"
#include "WexSortedList.h"
#include "ZephSound.h"
#include "ZephSoundDefMgr.h"
#include "ZephSubLevel.h"

#include "Engine/kyVec3d.h"
#include "win32/Types.h"

#include <string>

struct kySound_System;
struct kyWorld;
class CZephSoundFileName;

class CZephSoundSystem : public CWexObject
{
public:
    using SoundPointer = CWexRCPointer<CZephSound>;
    using SoundDefPointer = CWexRCPointer<CZephSoundDef>;

    // A list of sounds longer than this drops its finished sounds before the next one.
    static constexpr int MAX_SOUNDS_KEPT = 25;

    // A second instance fails "Cannot create more than one instance of CZephSoundSystem".
    CZephSoundSystem();
    // Shuts down, releases the sounds and the definitions.
    ~CZephSoundSystem() override;
    CZephSoundSystem(const CZephSoundSystem&) = delete;
    CZephSoundSystem& operator=(const CZephSoundSystem&) = delete;

    // Creates the engine's sound system on the window inside the crash guard. True also
    // when sound is not allowed (nothing is made then); false when creation failed.
    bool Init(HWND a_Window);
    // Drops every sound only the list holds, the unused definitions and the engine system.
    void Shutdown();
    // Shuts down and releases the sounds and the definitions; a definition still held
    // elsewhere fails an assertion. The destructor runs it again, to no effect.
    void Free();
    bool IsInitialized() const { return m_Initialized; }
    kySound_System* GetSystem() const;
    CZephSoundDefMgr& GetSoundDefMgr();
    // The start-up load of a sound file name's definition, kept for the whole run; false
    // when the file cannot be had.
    bool PreloadSoundFileName(const CZephSoundFileName& a_FileName);

    // 0 for 0 and below, else 1 + 0.1 * log2(linear): half the volume is 0.1 lower.
    static float LinToLog(float a_Linear);
    static float LogToLin(float a_Logarithmic);
    // Sound/Allowed of ".\Settings\Computer.ini".
    static bool IsSoundAllowed();
    static void SetSoundAllowed(bool a_Allowed);
    // Whether the low-quality sound files are used: decided on the first call of the run.
    static bool GetUseLowQualitySound();
    // Tests: no instance, and the low-quality decision is made again.
    static void ResetForTests();

    // Linear volumes 0 .. 1, kept in section "Engine" of the default settings file; a
    // change re-applies the playing sounds it concerns.
    void SetMasterVolume(float a_Volume);
    void SetSoundVolume(float a_Volume);
    void SetMusicVolume(float a_Volume);
    float GetMasterVolume() const { return m_MasterVolume.GetFloat(); }
    float GetSoundVolume() const { return m_SoundVolume.GetFloat(); }
    float GetMusicVolume() const { return m_MusicVolume.GetFloat(); }

    // The 3D distances of section "3DSound" of ".\Settings\Computer.ini", overridden by
    // the sub level's section of ".\Settings\GAME.INI".
    void Apply3DSettings(const std::string& a_SubLevelSection);
    void SetMaxDistanceFactor(float a_Factor);
    float GetMinDistanceMeters() const { return m_MinDistanceMeters; }
    float GetMaxDistanceFactor() const { return m_MaxDistanceFactor; }
    // The sub level in whose world the listener stands: the game's current sub level,
    // set whenever the game makes one current; null between sub levels.
    void SetListenerSubLevel(const CWexRCPointer<CZephSubLevel>& a_SubLevel)
    {
        m_ListenerSubLevel = a_SubLevel;
    }
    // Scales the volume and frequency and shifts the pan by what the current camera
    // hears of a sound at a_Position; false, with the values left, when 3D sound is off
    // or there is no world or camera to hear it in.
    bool Apply3D(const kyVec3d& a_Position, float& a_Volume, float& a_Frequency, float& a_Pan) const;

    // Every play or create returns the sound, or null when nothing plays. Volume is
    // linear; frequency a factor of the recorded rate (0 keeps it); pan -1 .. 1.
    // Positioned effect sounds of loaded definitions; follow re-places them every frame.
    SoundPointer PlaySound(const CZephSoundFileName& a_FileName, const kyVec3d& a_Position, bool a_Loop,
                           bool a_Follow, float a_Volume = 1.0f, float a_Frequency = 0.0f,
                           float a_Pan = 0.0f);
    SoundPointer PlaySoundByName(const std::string& a_Name, const kyVec3d& a_Position, bool a_Loop,
                                 bool a_Follow, float a_Volume = 1.0f, float a_Frequency = 0.0f,
                                 float a_Pan = 0.0f);
    // Unpositioned sounds of loaded definitions.
    SoundPointer CreateExistingSound(const std::string& a_Name, bool a_Loop, float a_Volume = 1.0f,
                                     float a_Frequency = 0.0f, float a_Pan = 0.0f);
    SoundPointer CreateExistingMusic(const std::string& a_Name, bool a_Loop, float a_Volume = 1.0f,
                                     float a_Frequency = 0.0f, float a_Pan = 0.0f);
    // An unpositioned effect sound, loading its definition when needed.
    SoundPointer CreateSound(const CZephSoundFileName& a_FileName, bool a_Loop, float a_Volume = 1.0f,
                             float a_Frequency = 0.0f, float a_Pan = 0.0f);
    SoundPointer CreateSoundFromDef(const SoundDefPointer& a_SoundDef, bool a_Loop, float a_Volume = 1.0f,
                                    float a_Frequency = 0.0f, float a_Pan = 0.0f);
    SoundPointer CreateMusicFromDef(const SoundDefPointer& a_SoundDef, bool a_Loop, float a_Volume = 1.0f,
                                    float a_Frequency = 0.0f, float a_Pan = 0.0f);

    // Once per frame: re-places every playing effect sound that follows the listener.
    void UpdateSounds();
    // Drops the effect sounds only the list holds (sparing playing ones when asked),
    // then the unused definitions.
    void RemoveUnusedSounds(bool a_SkipPlaying);
    int GetSoundCount() const { return m_Sounds.Count(); }
    int GetMusicCount() const { return m_Music.Count(); }

private:
    using SoundList = CWexSortedList<SoundPointer, int>;

    bool IsPlayable() const { return IsSoundAllowed() && m_Initialized; }
    // The loaded definition, or null with a trace.
    SoundDefPointer FindExistingDef(const std::string& a_Name) const;
    SoundPointer CreateFromDef(SoundList& a_List, bool a_IsMusic, const SoundDefPointer& a_SoundDef,
                               bool a_Loop, float a_Volume, float a_Frequency, float a_Pan);
    SoundPointer FindOrAddSound(SoundList& a_List, int a_Channel, const SoundDefPointer& a_SoundDef);
    bool SetVolume(CWexFloatSetting& a_Setting, float a_Volume);
    void ModifyPlaying(SoundList& a_List);
    kyWorld* GetListenerWorld() const;

    static bool m_Created;

    CZephSoundDefMgr m_SoundDefMgr;
    kySound_System* m_System = nullptr;
    SoundList m_Sounds;
    SoundList m_Music;
    bool m_Initialized = false;
    CWexFloatSetting m_MasterVolume;
    CWexFloatSetting m_SoundVolume;
    CWexFloatSetting m_MusicVolume;
    float m_MinDistanceMeters = 0.0f;
    float m_MaxDistanceFactor = 0.0f;
    CWexSetting m_3DSoundAllowed;
    CWexRCPointer<CZephSubLevel> m_ListenerSubLevel;
};
