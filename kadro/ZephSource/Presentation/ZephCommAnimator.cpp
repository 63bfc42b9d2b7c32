// The communicator's time line.
#include "ZephCommAnimator.h"

#include "WexFloatSetting.h"
#include "ZephClock.h"
#include "ZephCommMessage.h"
#include "ZephCommMessageCell.h"
#include "ZephCommPortrait.h"
#include "ZephCommPortraitCell.h"
#include "ZephCommSoundCell.h"
#include "ZephCommunicator.h"

namespace
{
// The setting is in seconds, held between 0 and 1, and the result in whole milliseconds: the
// default 0.1 gives 100, so a text of 20 characters is shown for 2000 ms.
int ReadTimePerCharacter()
{
    const CWexFloatSetting setting("CharPrintTime", "Communicator", 0.1f, 0.0f, 1.0f);
    return static_cast<int>(setting.GetFloat() * 1000.0f);
}
} // namespace

CZephCommAnimator::CZephCommAnimator(CZephCommunicator* a_Communicator, int a_FadeTime)
    : CZephGO("CommunicatorAnimator"), m_Animation(std::make_unique<CZephAnimation>(this)),
      m_Communicator(a_Communicator), m_FadeTime(a_FadeTime), m_TimePerCharacter(ReadTimePerCharacter())
{
}

CZephCommAnimator::~CZephCommAnimator()
{
    m_Queue.clear();
    // The cells release their lock ids through m_Communicator when they are destroyed, so the
    // communicator must still be usable at this point.
    m_Animation.reset();
}

bool CZephCommAnimator::AddMessage(CZephCommMessage* a_Message, CZephCommPortrait* a_Portrait,
                                   const std::string& a_VoiceFileName)
{
    // A say limit of 0 means no limit, so the count is then neither tested here nor raised below.
    const bool limited = a_Message->GetSayLimit() != 0;
    if ((limited && a_Message->GetSayCount() >= a_Message->GetSayLimit()) || a_Message->GetText().empty())
        return false;
    SQueued record{a_Message->GetKey(), a_Portrait->GetName(), a_VoiceFileName};
    if (IsQueued(record))
        return false;
    m_Queue.push_back(std::move(record));

    const int duration = m_TimePerCharacter * static_cast<int>(a_Message->GetText().length());
    // The lock is taken only after every refusal above. An id requested for a message that gets no
    // cells would have no cell to release it, and the turn would stop there.
    const int lockID = m_Communicator->RequestLock();
    // ZEPHTIME_NONE is a marker and not a time, so it must be replaced before the duration is
    // added to it below.
    if (m_NextStartTime == ZEPHTIME_NONE)
        m_NextStartTime = 0;
    const int start = m_NextStartTime;
    // The voice and the message live until they are done, however long they wait.
    if (!a_VoiceFileName.empty())
    {
        auto voice = std::make_unique<CZephCommSoundCell>(lockID, start, m_FadeTime, duration, m_Communicator,
                                                          a_VoiceFileName);
        voice->SetTime(ZEPHTIME_NONE, ZEPHTIME_NONE);
        m_Animation->AddCell(std::move(voice));
    }
    auto message = std::make_unique<CZephCommMessageCell>(lockID, start, m_FadeTime, duration, m_Communicator,
                                                          a_Message);
    message->SetTime(ZEPHTIME_NONE, ZEPHTIME_NONE);
    m_Animation->AddCell(std::move(message));
    // The count goes up when the message is queued, not when it is shown. A message that Clear
    // throws away has still used one of its times.
    if (limited)
        a_Message->IncreaseSayCount();

    // A portrait that has not begun to fade out stays into the next message, which
    // then shows its own portrait at once.
    const bool fadeIn = m_LastPortraitCell == nullptr || !m_LastPortraitCell->SetFadeOut(false);
    auto portrait = std::make_unique<CZephCommPortraitCell>(lockID, start, m_FadeTime, duration,
                                                            m_Communicator, a_Portrait, fadeIn);
    portrait->SetTime(0, ZEPHTIME_NONE);
    // The plain pointer is taken before the move, which leaves the unique_ptr empty. The animation
    // owns the cell from then on.
    m_LastPortraitCell = portrait.get();
    m_Animation->AddCell(std::move(portrait));

    // Leaves room for fade in, show and fade out: a duration of 2000 and a fade time of 500 put
    // the next message 3000 ms later. This is only the earliest start, since a cell also waits
    // until its lock id is current.
    m_NextStartTime += duration + 2 * m_FadeTime;
    return true;
}

void CZephCommAnimator::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    // The first frame call sets the zero of the time line. Clear leaves it alone.
    if (m_TimeBase == ZEPHTIME_NONE)
        m_TimeBase = a_Now;
    const int time = CZephClock::TimeDiff(a_Now, m_TimeBase);
    // A start time already past is moved up to now, plus the opening time unless the panel is
    // open. At time 5000 with a start of 3000, a closed panel and an opening time of 400, the next
    // message starts at 5400.
    if (m_NextStartTime == ZEPHTIME_NONE || m_NextStartTime < time)
    {
        const bool open = m_Communicator->GetState() == CZephCommunicator::STATE_OPEN;
        m_NextStartTime = time + (open ? 0 : m_Communicator->GetOpenTime());
    }
    m_Animation->OnFrameCall(a_Now, this);
    if (m_Animation->IsFinished(a_Now))
        m_Communicator->RequestClose();
}

void CZephCommAnimator::Clear()
{
    m_Animation->RemoveAllCells();
    m_Queue.clear();
    // The cell it pointed to has just been removed. Null also makes the next portrait fade in, as
    // there is none left to take over from.
    m_LastPortraitCell = nullptr;
    m_NextStartTime = ZEPHTIME_NONE;
}

// Records stay in the queue after their cells have finished, so a message already shown is still
// refused until Clear. The same message with another portrait or voice counts as new.
bool CZephCommAnimator::IsQueued(const SQueued& a_Record) const
{
    for (const SQueued& queued : m_Queue)
        if (queued.MessageKey == a_Record.MessageKey && queued.PortraitName == a_Record.PortraitName &&
            queued.VoiceFileName == a_Record.VoiceFileName)
            return true;
    return false;
}
