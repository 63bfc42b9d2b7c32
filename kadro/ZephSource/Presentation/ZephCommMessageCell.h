#pragma once
// CZephCommMessageCell: the cell that makes its message the communicator's current one
// when its turn comes and gives it the fade as opacity. The communicator owns the
// message; the animation owns the cell.

#include "ZephCommCell.h"

class CZephCommMessage;

class CZephCommMessageCell : public CZephCommCell
{
public:
    // A null message fails "m_Message != 0".
    CZephCommMessageCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                         CZephCommunicator* a_Communicator, CZephCommMessage* a_Message);

    const char* GetClassName() const override { return "CZephCommMessageCell"; }
    CZephCommMessage* GetMessage() const { return m_Message; }

protected:
    void DoUpdate(int a_Time, int a_Step, bool a_Start, CZephGO* a_GameObject) override;

private:
    CZephCommMessage* m_Message;
};
