#pragma once
// CZeph3DSoundCell: a cell that plays a positional sound at the position of the game
// object it belongs to, once, at its first firing. The file name is not owned (callers
// pass static ones); the cell holds the playing sound counted while it lives, so that the
// sound system keeps it while the animation runs.

#include "ZephAnimationCell.h"

#include "WexRC.h"

#include <string>

class CZephSound;
class CZephSoundFileName;

class CZeph3DSoundCell : public CZephAnimationCell
{
public:
    // At the object named a_GameObjectName, at volume 1.
    CZeph3DSoundCell(int a_StartTime, const std::string& a_GameObjectName,
                     const CZephSoundFileName& a_FileName);
    ~CZeph3DSoundCell() override;

    // Linear volume of the sound.
    void SetVolume(float a_Volume) { m_Volume = a_Volume; }
    float GetVolume() const { return m_Volume; }
    const CZephSoundFileName& GetFileName() const { return *m_FileName; }
    // Null until played, and when nothing plays.
    const CWexRCPointer<CZephSound>& GetSound() const { return m_Sound; }
    const char* GetClassName() const override { return "CZeph3DSoundCell"; }

protected:
    // The first firing plays the sound at the object, which must be the one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    std::string m_GameObjectName;
    const CZephSoundFileName* m_FileName;
    CWexRCPointer<CZephSound> m_Sound;
    float m_Volume = 1.0f;
};
