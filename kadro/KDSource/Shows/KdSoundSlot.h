#pragma once
// CKdSoundSlot: one sound of a show: its file name in the sounds folder, the counted
// definition that keeps it loaded and the counted instance that plays it. The show owns
// its slots by value; a slot stops nothing when it goes, the sound system drops what
// nobody holds.

#include "WexRC.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"

#include <string>

class CKdSoundSlot
{
public:
    // The mixer takes no channel louder than full: louder requests play at full.
    static constexpr float MAX_VOLUME = 1.0f;

    explicit CKdSoundSlot(std::string a_FileName) : m_FileName(std::move(a_FileName)) {}

    // Stops the slot's sound and loads its definition when sound is available, with a
    // trace when it cannot; true when a definition is held.
    bool Load();
    // Stops and drops the playing sound; nothing when there is none.
    void Stop();
    // Stops the held sound, then plays the loaded definition unpositioned with pan 0.
    // Frequency is a factor of the recorded rate (0 keeps it).
    void Play(bool a_Loop, float a_Volume, float a_Frequency);

    const std::string& GetFileName() const { return m_FileName; }
    bool HasSoundDef() const { return m_SoundDef.IsNotNull(); }
    // Null when nothing plays.
    const CWexRCPointer<CZephSound>& GetSound() const { return m_Sound; }

private:
    std::string m_FileName;
    CWexRCPointer<CZephSoundDef> m_SoundDef;
    CWexRCPointer<CZephSound> m_Sound;
};
