#pragma once
// The menu's main form: the full-screen 800 x 600 window the screens are shown in.
// Closing it ends the message loop; its destruction runs the finalization registry.

#include "win32/Types.h"

#include <string>

class TfrmMain
{
public:
    // Creates the (hidden) window with the application's title as caption.
    explicit TfrmMain(const std::string& a_Caption);
    ~TfrmMain();
    TfrmMain(const TfrmMain&) = delete;
    TfrmMain& operator=(const TfrmMain&) = delete;

    HWND Handle() const { return m_Handle; }
    void Show();

    static constexpr int WIDTH = 800;
    static constexpr int HEIGHT = 600;

private:
    HWND m_Handle = nullptr;
};

// Pumps messages until the quit message arrives.
void RunMessageLoop();
