#pragma once
// CKdSoundWrapper: one spoken sample at a time from the voices folder, played once per
// load. It holds counted references to the last loaded definition and to the sound that
// played it; a new load stops that sound and lets the sound system drop what nobody
// uses any more.

#include "WexObject.h"
#include "WexRC.h"
#include "ZephSound.h"
#include "ZephSoundDef.h"

#include <string>

class CKdSoundWrapper : public CWexObject
{
public:
    CKdSoundWrapper() = default;
    // Releases the sound, then the definition (members go in reverse order), without
    // stopping the sound.
    ~CKdSoundWrapper() override = default;
    CKdSoundWrapper(const CKdSoundWrapper&) = delete;
    CKdSoundWrapper& operator=(const CKdSoundWrapper&) = delete;

    // Stops the held sound, then loads the sample when sound is available; true when a
    // definition is held afterwards (an earlier one stays when sound is not available).
    bool LoadSound(const std::string& a_FileName);
    // Plays the loaded sample once; nothing while a sound is held.
    void Play(const std::string& a_FileName);
    // LoadSound, then Play when it answered true.
    void LoadAndPlay(const std::string& a_FileName);

    const CWexRCPointer<CZephSoundDef>& GetSoundDef() const { return m_SoundDef; }
    const CWexRCPointer<CZephSound>& GetSound() const { return m_Sound; }

private:
    void ReleaseSound();

    CWexRCPointer<CZephSoundDef> m_SoundDef;
    CWexRCPointer<CZephSound> m_Sound;
};
