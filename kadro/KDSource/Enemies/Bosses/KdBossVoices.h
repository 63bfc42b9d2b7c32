#pragma once
// CKdBossVoices: the spoken sounds of a boss, files of the voices folder by sound event.
// An event has one file or two, of which an even rand() plays the first; every file is
// played without the flag at full volume. The names are static objects registered at
// program start and live as long as the program.

#include "ZephFileSystem.h"

#include <initializer_list>
#include <memory>
#include <vector>

class CKdEnemy;

class CKdBossVoices
{
public:
    struct SEvent
    {
        int m_Event;
        const char* m_First;
        const char* m_Second = nullptr;
    };

    explicit CKdBossVoices(std::initializer_list<SEvent> a_Events);

    bool Has(int a_Event) const { return Find(a_Event) != nullptr; }
    // An event without files plays nothing.
    void Play(CKdEnemy& a_Enemy, int a_Event) const;

private:
    struct SFiles
    {
        int m_Event;
        std::vector<std::unique_ptr<CZephSoundFileName>> m_Files;
    };

    const SFiles* Find(int a_Event) const;

    std::vector<SFiles> m_Events;
};
