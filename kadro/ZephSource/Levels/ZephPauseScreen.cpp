/*
 * Prepares, draws and ends a pause display with the game's own font and bitmap. InitText must run
 * before RenderText, which uses the text and position stored then; a change of language or font
 * needs another call. The two render methods are separate, and the bitmap must come first or it
 * would cover the text.
 */
#include "ZephPauseScreen.h"

#include "WexAssert.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephGame.h"
#include "ZephInput.h"
#include "ZephModalState.h"
#include "ZephText.h"

namespace
{
constexpr int MODULE_PAUSE_TEXT = 45;
constexpr int MODULE_ESCAPE_KEY = 27;
constexpr kyRGBA MODULE_WHITE{255.0f, 255.0f, 255.0f, 255.0f};

// Asserts "m_Game".
const CZephGame& Game()
{
    return *CZephApplication::Instance()->GetGame();
}
} // namespace

void CZephPauseScreen::InitText()
{
    const CZephGame& game = Game();
    m_Text = ZephGetText(MODULE_PAUSE_TEXT, std::string(), false);
    WEXASSERT(game.m_FontLarge.IsNotNull());
    // Sizes are fractions of the screen: a text 0.3 wide starts at (1 - 0.3) * 0.5 = 0.35.
    m_TextX = (1.0f - game.m_FontLarge->GetTextWidth(m_Text)) * 0.5f;
    m_TextY = (1.0f - game.m_FontLarge->GetTextHeight(m_Text)) * 0.5f;
}

bool CZephPauseScreen::HandleInput()
{
    CZephInput* input = CZephApplication::Instance()->GetInput();
    bool pressed = false;
    ZephTakeModalMessages(
        [&](const MSG& /*a_Message*/)
        {
            // Asked after each message and only ever set, so a press counts even when later
            // messages follow in the same round.
            if (input->IsPausePressed(MODULE_ESCAPE_KEY))
                pressed = true;
        });
    return pressed;
}

void CZephPauseScreen::RenderBitmap() const
{
    // The black bitmap is a 3D bitmap, in the world of every loaded sub level; without
    // one there is no scene to darken.
    const CZephGame::BitmapPointer& bitmap = Game().m_BlackBitmapHandle;
    if (bitmap.IsNull() || !bitmap->GetIsAddedToWorld())
        return;
    const kyRect source{0, bitmap->GetWidth(), 0, bitmap->GetHeight()};
    CZephEngine::Instance()->DrawBitmap(bitmap, 0.0f, 1.0f, 0.0f, 1.0f, &source, 255.0f);
}

void CZephPauseScreen::RenderText() const
{
    const CZephGame::FontPointer& font = Game().m_FontLarge;
    if (font.IsNotNull())
        font->PrintTextOutlined(m_Text, m_TextX, m_TextY, MODULE_WHITE, true);
}
