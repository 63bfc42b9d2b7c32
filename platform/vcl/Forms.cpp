/*
 * Makes the one application and the one screen object on first use and runs the message loop. Run
 * takes one message at a time through HandleMessage, and ProcessMessages drains those already
 * waiting; both pass each message to ProcessMessage, which notes the quit message, drops a hint
 * and dispatches. Exceptions thrown during dispatch end in HandleException. The first form made
 * also lends its window to the application until that form goes.
 */
#include "vcl/Forms.h"

#include "vcl/Form.h"

#include "win32/DebugOutput.h"
#include "win32/Help.h"
#include "win32/MessageBox.h"
#include "win32/Window.h"

#include <algorithm>
#include <memory>

namespace vcl
{
namespace
{
std::unique_ptr<TApplication> MODULE_Application;
std::unique_ptr<TScreen> MODULE_Screen;
} // namespace

TApplication::~TApplication() noexcept(false)
{
    StopHintTimer();
}

bool TApplication::HelpCommand(UINT a_Command, UINT_PTR a_Data)
{
    // An empty help file name ends the test before the viewer is called; a call that fails gives
    // false too.
    return !m_HelpFile.empty() && WinHelpA(m_Handle, m_HelpFile.c_str(), a_Command, a_Data) != FALSE;
}

bool TApplication::HelpContext(int a_Context)
{
    return HelpCommand(HELP_CONTEXT, static_cast<UINT_PTR>(a_Context));
}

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

void TApplication::Run()
{
    while (!m_Terminated)
    {
        HandleMessage();
    }
}

// The flag ends Run at its next check; the quit message also stops a ProcessMessages loop that
// takes it.
void TApplication::Terminate()
{
    m_Terminated = true;
    PostQuitMessage(0);
}

void TApplication::ProcessMessages()
{
    MSG message;
    // Stops at the quit message as well as at an empty queue. Run still ends afterwards, because
    // ProcessMessage has set the flag.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) && ProcessMessage(message))
    {
    }
}

void TApplication::HandleMessage()
{
    MSG message;
    // GetMessageA gives 0 for the quit message, which must still reach ProcessMessage to set the
    // flag, and -1 on failure, when there is no message to dispatch.
    if (GetMessageA(&message, nullptr, 0, 0) >= 0)
    {
        ProcessMessage(message);
    }
}

bool TApplication::ProcessMessage(MSG& a_Message)
{
    if (a_Message.message == WM_QUIT)
    {
        m_Terminated = true;
        return false;
    }
    if (m_HintWindow && m_HintWindow->IsHintMsg(a_Message))
    {
        CancelHint();
    }
    try
    {
        TranslateMessage(&a_Message);
        DispatchMessageA(&a_Message);
    }
    catch (...)
    {
        HandleException(this);
    }
    return true;
}

// Call only from within a catch block: the bare rethrow brings back the current exception so that
// its type can be sorted out here, and with none it ends the program.
void TApplication::HandleException(TObject* a_Sender)
{
    try
    {
        throw;
    }
    catch (const EAbort&)
    {
    }
    catch (const Exception& exception)
    {
        m_OnException ? m_OnException(a_Sender, exception) : ShowException(exception);
    }
    catch (const std::exception& exception)
    {
        const Exception translated(exception.what());
        m_OnException ? m_OnException(a_Sender, translated) : ShowException(translated);
    }
}

void TApplication::ShowException(const Exception& a_Exception)
{
    OutputDebugStringA((m_Title + ": " + a_Exception.Message() + "\n").c_str());
    MessageBox(a_Exception.Message(), m_Title, MB_OK | MB_ICONSTOP);
}

// Data modules fail the cast and are passed over. With a data module, form A and form B made in
// that order, A becomes the main form. CreateForm calls this after AfterConstruction, so MainForm
// is still null during the first form's own.
void TApplication::FormCreated(TComponent* a_Instance)
{
    auto* form = dynamic_cast<TForm*>(a_Instance);
    if (m_MainForm != nullptr || form == nullptr)
    {
        return;
    }
    m_MainForm = form;
    if (m_Handle == nullptr)
    {
        m_Handle = form->Handle();
        m_HandleOfMainForm = true;
    }
}

void TApplication::Notification(TComponent* a_Component, TOperation a_Operation)
{
    TComponent::Notification(a_Component, a_Operation);
    if (a_Operation == TOperation::opRemove && a_Component == m_MainForm)
    {
        // Only a window borrowed from the main form is forgotten; one given through SetHandle
        // stays.
        m_Handle = m_HandleOfMainForm ? nullptr : m_Handle;
        m_HandleOfMainForm = false;
        m_MainForm = nullptr;
    }
}

void TScreen::SetCursor(TCursor a_Cursor)
{
    m_Cursor = a_Cursor;
    ::SetCursor(CursorHandle(a_Cursor));
}

int TScreen::Width() const
{
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const
{
    return GetSystemMetrics(SM_CYSCREEN);
}

TForm* TScreen::Forms(int a_Index) const
{
    return a_Index >= 0 && a_Index < FormCount() ? m_Forms[a_Index] : nullptr;
}

void TScreen::RemoveForm(TForm* a_Form)
{
    std::erase(m_Forms, a_Form);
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

void HintMouseMessage(TControl* a_Control)
{
    // Tests the pointer instead of calling Application, which would make a new application just to
    // tell it this.
    if (MODULE_Application)
    {
        MODULE_Application->HintMouseMessage(a_Control);
    }
}

void ControlGone(TControl* a_Control)
{
    if (MODULE_Application)
    {
        MODULE_Application->ControlDestroyed(a_Control);
    }
}

void EventsGone(TApplicationEvents* a_Events)
{
    if (MODULE_Application)
    {
        MODULE_Application->RemoveEvents(a_Events);
    }
}

void ResetForms()
{
    // The application goes first, so the screen still exists while the application's forms are
    // destroyed. The pointer is already null by then, so ControlGone and EventsGone do nothing.
    MODULE_Application.reset();
    MODULE_Screen.reset();
}
} // namespace vcl
