// Creation of the application singleton through the game's factory. Kept apart, so
// that programs which never create the application need no factory.
#include "ZephApplication.h"

#include "WexAssert.h"

CZephApplication* CZephApplication::Instance()
{
    return m_Instance ? m_Instance : CreateInstance();
}

CZephApplication* CZephApplication::CreateInstance()
{
    WEXASSERT(!m_Created);
    m_Instance = ZephCreateApplication();
    WEXASSERT(m_Instance);
    m_Instance->Initialize();
    m_Created = true;
    return m_Instance;
}
