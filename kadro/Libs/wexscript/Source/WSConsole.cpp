/*
 * Polls for and reads single keys by taking the terminal out of line mode for the length of one
 * call and then restoring its settings.
 */
#include "WSConsole.h"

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
class CWSRawTerminal
{
public:
    CWSRawTerminal() : m_Saved(tcgetattr(STDIN_FILENO, &m_Old) == 0)
    {
        // If the settings could not be read, neither constructor nor destructor changes the
        // terminal.
        if (!m_Saved)
            return;
        termios raw = m_Old;
        raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    }
    ~CWSRawTerminal()
    {
        if (m_Saved)
            tcsetattr(STDIN_FILENO, TCSANOW, &m_Old);
    }
    CWSRawTerminal(const CWSRawTerminal&) = delete;
    CWSRawTerminal& operator=(const CWSRawTerminal&) = delete;

private:
    // Must stay declared before m_Saved, whose initializer fills it; the other way round, its own
    // initializer would wipe the saved settings.
    termios m_Old{};
    bool m_Saved;
};
} // namespace

int CWSConsoleKeyWaiting()
{
    if (!ConsoleUsable())
        return 0;
    const CWSRawTerminal raw;
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // The timeout of 0 makes poll return at once.
    return poll(&input, 1, 0) > 0 ? 1 : 0;
}

int CWSConsoleReadKey()
{
    if (!ConsoleUsable())
        return 0;
    const CWSRawTerminal raw;
    unsigned char key = 0;
    // End of input or a failed read gives 0.
    return read(STDIN_FILENO, &key, 1) == 1 ? key : 0;
}
