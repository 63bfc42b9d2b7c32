#pragma once
// Fixture of the communicator's tests: the communicator fixture's engine and box room,
// a "HUD.ini" whose panel is a green strip along the top of the screen with the
// portrait at its left and the text at its right, the fade, open and character times in
// the default settings file, and named texts in the language file.

#include "ZephCommTest.h"

#include "WexFormat.h"
#include "ZephCommAnimator.h"
#include "ZephCommCell.h"
#include "ZephCommMessage.h"
#include "ZephCommPortrait.h"
#include "ZephCommunicator.h"
#include "ZephTestPlayer.h"

#include <memory>
#include <string>
#include <vector>

namespace zeph_comm_test
{
// A text of 40 characters.
constexpr const char* FORTY_CHARACTERS = "The gate opens when the bell rings twice";

class CZephCommunicatorTest : public CZephCommTest
{
protected:
    // The panel is a strip of 100 rows along the top of the screen, which it slides up
    // into from 100 rows below in 500 ms; pieces, rectangles and font in 640 x 480 units.
    static std::string Hud(int a_PopupSpeed = 500)
    {
        return "[Communicator]\r\nASSETS=1\r\nPOPUP_SPEED=" + std::to_string(a_PopupSpeed) +
               "\r\nBOTTOM=100\r\n"
               "TEXTRECT_LEFT=160\r\nTEXTRECT_RIGHT=620\r\nTEXTRECT_TOP=15\r\nTEXTRECT_BOTTOM=85\r\n"
               "PORTRAITRECT_LEFT=20\r\nPORTRAITRECT_RIGHT=120\r\nPORTRAITRECT_TOP=10\r\n"
               "PORTRAITRECT_BOTTOM=90\r\nFONTNAME=Arial\r\nFONTSIZE=24\r\n"
               "[CommunicatorAsset0]\r\nSCREENRECT_LEFT=0\r\nSCREENRECT_RIGHT=640\r\n"
               "SCREENRECT_TOP=0\r\nSCREENRECT_BOTTOM=100\r\nUVRECT_LEFT=0\r\nUVRECT_RIGHT=8\r\n"
               "UVRECT_TOP=0\r\nUVRECT_BOTTOM=8\r\n";
    }

    // The times in seconds, the layout, and the texts "Hello", "Briefing", "Forty" and
    // "Strange" (with letters and a tab that the printer was not given).
    // a_Debug: lines of section "Debug" of the default settings file.
    bool StartWith(const std::string& a_Hud, float a_FadeTime = 0.2f, float a_OpenTime = 0.2f,
                   float a_CharPrintTime = 0.01f, const std::string& a_Debug = "")
    {
        m_DefaultIni = WexFormat("[Communicator]\r\nFadeTime=%g\r\nOpenTime=%g\r\nCharPrintTime=%g\r\n",
                                 a_FadeTime, a_OpenTime, a_CharPrintTime) +
                       "[Debug]\r\n" + a_Debug;
        m_Game.WriteFile("Settings/HUD.ini", a_Hud);
        m_Game.WriteFile("Settings/LanguageEN.ini",
                         std::string("[Text]\r\nTextHello=Hello there\r\nTextBriefing=Find the bell\r\n"
                                     "TextStrange=Caf\xEB\tna\xEFve \xE8n \xEB\r\n"
                                     "TextForty=") +
                             FORTY_CHARACTERS + "\r\n");
        if (!Start())
            return false;
        // The room's player made a communicator of its own; the tests watch theirs.
        ZephRemovePlayerForTests(*m_SubLevel);
        m_ReportsBefore = Count("CZephCommunicator: Soundsystem not available");
        m_Communicator = std::make_unique<CZephCommunicator>();
        return true;
    }

    // How often the error log holds the text.
    size_t Count(const std::string& a_Text) const
    {
        const std::string log = ErrorLog();
        size_t count = 0;
        for (size_t at = log.find(a_Text); at != std::string::npos; at = log.find(a_Text, at + 1))
            ++count;
        return count;
    }

    // a_Count frame calls a_Step milliseconds apart.
    void Run(int a_Count, int a_Step)
    {
        for (int i = 0; i < a_Count; ++i)
        {
            m_Now += a_Step;
            m_Communicator->Update(m_Now, a_Step);
        }
    }

    // Frame calls until the panel is in that state (at most a_Limit of them); false when
    // it never got there.
    bool RunUntilState(int a_State, int a_Step, int a_Limit = 500)
    {
        for (int i = 0; i < a_Limit && m_Communicator->GetState() != a_State; ++i)
            Run(1, a_Step);
        return m_Communicator->GetState() == a_State;
    }

    CZephAnimation& Animation() const { return m_Communicator->GetAnimator().GetAnimation(); }

    // The cells of the animation, in order.
    std::vector<CZephCommCell*> Cells() const
    {
        std::vector<CZephCommCell*> cells;
        for (int i = 0; i < Animation().GetCellCount(); ++i)
            cells.push_back(dynamic_cast<CZephCommCell*>(Animation().GetCell(i)));
        return cells;
    }

    CZephCommMessage& Message(const std::string& a_Key) const
    {
        return *m_Communicator->GetMessage(m_Communicator->GetMessageIndex(a_Key));
    }

    CZephCommPortrait& Portrait(const std::string& a_Name) const
    {
        return *m_Communicator->GetPortrait(m_Communicator->GetPortraitIndex(a_Name));
    }

    void TearDown() override
    {
        m_Communicator.reset();
        CZephCommTest::TearDown();
    }

    std::unique_ptr<CZephCommunicator> m_Communicator;
    // The sound reports made before the test's communicator.
    size_t m_ReportsBefore = 0;
    int m_Now = 10000;
};
} // namespace zeph_comm_test
