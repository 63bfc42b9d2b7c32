#pragma once
// CZephShockwaveCell: a cell that draws an expanding, fading ring at the game object it
// belongs to: an upright square turned to the camera about the vertical, and a splash on
// the floor when the floor lies within the ring's reach. Its firings advance its own life
// span; its owner's render calls draw it. The cell holds its bitmap counted and the object
// by a plain pointer (the object owns the cell's animation).

#include "ZephAnimationCell.h"

#include "WexRC.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <string>

class CZephBitmap;
class CZeph3DBitmapFileName;

class CZephShockwaveCell : public CZephAnimationCell
{
public:
    // Half size of the ring at scale 1.
    static constexpr float BASE_HALF_SIZE = 50.0f;

    // Scale 0.1 to 1 over 1500 ms; the bitmap from the bitmap manager ("m_BitmapMgr").
    CZephShockwaveCell(int a_StartTime, const std::string& a_GameObjectName,
                       const CZeph3DBitmapFileName& a_FileName);
    ~CZephShockwaveCell() override;

    // The half size at the remaining fraction f of the ring's life: its area, not its
    // radius, runs linearly from the start to the end scale.
    float GetHalfSize(float a_Fraction) const;
    const char* GetClassName() const override { return "CZephShockwaveCell"; }

    CZephLifeTime m_LifeSpan{1500};
    float m_StartScale = 0.1f;
    float m_EndScale = 1.0f;
    float m_StartAlpha = 255.0f;
    float m_EndAlpha = 0.0f;

protected:
    // Binds the object, which must be the one named, and advances the life span.
    void DoExecute(int a_Time, int a_Step, bool a_First, CZephGO* a_GameObject) override;
    // Nothing before the first firing or without a camera.
    void DoOnRender() override;

private:
    void DrawSplash(kyWorld* a_World, const kyVec3d& a_Centre, const kyVec3d& a_View, const kyVec3d& a_Side,
                    float a_HalfSize, float a_Alpha) const;
    void AddQuad(kyWorld* a_World, const kyLVertex (&a_Quad)[4]) const;

    std::string m_GameObjectName;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    CZephGO* m_Go = nullptr;
};
