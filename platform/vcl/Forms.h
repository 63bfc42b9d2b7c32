#pragma once
// The application object (title, main window, message box) and the screen object
// (the cursor shape shown everywhere) of the component layer, one of each per process.

#include "win32/Types.h"

#include "vcl/Object.h"

#include <cstdint>
#include <string>

namespace vcl
{
// Cursor shapes are numbered; 0 is the default shape.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crHourGlass = -11;

class TApplication : public TObject
{
public:
    const std::string& Title() const { return m_Title; }
    void SetTitle(std::string a_Title) { m_Title = std::move(a_Title); }
    HWND Handle() const { return m_Handle; }
    void SetHandle(HWND a_Handle) { m_Handle = a_Handle; }

    // Brings the application's window, when it has one, to the foreground.
    void BringToFront();
    // A modal message box owned by the application's window; the identifier of the
    // button chosen.
    int MessageBox(const std::string& a_Text, const std::string& a_Caption, UINT a_Flags);

private:
    std::string m_Title;
    HWND m_Handle = nullptr;
};

class TScreen : public TObject
{
public:
    TCursor Cursor() const { return m_Cursor; }
    void SetCursor(TCursor a_Cursor) { m_Cursor = a_Cursor; }

private:
    TCursor m_Cursor = crDefault;
};

TApplication& Application();
TScreen& Screen();
// Tests: a fresh application and screen object.
void ResetForms();
} // namespace vcl
