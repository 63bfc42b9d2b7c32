#pragma once
// CZephCommCell: a cell of the communicator's animator. The cells of one said message
// share a lock id; a cell waits until its id is the communicator's current one, then
// runs the fade: wait for the open panel, fade in, show for the message's duration and
// until the voice is done, fade out, release the lock. The kinds do their work (set a
// message, a portrait, start a voice) in DoUpdate, before each step. The animation owns
// the cell; the communicator outlives it.

#include "ZephAnimationCell.h"

class CZephCommunicator;

// The fade states of a communicator cell.
enum
{
    CFS_NONE = 0,
    CFS_WAIT_OPEN = 1,
    CFS_FADE_IN = 2,
    CFS_FADED_IN = 3,
    CFS_SHOW = 4,
    CFS_START_FADE_OUT = 5,
    CFS_FADE_OUT = 6,
    CFS_FADED_OUT = 7,
    CFS_IDLE = 8,
};

class CZephCommCell : public CZephAnimationCell
{
public:
    // The fade time and the duration in milliseconds; a null communicator fails
    // "m_Communicator != 0".
    CZephCommCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                  CZephCommunicator* a_Communicator);
    // Releases the lock id (nothing when it was released already).
    ~CZephCommCell() override;
    CZephCommCell(const CZephCommCell&) = delete;
    CZephCommCell& operator=(const CZephCommCell&) = delete;

    int GetState() const { return m_State; }
    // 0 invisible to 1 fully shown.
    float GetFraction() const { return m_Fraction; }
    bool GetDone() const { return m_Done; }
    bool GetShowOver() const { return m_ShowOver; }
    bool GetCellStarted() const { return m_CellStarted; }
    int GetLockID() const { return m_LockID; }
    int GetDuration() const { return m_Duration; }

protected:
    // Starts the cell when its lock id is current, then one fade step per firing.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;
    bool DoIsFinished(int /*a_Time*/) override { return m_Done; }
    // The kind's work before each step, with the state at entry; a_Start is true in the
    // firing in which the lock id became current.
    virtual void DoUpdate(int /*a_Time*/, int /*a_Step*/, bool /*a_Start*/, CZephGO* /*a_GameObject*/) {}

    CZephCommunicator* GetCommunicator() const { return m_Communicator; }

private:
    void StepState(int a_Time, int a_Step);
    // Fades by the step in the direction given; false once the end is reached.
    bool Fade(int a_Step, float a_Direction);

    int m_State = CFS_IDLE;
    int m_FadeTime;
    bool m_Done = false;
    int m_ShowStart = ZEPHTIME_NONE;
    bool m_ShowOver = false;
    int m_Duration;
    bool m_CellStarted = false;
    CZephCommunicator* m_Communicator;
    float m_Fraction = 0.0f;
    int m_LockID;
};
