/*
 * Holds the console's input handle and a bounded queue of printed lines. The main window must
 * exist when Init creates the handle, while releasing copes with a window that is already gone.
 */
#include "ZephConsole.h"

#include "WexMainWindow.h"

void CZephConsole::Init()
{
    if (m_InputHandle == nullptr)
        m_InputHandle = CWexMainWindow::FindInstance()->CreateInputHandle("CZephConsole", true);
}

void CZephConsole::ReleaseInputHandle()
{
    if (m_InputHandle == nullptr)
        return;
    if (CWexMainWindow* window = CWexMainWindow::FindInstance())
        window->DestroyInputHandle(m_InputHandle);
    m_InputHandle = nullptr;
}

void CZephConsole::Print(const std::string& a_Text)
{
    std::string line = a_Text;
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    m_Lines.push_back(std::move(line));
    if (m_Lines.size() > MAX_LINES)
        m_Lines.pop_front();
}
