#pragma once
// A sound: one playing instance of a sound definition on an engine channel. It keeps
// what was asked for (volume, frequency, pan and, for a positioned sound, the place)
// and hands the engine the values that follow from them, the channel's volume setting
// and the listener whenever one of these changes. Counted: the sound system's lists
// and the game objects that stop or re-tune it share it.

#include "WexRC.h"

#include "Engine/kyVec3d.h"

class CZephSoundDef;

class CZephSound : public CWexRC
{
public:
    CZephSound(int a_Channel, const CWexRCPointer<CZephSoundDef>& a_SoundDef);
    // Stops the channel.
    ~CZephSound() override;
    CZephSound(const CZephSound&) = delete;
    CZephSound& operator=(const CZephSound&) = delete;

    // True while the engine plays the channel; once it has finished, always false.
    bool IsPlaying();
    void Stop();
    // Hands the engine the volume, frequency and pan that follow from the request, the
    // channel's volume and, for a positioned sound, the listener. Nothing once finished.
    void Modify();
    // Re-applies even an unchanged volume.
    void SetVolume(float a_Volume);
    // An unchanged factor does nothing.
    void SetFrequency(float a_Frequency);

    int GetChannel() const;
    const CWexRCPointer<CZephSoundDef>& GetSoundDef() const { return m_SoundDef; }
    float GetLogVolume() const { return m_LogVolume; }
    float GetAppliedFrequency() const { return m_AppliedFrequency; }
    float GetAppliedPan() const { return m_AppliedPan; }
    float GetVolume() const { return m_Volume; }
    float GetFrequency() const { return m_Frequency; }
    float GetPan() const { return m_Pan; }
    bool GetIs3D() const { return m_Is3D; }
    bool GetFollow() const { return m_Follow; }
    bool GetIsMusic() const { return m_IsMusic; }
    const kyVec3d& GetPosition() const { return m_Position; }

    // Set by the sound system as it starts the sound.
    void SetApplied(float a_LogVolume, float a_Frequency, float a_Pan);
    void SetRequested(float a_Volume, float a_Frequency, float a_Pan);
    void SetStarted(bool a_IsMusic);
    void SetPlace(const kyVec3d& a_Position, bool a_Follow);
    // Its channel plays for another sound now: this one stays finished.
    void SetFinished() { m_IsPlaying = false; }

private:
    // It checks a reused channel's definition.
    friend class CZephSoundSystem;

    int m_Sound;
    float m_LogVolume = 1.0f;
    float m_AppliedFrequency = 0.0f;
    float m_AppliedPan = 0.0f;
    float m_Volume = 1.0f;
    float m_Frequency = 0.0f;
    float m_Pan = 0.0f;
    bool m_IsPlaying = false;
    bool m_Is3D = false;
    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    bool m_Follow = false;
    CWexRCPointer<CZephSoundDef> m_SoundDef;
    bool m_IsMusic = false;
};
