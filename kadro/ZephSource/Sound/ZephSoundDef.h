#pragma once
// A sound definition: one wave sample loaded into the engine, known by its file name
// without folder, with its volume relative to the other sounds from section "Volumes"
// of ".\Settings\Volume.ini". Counted: the definition manager's list and every sound
// that plays it share it.

#include "WexRC.h"

#include <string>

class CZephSoundSystem;

class CZephSoundDef : public CWexRC
{
public:
    // Reads the volume, clamped to 0 .. 1.0 with a trace; a missing key is written with 1.0.
    CZephSoundDef(CZephSoundSystem* a_SoundSystem, const std::string& a_Name);
    CZephSoundDef(const CZephSoundDef&) = delete;
    CZephSoundDef& operator=(const CZephSoundDef&) = delete;

    const std::string& GetName() const { return m_Name; }
    CZephSoundSystem* GetSoundSystem() const { return m_SoundSystem; }
    // The engine's sample number; 0 until loaded.
    int GetDefinition() const { return m_Definition; }
    void SetDefinition(int a_Definition) { m_Definition = a_Definition; }
    // A preloaded definition stays loaded when nothing uses it.
    bool GetPreload() const { return m_Preload; }
    void SetPreload(bool a_Preload) { m_Preload = a_Preload; }
    float GetVolume() const { return m_Volume; }

private:
    int m_Definition = 0;
    std::string m_Name;
    CZephSoundSystem* m_SoundSystem;
    bool m_Preload = false;
    float m_Volume = 1.0f;
};
