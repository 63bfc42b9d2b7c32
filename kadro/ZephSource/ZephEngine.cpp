/*
 * Creates, hands out and deletes the single engine wrapper through static functions sharing
 * m_Instance and m_Created. Freeing clears only the pointer, so a later Instance call goes back to
 * CreateInstance and meets its assertion; ResetForTests clears both.
 */
#include "ZephEngine.h"

#include "WexAssert.h"

CZephEngine* CZephEngine::m_Instance = nullptr;
bool CZephEngine::m_Created = false;

CZephEngine::CZephEngine() : m_UseDirectInput("UseDirectInput", "Engine", 1)
{
}

CZephEngine* CZephEngine::Instance()
{
    return m_Instance ? m_Instance : CreateInstance();
}

CZephEngine* CZephEngine::CreateInstance()
{
    WEXASSERT(! m_Created);
    m_Instance = new CZephEngine();
    WEXASSERT(m_Instance);
    m_Created = true;
    return m_Instance;
}

void CZephEngine::FreeInstance(CZephEngine& a_Engine)
{
    WEXASSERT(&a_Engine==m_Instance);
    delete m_Instance;
    m_Instance = nullptr;
}

void CZephEngine::ResetForTests()
{
    delete m_Instance;
    m_Instance = nullptr;
    m_Created = false;
}
