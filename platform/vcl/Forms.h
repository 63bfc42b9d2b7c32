#pragma once
// The application object (title, main window, message box, the message loop and the
// handling of exceptions that reach it) and the screen object (the cursor shape shown
// everywhere) of the component layer, one of each per process. The application owns
// the forms and data modules made through CreateForm and destroys them, last first,
// when it goes.

#include "win32/Message.h"

#include "vcl/Component.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl
{
// Cursor shapes are numbered; 0 is the default shape.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;

// A handler of exceptions that reach the message loop: the sender and the exception.
using TExceptionEvent = std::function<void(TObject* a_Sender, const Exception& a_Exception)>;

class TForm;

class TApplication : public TComponent
{
public:
    TApplication() : TComponent(nullptr) {}

    // Makes a T owned by the application, sets a_Reference to it, then runs its
    // AfterConstruction (a form's or data module's OnCreate). The first form made so
    // becomes the main form, and its window the application's window when it has none.
    template <class T> void CreateForm(T*& a_Reference)
    {
        a_Reference = new T(this);
        a_Reference->AfterConstruction();
        FormCreated(a_Reference);
    }
    // Null until the first form was made through CreateForm.
    TForm* MainForm() const { return m_MainForm; }
    // The help file of the program; empty when it has none.
    const std::string& HelpFile() const { return m_HelpFile; }
    void SetHelpFile(std::string a_Value) { m_HelpFile = std::move(a_Value); }

    const std::string& Title() const { return m_Title; }
    void SetTitle(std::string a_Title) { m_Title = std::move(a_Title); }
    HWND Handle() const { return m_Handle; }
    void SetHandle(HWND a_Handle)
    {
        m_Handle = a_Handle;
        m_HandleOfMainForm = false;
    }

    // Brings the application's window, when it has one, to the foreground.
    void BringToFront();
    // A modal message box owned by the application's window; the identifier of the
    // button chosen.
    int MessageBox(const std::string& a_Text, const std::string& a_Caption, UINT a_Flags);

    // Takes and dispatches messages until the application is told to terminate.
    void Run();
    // Ends Run: marks the application terminated and posts the quit message.
    void Terminate();
    bool Terminated() const { return m_Terminated; }
    // Dispatches every message waiting now, without waiting for more.
    void ProcessMessages();
    // Dispatches one message, waiting for one when none is there.
    void HandleMessage();

    const TExceptionEvent& OnException() const { return m_OnException; }
    void SetOnException(TExceptionEvent a_Handler) { m_OnException = std::move(a_Handler); }
    // Passes the exception being handled to OnException, else to ShowException; the
    // silent EAbort goes nowhere. Exceptions of other kinds go on as one with their text.
    void HandleException(TObject* a_Sender);
    // The default handler: writes the message to the debugger output and shows it in a
    // message box with the application's title.
    void ShowException(const Exception& a_Exception);

private:
    // Dispatches the message when there is one; false when it was the quit message.
    bool ProcessMessage(MSG& a_Message);
    void FormCreated(TComponent* a_Instance);
    void Notification(TComponent* a_Component, TOperation a_Operation) override;

    TForm* m_MainForm = nullptr;
    bool m_HandleOfMainForm = false; // the window is the main form's
    std::string m_HelpFile;
    std::string m_Title;
    HWND m_Handle = nullptr;
    bool m_Terminated = false;
    TExceptionEvent m_OnException;
};

class TScreen : public TObject
{
public:
    TCursor Cursor() const { return m_Cursor; }
    void SetCursor(TCursor a_Cursor) { m_Cursor = a_Cursor; }

    // The forms that exist, in the order they were made; kept by the forms themselves.
    int FormCount() const { return static_cast<int>(m_Forms.size()); }
    // Null outside 0 .. FormCount() - 1.
    TForm* Forms(int a_Index) const;
    void AddForm(TForm* a_Form) { m_Forms.push_back(a_Form); }
    void RemoveForm(TForm* a_Form);

private:
    TCursor m_Cursor = crDefault;
    std::vector<TForm*> m_Forms;
};

TApplication& Application();
TScreen& Screen();
// Tests: a fresh application and screen object.
void ResetForms();
} // namespace vcl
