// The communicator's panel: its open and close cycle, what it shows, and the voice.
#include "ZephCommunicator.h"

#include "WexAssert.h"
#include "ZephCommAnimator.h"
#include "ZephCommMessage.h"
#include "ZephCommPortrait.h"
#include "ZephEngine.h"
#include "ZephMenuSound.h"
#include "ZephSoundSystem.h"
#include "ZephTextPrinter.h"

namespace
{
// The panel's offset is in units of a 480-high screen.
constexpr float MODULE_ScreenHeight = 480.0f;
} // namespace

// The panel steps first, so the cells run by the animator in the same call meet the panel's new
// state and, on closing, an animation that has already been cleared.
void CZephCommunicator::Update(int a_Now, int a_Elapsed)
{
    m_Initialized = true;
    StepPanel(a_Now, a_Elapsed);
    m_Animator->DoOnFrameCall(a_Now, a_Elapsed);
}

// Each call handles one state, and a new state acts in the next call. A close request made while
// sliding up waits for STATE_OPEN; an open request made while closing waits for STATE_IDLE. An
// open request made in STATE_OPEN is dropped by the next step, as is a close request made in
// STATE_IDLE.
void CZephCommunicator::StepPanel(int a_Now, int a_Elapsed)
{
    switch (m_State)
    {
    case STATE_START_OPENING:
        m_Offset = -m_Layout.Bottom;
        m_StateTimer = 0;
        ZephPlayMenuSound(ZEPH_MENU_SOUND_OPEN);
        m_Visible = true;
        WEXASSERT((m_CurrentPortraitIndex>=0) && (m_CurrentPortraitIndex<m_Portraits.Count()));
        // Hides whatever alpha the last showing left on this portrait until a cell sets a new one.
        m_Portraits[m_CurrentPortraitIndex]->SetAlpha(0.0f);
        m_State = STATE_SLIDING_UP;
        break;
    case STATE_SLIDING_UP:
        if (Slide(true))
            m_State = STATE_OPENED;
        else
            m_StateTimer += a_Elapsed;
        break;
    case STATE_OPENED:
        m_Offset = 0.0f;
        m_StateTimer = 0;
        m_State = STATE_OPEN;
        break;
    case STATE_OPEN:
        m_OpenRequest = false;
        if (m_CloseRequest)
            m_State = STATE_START_CLOSING;
        m_StateTimer += a_Elapsed;
        break;
    case STATE_START_CLOSING:
        m_Offset = 0.0f;
        m_StateTimer = 0;
        ZephPlayMenuSound(ZEPH_MENU_SOUND_CLOSE);
        // The cells give back their lock ids as they are removed, so the animator is cleared
        // before the locks are reset.
        m_Animator->Clear();
        ClearLocks();
        m_State = STATE_SLIDING_DOWN;
        break;
    case STATE_SLIDING_DOWN:
        if (Slide(false))
            m_State = STATE_CLOSED;
        else
            m_StateTimer += a_Elapsed;
        break;
    case STATE_CLOSED:
        m_Offset = -m_Layout.Bottom;
        m_StateTimer = 0;
        StopVoice();
        m_Visible = false;
        m_State = STATE_IDLE;
        break;
    case STATE_IDLE:
        m_CloseRequest = false;
        if (!m_OpenRequest)
            break;
        // With nothing left to show, the request is dropped and the panel stays down.
        if (m_Animator->GetAnimation().IsFinished(a_Now))
            m_OpenRequest = false;
        else
            m_State = STATE_START_OPENING;
        break;
    default:
        WEXASSERT_MSG(false, "Communicator is in an illegal state.");
        break;
    }
}

// Callers add the elapsed time only after a slide that has not arrived, so the first step of a
// slide tests a timer of 0. With a PopupTime of 500, a Bottom of 100 and a timer of 250, the panel
// has travelled 50 and the offset is -50 in both directions.
bool CZephCommunicator::Slide(bool a_Up)
{
    const int duration = static_cast<int>(m_Layout.PopupTime);
    const float bottom = m_Layout.Bottom;
    // Without a pop-up time the panel is there at once.
    const float travelled = duration < 1 ? bottom : static_cast<float>(m_StateTimer) / duration * bottom;
    if (a_Up)
    {
        m_Offset = travelled - bottom;
        if (m_Offset < 0.0f)
            return false;
        m_Offset = 0.0f;
        return true;
    }
    m_Offset = -travelled;
    if (m_Offset > -bottom)
        return false;
    m_Offset = -bottom;
    return true;
}

