/*
 * Builds a kind's sound file names once and then maps enemy events to them. Idling has its own
 * slots and loudness rules, while the other four events share an array indexed by event minus one.
 */
#include "KdKindSounds.h"

#include "KdEnemy.h"

#include "WexAssert.h"

#include "crt/Rand.h"

#include <string>

namespace
{
constexpr float OWN_IDLE_VOLUME = 0.4f;
} // namespace

CKdKindSounds::CKdKindSounds(const char* a_Base, const char* a_OwnIdle) : m_OwnIdle(a_OwnIdle != nullptr)
{
    const auto file = [a_Base](int a_Number)
    {
        return std::make_unique<CZephSoundFileName>(ZEPH_SOUNDS_FOLDER,
                                                    std::string(a_Base) + std::to_string(a_Number) + ".wav");
    };
    // With an own idle file m_Idle[1] stays null, so Play() must test m_OwnIdle before it picks a
    // slot.
    if (m_OwnIdle)
        m_Idle[0] = std::make_unique<CZephSoundFileName>(ZEPH_SOUNDS_FOLDER, a_OwnIdle);
    else
    {
        m_Idle[0] = file(1);
        m_Idle[1] = file(2);
    }
    // Slot 0 gets file 3 and slot 3 gets file 6.
    for (size_t event = 0; event < m_Events.size(); ++event)
        m_Events[event] = file(static_cast<int>(event) + 3);
}

const CZephSoundFileName& CKdKindSounds::GetEventFile(int a_Event) const
{
    WEXASSERT(a_Event >= CKdEnemy::ESND_ALERT && a_Event <= CKdEnemy::ESND_DEATH);
    // Event 1 reads slot 0; at() throws for an event outside 1 to 4 that gets past the assertion.
    return *m_Events.at(static_cast<size_t>(a_Event - 1));
}

void CKdKindSounds::Play(CKdEnemy& a_Enemy, int a_Event) const
{
    if (a_Event == CKdEnemy::ESND_IDLE)
    {
        if (m_OwnIdle)
            a_Enemy.PlaySoundFile(*m_Idle[0], true, OWN_IDLE_VOLUME);
        else
            a_Enemy.PlaySoundFile(*m_Idle[crt::rand() % 2], false, 1.0f);
        return;
    }
    if (a_Event >= CKdEnemy::ESND_ALERT && a_Event <= CKdEnemy::ESND_DEATH)
        a_Enemy.PlaySoundFile(*m_Events[static_cast<size_t>(a_Event - 1)], false, 1.0f);
}
