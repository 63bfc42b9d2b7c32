#pragma once
// The sound files of an enemy kind, "<base>1.wav" to "<base>6.wav": idle 1 or 2 by an
// even or odd rand(), alert 3, attack 4, pain 5, death 6. A kind with one idle file of
// its own (the bats) plays it with the flag set at volume 0.4, so that its next sound
// replaces it. The files are static names registered at program start and live as long
// as the program.

#include "ZephFileSystem.h"

#include <array>
#include <memory>

class CKdEnemy;

class CKdKindSounds
{
public:
    // Six files of a_Base; with a_OwnIdle that one file for idling and no "<base>1/2".
    explicit CKdKindSounds(const char* a_Base, const char* a_OwnIdle = nullptr);

    // Events 0 to 4; any other plays nothing.
    void Play(CKdEnemy& a_Enemy, int a_Event) const;
    // The file of one of the events 1 to 4, for a kind that plays it its own way.
    const CZephSoundFileName& GetEventFile(int a_Event) const;

private:
    std::unique_ptr<CZephSoundFileName> m_Idle[2];
    std::array<std::unique_ptr<CZephSoundFileName>, 4> m_Events;
    bool m_OwnIdle;
};
