/*
 * Creates the engine's sound system at most once, lets a failed Init be tried again, and destroys
 * it with the object.
 */
#include "ZephSoundSystem.h"

#include "Sound/kySound.h"

CZephSoundSystem::~CZephSoundSystem()
{
    if (m_System)
        kySound_DestroySoundSystem(m_System);
}

bool CZephSoundSystem::Init(HWND a_Window)
{
    if (m_System == nullptr)
        m_System = kySound_CreateSoundSystem(a_Window);
    return m_System != nullptr;
}
