#include "vcl/Forms.h"

#include "win32/MessageBox.h"
#include "win32/Window.h"

#include <memory>

namespace vcl
{
namespace
{
std::unique_ptr<TApplication> MODULE_Application;
std::unique_ptr<TScreen> MODULE_Screen;
} // namespace

void TApplication::BringToFront()
{
    if (m_Handle != nullptr)
    {
        SetForegroundWindow(m_Handle);
    }
}

int TApplication::MessageBox(const std::string& a_Text, const std::string& a_Caption, UINT a_Flags)
{
    return MessageBoxA(m_Handle, a_Text.c_str(), a_Caption.c_str(), a_Flags);
}

TApplication& Application()
{
    if (!MODULE_Application)
    {
        MODULE_Application = std::make_unique<TApplication>();
    }
    return *MODULE_Application;
}

TScreen& Screen()
{
    if (!MODULE_Screen)
    {
        MODULE_Screen = std::make_unique<TScreen>();
    }
    return *MODULE_Screen;
}

void ResetForms()
{
    MODULE_Application.reset();
    MODULE_Screen.reset();
}
} // namespace vcl
