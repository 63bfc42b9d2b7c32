#pragma once
// The application object (title, main window, message box, the message loop and the
// handling of exceptions that reach it) and the screen object (the cursor shape shown
// everywhere) of the component layer, one of each per process. The application owns
// the forms and data modules made through CreateForm and destroys them, last first,
// when it goes.

#include "win32/Message.h"

#include "vcl/Component.h"
#include "vcl/Cursors.h"
#include "vcl/Font.h"
#include "vcl/HintWindow.h"
#include "vcl/SysUtils.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl
{

// A handler of exceptions that reach the message loop: the sender and the exception.
using TExceptionEvent = std::function<void(TObject* a_Sender, const Exception& a_Exception)>;

// What a hint about to show is made of; show-hint handlers may change any of it.
struct THintInfo
{
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass = nullptr;
    POINT HintPos{};      // screen point of the hint's top-left corner
    int HintMaxWidth = 0; // width at which the text breaks
    RECT CursorRect{};    // the control's client rectangle
    POINT CursorPos{};    // the mouse in the control's client coordinates
    std::string HintStr;  // the text shown
    TObject* HintData = nullptr;
};

// A show-hint handler: clearing a_CanShow or emptying a_HintStr shows no hint.
using TShowHintEvent = std::function<void(std::string& a_HintStr, bool& a_CanShow, THintInfo& a_HintInfo)>;

class TApplicationEvents;
class TForm;

class TApplication : public TComponent
{
public:
    TApplication() : TComponent(nullptr) {}
    ~TApplication() noexcept(false) override;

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
    // Hands a help command with its data to the help viewer on the help file; false
    // when there is no help file.
    bool HelpCommand(UINT a_Command, UINT_PTR a_Data);
    // Shows the help topic a_Context of the help file (HELP_CONTEXT).
    bool HelpContext(int a_Context);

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

    // Hints: the mouse resting HintPause ms on a control with ShowHint and a hint
    // shows the hint (as the show-hint handlers leave it) in a hint window of the
    // class the hint asks for, below the cursor; it goes after HintHidePause ms, when
    // the mouse moves to another control, on a key or a mouse button, or with the
    // control.
    bool ShowHint() const { return m_ShowHint; }
    void SetShowHint(bool a_Value);
    int HintPause() const { return m_HintPause; }
    void SetHintPause(int a_Value) { m_HintPause = a_Value; }
    int HintHidePause() const { return m_HintHidePause; }
    void SetHintHidePause(int a_Value) { m_HintHidePause = a_Value; }
    // The hint window class that hints ask for unless a handler names another.
    void SetHintWindowClass(THintWindowClass a_Class) { m_HintWindowClass = a_Class; }
    // Runs first, before the application-events components from the newest to the oldest.
    void SetOnShowHint(TShowHintEvent a_Handler) { m_OnShowHint = std::move(a_Handler); }
    // The handler set, kept by a control that stands in for it for a while.
    const TShowHintEvent& OnShowHint() const { return m_OnShowHint; }
    // The hint window of the hint shown last; null before the first.
    THintWindow* HintWindow() const { return m_HintWindow.get(); }
    bool HintShowing() const { return m_HintShowing; }
    // Hides the hint and forgets the control under the mouse.
    void CancelHint();
    // The mouse moved over a_Control.
    void HintMouseMessage(TControl* a_Control);
    // A control going hides its hint; kept by the controls themselves.
    void ControlDestroyed(TControl* a_Control);
    // Kept by the application-events components themselves.
    void AddEvents(TApplicationEvents* a_Events) { m_Events.push_back(a_Events); }
    void RemoveEvents(TApplicationEvents* a_Events);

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
    static void HintTimerExpired(HWND a_Window, UINT a_Message, UINT_PTR a_Id, DWORD a_Time);
    void StartHintTimer(int a_Pause);
    void StopHintTimer();
    void ActivateHint();
    void Notification(TComponent* a_Component, TOperation a_Operation) override;

    bool m_ShowHint = true;
    int m_HintPause = 500;
    int m_HintHidePause = 2500;
    THintWindowClass m_HintWindowClass = &MakeHintWindow<THintWindow>;
    THintWindowClass m_HintWindowMadeBy = nullptr;
    TShowHintEvent m_OnShowHint;
    std::unique_ptr<THintWindow> m_HintWindow;
    TControl* m_HintControl = nullptr;
    bool m_HintShowing = false;
    UINT_PTR m_HintTimer = 0;
    std::vector<TApplicationEvents*> m_Events;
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
    // The font hints start with.
    TFont& HintFont() { return m_HintFont; }
    // The screen's size in pixels.
    int Width() const;
    int Height() const;

    // A shape other than crDefault shows everywhere, over the controls' own.
    TCursor Cursor() const { return m_Cursor; }
    // Shows the shape at once.
    void SetCursor(TCursor a_Cursor);

    // The forms that exist, in the order they were made; kept by the forms themselves.
    int FormCount() const { return static_cast<int>(m_Forms.size()); }
    // Null outside 0 .. FormCount() - 1.
    TForm* Forms(int a_Index) const;
    void AddForm(TForm* a_Form) { m_Forms.push_back(a_Form); }
    void RemoveForm(TForm* a_Form);

private:
    TCursor m_Cursor = crDefault;
    std::vector<TForm*> m_Forms;
    TFont m_HintFont;
};

TApplication& Application();
// The application, when one exists, hears that the mouse moved over a_Control.
void HintMouseMessage(TControl* a_Control);
// The application, when one exists, forgets a_Control as the control of its hint.
void ControlGone(TControl* a_Control);
// The application, when one exists, forgets the application-events component.
void EventsGone(TApplicationEvents* a_Events);
TScreen& Screen();
// Tests: a fresh application and screen object.
void ResetForms();
} // namespace vcl