void CZephCommunicator::Render(CZephEngine& a_Engine)
{
    if (!m_Visible)
        return;
    // The offset is how far the panel lies below its place: screen rows grow downwards, so
    // that a panel at -BOTTOM is down out of sight and slides up into view.
    const float below = -m_Offset;
    for (const SZephCommAsset& asset : m_Layout.Assets)
        a_Engine.DrawBitmapScaled(m_PanelBitmap, asset.ScreenLeft, asset.ScreenRight, asset.ScreenTop + below,
                                  asset.ScreenBottom + below, &asset.UV, 255.0f, nullptr);
    // The text rectangle gets no shift, which fits because STATE_OPENED has set the offset to 0
    // before this state is reached.
    if (m_State == STATE_OPEN && m_TextPrinter != nullptr)
    {
        WEXASSERT((m_CurrentIndex>=0) && (m_CurrentIndex<m_Messages.Count()));
        const SZephCommRect& text = m_Layout.Text;
        m_Messages[m_CurrentIndex]->Print(a_Engine, *m_TextPrinter, text.Left, text.Right, text.Top,
                                          text.Bottom);
    }
    WEXASSERT((m_CurrentPortraitIndex>=0) && (m_CurrentPortraitIndex<m_Portraits.Count()));
    const SZephCommRect& portrait = m_Layout.Portrait;
    // The portrait's rectangle is in fractions of the screen while the offset is in rows of 480:
    // an offset of -48 moves the panel pieces by 48 and the portrait by 0.1.
    const float shift = below / MODULE_ScreenHeight;
    m_Portraits[m_CurrentPortraitIndex]->Draw(a_Engine, portrait.Left, portrait.Right, portrait.Top + shift,
                                              portrait.Bottom + shift);
}

// A cell without the current lock id changes nothing but still gets the answer. The key is copied
// before the index moves, so it names the earlier message.
std::string CZephCommunicator::SetCurrentMessage(int a_LockID, const std::string& a_Key)
{
    WEXASSERT((m_CurrentIndex>=0) && (m_CurrentIndex<m_Messages.Count()));
    const std::string previous = m_Messages[m_CurrentIndex]->GetKey();
    if (a_LockID == GetCurrentLockID())
        m_CurrentIndex = GetMessageIndex(a_Key);
    return previous;
}

std::string CZephCommunicator::SetCurrentPortrait(int a_LockID, const std::string& a_Name)
{
    WEXASSERT((m_CurrentPortraitIndex>=0) && (m_CurrentPortraitIndex<m_Portraits.Count()));
    const std::string previous = m_Portraits[m_CurrentPortraitIndex]->GetName();
    if (a_LockID == GetCurrentLockID())
        m_CurrentPortraitIndex = GetPortraitIndex(a_Name);
    return previous;
}

void CZephCommunicator::PlayVoice(int a_LockID, const std::string& a_SoundFileName)
{
    // Must come before StopVoice, or a cell whose turn it is not would cut off the voice of the
    // current message.
    if (a_LockID != GetCurrentLockID())
        return;
    // Once m_Voice is replaced, the communicator can no longer reach the earlier sound to stop it.
    StopVoice();
    m_Voice = CZephEngine::Instance()->GetSoundSystem()->CreateExistingSound(a_SoundFileName, false, 1.0f,
                                                                             0.0f, 0.0f);
}

// No voice counts as done, so a message that never started one is not held back.
bool CZephCommunicator::IsVoiceDone() const
{
    return m_Voice.IsNull() || !m_Voice->IsPlaying();
}

void CZephCommunicator::StopVoice()
{
    if (m_Voice.IsNotNull())
        m_Voice->Stop();
}
