#pragma once
// CZephCommPortraitCell: the cell that makes its portrait the communicator's current one
// when its turn comes, fades it with the message (or keeps it fully shown where the
// portrait of the message before or after it takes over without a fade), and steps its
// frames while the message is shown. The communicator owns the portrait; the animation
// owns the cell.

#include "ZephCommCell.h"

class CZephCommPortrait;

class CZephCommPortraitCell : public CZephCommCell
{
public:
    // Without the fade-in flag the portrait is fully shown until the message is; a null
    // portrait fails "m_Portrait != 0".
    CZephCommPortraitCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                          CZephCommunicator* a_Communicator, CZephCommPortrait* a_Portrait, bool a_FadeIn);

    const char* GetClassName() const override { return "CZephCommPortraitCell"; }
    // Whether the portrait fades out with its message; false, unchanged, once the fade
    // out has begun.
    bool SetFadeOut(bool a_FadeOut);
    // Steps the portrait's frames by its frame time; the rest of a step that changed
    // the frame is dropped.
    void Animate(int a_Step);

    CZephCommPortrait* GetPortrait() const { return m_Portrait; }
    bool GetFadeIn() const { return m_FadeIn; }
    bool GetFadeOut() const { return m_FadeOut; }

protected:
    void DoUpdate(int a_Time, int a_Step, bool a_Start, CZephGO* a_GameObject) override;

private:
    float Alpha() const;

    CZephCommPortrait* m_Portrait;
    int m_AnimationTime = 0;
    bool m_FadeIn;
    bool m_FadeOut = true;
};
