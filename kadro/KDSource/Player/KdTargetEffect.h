#pragma once
// CKdTargetEffect: the marker on what the hero aims at, a spinning, pulsing,
// colour-cycling "crosshair.bmp" square turned toward the camera and drawn as one user
// polygon a frame. The hero makes it, adds it to its sub level, gives it targets found
// by the target list and runs its frame step itself (the sub level's frame calls are
// off). The target is not owned: the hero replaces or clears it every frame before the
// marker's step. The marker holds its bitmap counted.

#include "KdColourCycle.h"

#include "ZephBitmap.h"
#include "ZephGO.h"

#include "World/kyUser.h"

#include <array>
#include <string>

class CKdTargetEffect : public CZephGO
{
public:
    // Size pulse bounds and rate per second; spin in radians per second; the marker sits
    // this far in front of the target.
    static constexpr float MIN_SIZE = 25.0f;
    static constexpr float MAX_SIZE = 50.0f;
    static constexpr float SIZE_RATE = 25.0f;
    static constexpr float SPIN_RATE = 3.5f;
    static constexpr float CAMERA_OFFSET = 10.0f;

    // Inactive, green, frame calls by the sub level off.
    explicit CKdTargetEffect(const std::string& a_Name);

    // False for null and for the target shown already; else active on it, the size pulse
    // started again. An actor target that is no actor counts as a position.
    bool SetTarget(CZephGO* a_Target, bool a_IsActor);
    void Clear() { m_Active = false; }

    bool IsActive() const { return m_Active; }
    CZephGO* GetTarget() const { return m_Target; }
    float GetSize() const { return m_Size; }
    // Red, green, blue.
    const std::array<float, 3>& GetColor() const { return m_Colour.GetColour(); }
    const std::array<kyLVertex, 4>& GetQuad() const { return m_Quad; }

    // The frame step while active; the hero calls it.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    void DoOnRender() override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void CycleColor(float a_Seconds);
    void Pulse(float a_Seconds);
    // The target point: the actor's centre or the object's position.
    kyVec3d GetTargetPoint() const;
    // The impact on the target actor seen from the camera, moved off its surface; the
    // point itself when the camera sees something else.
    kyVec3d FaceCamera(const kyVec3d& a_Point, const kyVec3d& a_Camera) const;
    void PlaceQuad(const kyVec3d& a_Point, const kyVec3d& a_Camera);

    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<kyLVertex, 4> m_Quad;
    CKdColourCycle m_Colour;
    float m_Size = MIN_SIZE;
    bool m_Growing = true;
    float m_Spin = 0.0f;
    bool m_Active = false;
    CZephGO* m_Target = nullptr;
    bool m_TargetIsActor = false;
    kyVec3d m_Position = {0.0f, 0.0f, 0.0f};
};
