#pragma once
// The framework's sound service over the engine's sound system. The engine wrapper
// owns the one instance and starts it on the main window.

#include "WexObject.h"

#include "win32/Types.h"

struct kySound_System;

class CZephSoundSystem : public CWexObject
{
public:
    ~CZephSoundSystem() override;

    // Creates the engine's sound system on the window; false when it cannot.
    bool Init(HWND a_Window);
    bool IsInitialized() const { return m_System != nullptr; }
    kySound_System* GetSystem() const { return m_System; }

private:
    kySound_System* m_System = nullptr;
};
