#pragma once
// CZephCommSoundCell: the cell that starts its message's voice in the first firing in
// which the message is fully shown; the message's cells then wait in CFS_SHOW until the
// voice has ended. The animation owns the cell.

#include "ZephCommCell.h"

#include <string>

class CZephCommSoundCell : public CZephCommCell
{
public:
    // An empty file name fails "m_SoundFileName.length() > 0".
    CZephCommSoundCell(int a_LockID, int a_StartTime, int a_FadeTime, int a_Duration,
                       CZephCommunicator* a_Communicator, const std::string& a_SoundFileName);

    const char* GetClassName() const override { return "CZephCommSoundCell"; }
    const std::string& GetSoundFileName() const { return m_SoundFileName; }
    // The animation time the voice was started at; ZEPHTIME_NONE before.
    int GetPlayTime() const { return m_PlayTime; }

protected:
    void DoUpdate(int a_Time, int a_Step, bool a_Start, CZephGO* a_GameObject) override;

private:
    std::string m_SoundFileName;
    int m_PlayTime = ZEPHTIME_NONE;
};
