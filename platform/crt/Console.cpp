/*
 * Reads single keys from a terminal, switching it to raw input just for the length of each call.
 * Both functions first ask ConsoleUsable, then hold a RawTerminal whose destructor restores the
 * old settings.
 */
#include "crt/Console.h"

#include "host/Host.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace
{
bool ConsoleUsable()
{
    return isatty(STDIN_FILENO) && !host::GetHost().IsHeadless();
}

// Switches the terminal to unbuffered input without echo while it lives.
class RawTerminal
{
public:
    // If the settings cannot be read, nothing is changed and nothing is restored.
    RawTerminal() : m_Saved(tcgetattr(STDIN_FILENO, &m_Old) == 0)
    {
        if (!m_Saved)
            return;
        termios raw = m_Old;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~RawTerminal()
    {
        if (m_Saved)
            tcsetattr(STDIN_FILENO, TCSANOW, &m_Old);
    }
    // A copy would restore the settings a second time, possibly too late.
    RawTerminal(const RawTerminal&) = delete;
    RawTerminal& operator=(const RawTerminal&) = delete;

private:
    termios m_Old{};
    bool m_Saved;
};
} // namespace

namespace crt
{
int kbhit()
{
    if (!ConsoleUsable())
        return 0;
    // Must come before poll: in line mode a key counts as input only after Enter.
    const RawTerminal raw;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    return poll(&input, 1, 0) > 0 ? 1 : 0;
}

int getch()
{
    if (!ConsoleUsable())
        return 0;
    const RawTerminal raw;
    unsigned char key = 0;
    return read(STDIN_FILENO, &key, 1) == 1 ? key : 0;
}
} // namespace crt
