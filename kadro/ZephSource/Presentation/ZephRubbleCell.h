#pragma once
// CZephRubbleCell: a cell that throws a batch of rubble at every firing: sprite particles
// with a random direction on the normal's side, speed, start point in its spawn box, life
// time and size, which then fly, fall, scale and fade on their own in the sub level of the
// game object the cell belongs to. The cell holds its bitmap counted; builders set the
// public ranges after construction.

#include "ZephAnimationCell.h"

#include "WexRC.h"

#include "Engine/kyVec3d.h"

#include <string>

class CZephBitmap;
class CZeph3DBitmapFileName;

class CZephRubbleCell : public CZephAnimationCell
{
public:
    // One piece a firing of 1000 to 1500 ms, 0.01 to 0.02 in size, at 100 to 150 units a
    // second under gravity 9.8, all from a_Origin; the bitmap comes from the bitmap
    // manager ("m_BitmapMgr").
    CZephRubbleCell(int a_StartTime, const std::string& a_GameObjectName, const kyVec3d& a_Origin,
                    const CZeph3DBitmapFileName& a_FileName, const kyVec3d& a_Normal);
    ~CZephRubbleCell() override;

    // Both assert "a_Size >= 0".
    void SetSizeMin(float a_Size);
    void SetSizeMax(float a_Size);
    float GetSizeMin() const { return m_SizeMin; }
    float GetSizeMax() const { return m_SizeMax; }
    const CWexRCPointer<CZephBitmap>& GetBitmap() const { return m_Bitmap; }
    const char* GetClassName() const override { return "CZephRubbleCell"; }

    int m_LifeTimeMin = 1000;
    int m_LifeTimeMax = 1500;
    float m_SizeStartPercent = 100.0f;
    float m_SizeEndPercent = 100.0f;
    float m_AlphaStartPercent = 100.0f;
    float m_AlphaEndPercent = 100.0f;
    float m_Gravity = 9.8f;
    float m_SpeedMin = 100.0f;
    float m_SpeedMax = 150.0f;
    int m_CountMin = 1;
    int m_CountMax = 1;
    kyVec3d m_Origin;
    kyVec3d m_Normal;
    // The spawn box, relative to the origin.
    kyVec3d m_SpawnMax{0.0f, 0.0f, 0.0f};
    kyVec3d m_SpawnMin{0.0f, 0.0f, 0.0f};

protected:
    // A batch into the sub level of the object, which must be the one named.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;

private:
    // Between the two counts, both included; no random number when they are equal.
    int DrawCount() const;
    void Throw(CZephGO& a_Go) const;

    std::string m_GameObjectName;
    float m_SizeMin = 0.01f;
    float m_SizeMax = 0.02f;
    CWexRCPointer<CZephBitmap> m_Bitmap;
};
