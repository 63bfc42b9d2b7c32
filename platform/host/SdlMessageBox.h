#pragma once
// The SDL host's message box, shown from a thread of its own while the caller waits,
// so that a stop signal (SIGTERM, SIGINT) can close it as Cancel would: the box of the
// X11 video driver lives in a child process of that thread, which a stop ends.

#include "host/Host.h"

#include <string>
#include <vector>

struct SDL_Window;

namespace host
{
struct SdlMessageBoxRequest
{
    unsigned Flags = 0;
    SDL_Window* Window = nullptr;
    std::string Title;
    std::string Text;
    std::vector<std::string> Buttons;
    int DefaultButton = 0;
};

// The box of a message box call: the kind's SDL flags, and the texts, which the system
// writes in the code page of its text calls, in UTF-8 as SDL draws them.
SdlMessageBoxRequest MakeSdlMessageBoxRequest(MessageBoxKind a_Kind, SDL_Window* a_Window,
                                              const std::string& a_Title, const std::string& a_Text,
                                              const char* const* a_Buttons, int a_ButtonCount,
                                              int a_DefaultButton);

// The index of the button chosen; -1 when no box could be shown; MESSAGE_BOX_STOPPED
// when a stop signal closed it (the stop stays requested for the event pump).
int ShowSdlMessageBox(const SdlMessageBoxRequest& a_Request);
} // namespace host
