/*
 * Keeps the input handles and answers key queries on their behalf. Handles are created and
 * destroyed through the window, and at most one is active at a time. IsKeyDown first asks HasInput
 * whether the handle may see input, then reads the key from Windows or, once DirectInput is ready,
 * from its key codes.
 */
#include "WexMainWindow.h"

#include "WexAssert.h"
#include "WexMainWindowKeys.h"

#include "win32/Keyboard.h"

#include <algorithm>

namespace
{
// GetAsyncKeyState reports "down now" in the top bit of its 16-bit result; the other bits must not
// count.
constexpr uint16_t KEY_DOWN_BIT = 0x8000;
} // namespace

CWexInputHandle* CWexMainWindow::CreateInputHandle(const std::string& a_Name, bool a_Exclusive)
{
    CWexInputHandle* handle = new CWexInputHandle(a_Name, a_Exclusive);
    m_InputHandles.push_back(handle);
    return handle;
}

void CWexMainWindow::DestroyInputHandle(CWexInputHandle*& a_Handle)
{
    WEXASSERT(a_Handle != 0);
    auto entry = std::find(m_InputHandles.begin(), m_InputHandles.end(), a_Handle);
    if (entry == m_InputHandles.end())
    {
        WEXASSERT_MSG(false, "CWexMainWindow::DestroyInputHandle(): unknown input handle");
        return;
    }
    // The active handle is cleared before the delete, because HasInput reads through that pointer.
    if (a_Handle == m_ActiveInputHandle)
    {
        ClearActiveInputHandle();
    }
    delete a_Handle;
    *entry = nullptr;
    a_Handle = nullptr;
}

// Works without a main window too: once m_Instance is null, the handle is deleted directly and no
// list is touched.
void CWexMainWindow::ReleaseInputHandle(CWexInputHandle*& a_Handle)
{
    if (m_Instance)
    {
        m_Instance->DestroyInputHandle(a_Handle);
        return;
    }
    delete a_Handle;
    a_Handle = nullptr;
}

CWexInputHandle* CWexMainWindow::SetActiveInputHandle(CWexInputHandle* a_Handle)
{
    WEXASSERT(a_Handle != 0);
    CWexInputHandle* previous = m_ActiveInputHandle;
    m_ActiveInputHandle = a_Handle;
    return previous;
}

void CWexMainWindow::ClearActiveInputHandle()
{
    m_ActiveInputHandle = nullptr;
}

// A handle gets input when it is the active one, when none is active, or when the active one is
// not exclusive.
bool CWexMainWindow::HasInput(const CWexInputHandle* a_Handle) const
{
    return a_Handle == m_ActiveInputHandle || m_ActiveInputHandle == nullptr ||
           !m_ActiveInputHandle->IsExclusive();
}

bool CWexMainWindow::IsKeyDown(int a_Key, const CWexInputHandle* a_Handle) const
{
    if (!HasInput(a_Handle))
    {
        return false;
    }
    if (!m_DInputReady)
    {
        return (static_cast<uint16_t>(GetAsyncKeyState(a_Key)) & KEY_DOWN_BIT) != 0;
    }
    const int count = GetNrTranslations(a_Key);
    for (int translationNr = 0; translationNr < count; ++translationNr)
    {
        const int code = GetTranslation(a_Key, translationNr);
        // A key without a DirectInput code yields -1, which must not be used as a key index. One
        // pressed code is enough, so VK_SHIFT is down with either shift key.
        if (code >= 0 && code < 256 && IsDIKeyDown(code))
        {
            return true;
        }
    }
    return false;
}
