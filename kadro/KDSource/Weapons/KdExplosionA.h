#pragma once
// CKdExplosionA: the explosion where one of the hero's shots ends. Over the framework's
// standard explosion it replaces only the time line: eight fireball frames of its kind
// within 700 ms, the shot's hit sound, a flickering coloured light that outlives it and,
// for two kinds, a shock-wave ring. It deals no damage. It owns a copy of the sound file
// name; the sub level owns the explosion once it is added.

#include "ZephExplosionA.h"
#include "ZephFileSystem.h"

class CKdExplosionA : public CZephExplosionA
{
public:
    // The kinds; every value other than 1 to 4 is the standard one.
    static constexpr int EK_STANDARD = 0;
    static constexpr int EK_SUPER = 1;
    static constexpr int EK_GENERIC = 2;
    static constexpr int EK_RED = 3;
    static constexpr int EK_YELLOW = 4;

    // No cells yet; the caller enables, places and adds it.
    CKdExplosionA(CZephSoundFileName a_SoundFileName, int a_Kind, float a_Size);
    ~CKdExplosionA() override;

    int GetKind() const { return m_Kind; }
    float GetExplosionSize() const { return m_Size; }
    const CZephSoundFileName& GetSoundFileName() const { return m_SoundFileName; }

    // Derived from the size in single precision: the frame unit, the light radius and
    // the sound's volume factor (0.4 to 0.98).
    float GetFrameUnit() const;
    int GetLightRadius() const;
    float GetVolume() const;

protected:
    // Ring (kinds 1 and 2), sound, light, then the eight frames.
    void DoCreateAnimation() override;

private:
    void AddRing();
    void AddSound();
    void AddLight();
    void AddFrames();

    int m_Kind;
    float m_Size;
    CZephSoundFileName m_SoundFileName;
};
