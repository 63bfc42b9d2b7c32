// The communicator's messages.
#include "ZephCommMessage.h"

#include "WexFormat.h"
#include "ZephCommAlpha.h"
#include "ZephText.h"

#include <cmath>

std::string ZephMakeTextMessageKey(int a_TextNumber, const std::string& a_Argument, bool a_Definite)
{
    // The argument and the article are part of the key, so the same text with another argument is
    // a separate message. An empty argument leaves two colons side by side.
    return WexFormat("%s:%s:%s", ZephGetTextKey(a_TextNumber).c_str(), a_Argument.c_str(),
                     a_Definite ? "TRUE" : "FALSE");
}

CZephCommMessage::CZephCommMessage(const std::string& a_Name, int a_SayLimit)
    : m_Key(a_Name), m_Text(ZephGetNamedText(a_Name)), m_SayLimit(a_SayLimit)
{
}

CZephCommMessage::CZephCommMessage(int a_TextNumber, const std::string& a_Argument, bool a_Definite,
                                   int a_SayLimit)
    : m_Key(ZephMakeTextMessageKey(a_TextNumber, a_Argument, a_Definite)),
      m_Text(ZephGetText(a_TextNumber, a_Argument, a_Definite)), m_SayLimit(a_SayLimit)
{
}

void CZephCommMessage::InitChars(const CZephTextPrinter& a_Printer, float a_Left, float a_Right, float a_Top,
                                 float a_Bottom)
{
    a_Printer.PrintTextToScreen(m_Text, a_Left, a_Right, a_Top, a_Bottom, m_Characters);
    m_InitedChars = true;
}

void CZephCommMessage::Print(CZephEngine& a_Engine, const CZephTextPrinter& a_Printer, float a_Left,
                             float a_Right, float a_Top, float a_Bottom)
{
    // Only the first print lays the text out. A later call with another rectangle passes it to the
    // drawing but does not break the lines anew; that takes a call of InitChars.
    if (!m_InitedChars)
        InitChars(a_Printer, a_Left, a_Right, a_Top, a_Bottom);
    // Rounded to the nearest whole number, so 127.5 becomes 128. SetAlpha keeps the value within 0
    // to 255, so the result stays in that range too.
    a_Printer.PrintCharacters(a_Engine, m_Characters, a_Left, a_Right, a_Top, a_Bottom,
                              static_cast<int>(std::lround(m_Alpha)));
}

void CZephCommMessage::SetAlpha(float a_Alpha)
{
    m_Alpha = ZephClampCommAlpha(a_Alpha);
}
