#pragma once
// CZephCommAnimator: the communicator's time line. Every message said becomes a voice
// cell (when it has a voice), a message cell and a portrait cell under one lock id,
// laid out one message after the other; a queue keeps the same message from being
// queued twice until the panel closes. It asks the communicator to close once all
// cells are finished. A game object of no sub level: the communicator owns it and
// gives it its frame calls; it owns the animation and so the cells.

#include "ZephAnimation.h"
#include "ZephGO.h"

#include <memory>
#include <string>
#include <vector>

class CZephCommMessage;
class CZephCommPortrait;
class CZephCommPortraitCell;
class CZephCommunicator;

class CZephCommAnimator : public CZephGO
{
public:
    // Named "CommunicatorAnimator"; reads CharPrintTime of section "Communicator".
    CZephCommAnimator(CZephCommunicator* a_Communicator, int a_FadeTime);
    ~CZephCommAnimator() override;
    CZephCommAnimator(const CZephCommAnimator&) = delete;
    CZephCommAnimator& operator=(const CZephCommAnimator&) = delete;

    // Queues the message's cells after those queued before; false, with nothing queued,
    // when its say limit is used up, its text is empty, or the same message, portrait
    // and voice are queued already. An empty voice file name: no voice cell.
    bool AddMessage(CZephCommMessage* a_Message, CZephCommPortrait* a_Portrait,
                    const std::string& a_VoiceFileName);
    // Runs the cells on the time line and asks the communicator to close when all are
    // finished.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // What the panel's close throws away: every cell, the queue, the last portrait
    // cell and the next start time. The time line goes on.
    void Clear();

    kyVec3d GetPosition() override { return kyVec3d{0.0f, 0.0f, 0.0f}; }
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

    CZephAnimation& GetAnimation() const { return *m_Animation; }
    // On the animation's time line; ZEPHTIME_NONE when nothing waits.
    int GetNextStartTime() const { return m_NextStartTime; }
    int GetTimePerCharacter() const { return m_TimePerCharacter; }
    int GetQueueCount() const { return static_cast<int>(m_Queue.size()); }

private:
    struct SQueued
    {
        std::string MessageKey;
        std::string PortraitName;
        std::string VoiceFileName;
    };

    bool IsQueued(const SQueued& a_Record) const;

    std::unique_ptr<CZephAnimation> m_Animation;
    CZephCommunicator* m_Communicator;
    int m_FadeTime;
    int m_NextStartTime = ZEPHTIME_NONE;
    int m_TimeBase = ZEPHTIME_NONE;
    CZephCommPortraitCell* m_LastPortraitCell = nullptr;
    std::vector<SQueued> m_Queue;
    int m_TimePerCharacter;
};
