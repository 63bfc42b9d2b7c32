#pragma once
// The engine wrapper: the framework's single facade over the 3D engine, created once
// per run on first request.

#include "WexObject.h"
#include "WexSetting.h"
#include "ZephDistanceFogSettings.h"

class CZephEngine : public CWexObject
{
public:
    // The existing wrapper, else a new one.
    static CZephEngine* Instance();
    // A second creation in one run, even after FreeInstance, fails "! m_Created".
    static CZephEngine* CreateInstance();
    static void FreeInstance(CZephEngine& a_Engine);
    // The wrapper, or null when there is none.
    static CZephEngine* FindInstance() { return m_Instance; }

    // Tests: no wrapper, and a new one may be created.
    static void ResetForTests();

    // "UseDirectInput" of section "Engine": 0 keeps keyboard and mouse off DirectInput.
    CWexSetting& GetUseDirectInput() { return m_UseDirectInput; }

    CDistanceFogSettings m_DistanceFog;

private:
    CZephEngine();

    static CZephEngine* m_Instance;
    static bool m_Created;

    CWexSetting m_UseDirectInput;
};
