// The expansion of the escapes in a game text: "%" and one character, or "%p" and
// "%k(" with what follows. A faulty escape is written as an inline error text and the
// expansion goes on.
#include "ZephText.h"

#include "WexFormat.h"
#include "ZephApplication.h"
#include "ZephDateTime.h"
#include "ZephGame.h"
#include "ZephInput.h"
#include "ZephPlayer.h"
#include "ZephPlayerGameProperties.h"

#include <cmath>

namespace
{
constexpr int TEXT_A = 2;
constexpr int TEXT_THE = 3;

// "** Error: '" + a_Escape + a_Character + "' **"; a text that ends in the escape has
// no character and cuts the error text off after the escape.
std::string EscapeError(const char* a_Escape, char a_Character)
{
    std::string error = std::string("** Error: '") + a_Escape;
    if (a_Character != '\0')
        error += a_Character + std::string("' **");
    return error;
}

std::string Article(const std::string& a_Argument, bool a_Definite)
{
    if (a_Argument.empty())
        return std::string();
    return ZephGetText(a_Definite ? TEXT_THE : TEXT_A, std::string(), false) + " ";
}

const CZephGO* CurrentPlayer()
{
    const CZephGame::SubLevelPointer& subLevel =
        CZephApplication::Instance()->GetGame()->GetCurrentSubLevel();
    return subLevel.IsNotNull() ? subLevel->GetPlayer() : nullptr;
}

// At most the first two key names of the action, joined by " of ".
std::string ActionKeys(const std::string& a_Action)
{
    const CZephInput* input = CZephApplication::Instance()->GetInput();
    if (!input->HasAction(a_Action))
        return WexFormat("** Error: Unknown action '%s' **", a_Action.c_str());
    const std::string keys = input->GetActionKeyText(a_Action);
    const size_t firstComma = keys.find(',');
    if (firstComma == std::string::npos)
        return keys;
    const size_t secondComma = keys.find(',', firstComma + 1);
    return keys.substr(0, firstComma) + " of " + keys.substr(firstComma + 1, secondComma - firstComma - 1);
}

class CTextExpansion
{
public:
    CTextExpansion(const std::string& a_Text, const std::string& a_Argument, bool a_Definite)
        : m_Text(a_Text), m_Argument(a_Argument), m_Article(Article(a_Argument, a_Definite))
    {
    }

    std::string Run()
    {
        while (m_Pos < m_Text.size())
        {
            const char character = m_Text[m_Pos++];
            if (character == '%')
                ExpandEscape(Next());
            else
                m_Result += character;
        }
        return m_Result;
    }

private:
    // The next character, consumed; '\0' at the end of the text.
    char Next() { return m_Pos < m_Text.size() ? m_Text[m_Pos++] : '\0'; }

    void ExpandEscape(char a_Escape)
    {
        switch (a_Escape)
        {
        case '%':
            m_Result += '%';
            break;
        case 'a':
            m_Result += m_Article;
            break;
        case 's':
            m_Result += m_Argument;
            break;
        case 'd':
            m_Result += ZephGetDateString();
            break;
        case 'D':
            m_Result += ZephGetLongDateString();
            break;
        case 't':
            m_Result += ZephGetHourMinuteString();
            break;
        case 'T':
            m_Result += ZephGetTimeString();
            break;
        case 'k':
            ExpandKeys();
            break;
        case 'p':
            ExpandPlayer();
            break;
        default:
            m_Result += EscapeError("%", a_Escape);
            break;
        }
    }

    void ExpandKeys()
    {
        const char open = Next();
        if (open != '(')
        {
            m_Result += EscapeError("%k", open);
            return;
        }
        const size_t close = m_Text.find(')', m_Pos);
        if (close == std::string::npos || close == m_Pos)
        {
            m_Result += "** Error: '%k()' **";
            m_Pos = close == std::string::npos ? m_Text.size() : close + 1;
            return;
        }
        m_Result += ActionKeys(m_Text.substr(m_Pos, close - m_Pos));
        m_Pos = close + 1;
    }

    // "%ph": the player's health, rounded up; "%pn": the player's name.
    void ExpandPlayer()
    {
        const char what = Next();
        const CZephGO* go = CurrentPlayer();
        if (go == nullptr)
        {
            m_Result += "** Error: No player **";
            return;
        }
        const auto* player = dynamic_cast<const CZephPlayer*>(go);
        if (player && what == 'h')
            m_Result += WexFormat("%.0f", std::ceil(player->GetGameProperties()->GetHealth()));
        else if (player && what == 'n')
            m_Result += player->GetPlayerName();
        else
            m_Result += EscapeError("%p", what);
    }

    const std::string& m_Text;
    const std::string& m_Argument;
    const std::string m_Article;
    size_t m_Pos = 0;
    std::string m_Result;
};
} // namespace

std::string ZephExpandTextEscapes(const std::string& a_Text, const std::string& a_Argument, bool a_Definite)
{
    return CTextExpansion(a_Text, a_Argument, a_Definite).Run();
}
