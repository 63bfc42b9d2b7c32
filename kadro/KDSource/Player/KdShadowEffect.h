#pragma once
// CKdShadowEffect: a blob shadow on the ground under a game object. Started with its
// owner, it follows it every frame, probes the ground straight below and draws a
// textured square there, tilted to the ground's slope. It holds a weak reference to the
// owner (not owned) and stops by itself once the owner is gone; it holds a counted
// reference to its bitmap.

#include "ZephBitmap.h"
#include "ZephGO.h"
#include "ZephObjectReference.h"

#include "World/kyUser.h"

#include <array>
#include <string>

class CKdShadowEffect : public CZephGO
{
public:
    static constexpr float RADIUS = 25.0f;
    // The square lies this far above a hit surface, and this far below an owner over a void.
    static constexpr float GROUND_OFFSET = 1.3f;
    static constexpr float VOID_DROP = 5.0f;

    explicit CKdShadowEffect(const std::string& a_Name);
    ~CKdShadowEffect() override = default;

    // Follows a_Owner; false for null or for the owner already followed.
    bool Start(CZephGO* a_Owner);
    void Stop();
    // Follows the owner to the ground below it; stops when the owner is gone.
    void Update();

    bool IsRunning() const { return m_Running; }
    CZephGO* GetOwner() const;
    const std::array<kyLVertex, 4>& GetQuad() const { return m_Quad; }

    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;
    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

private:
    // The point 1.3 above the ground below the owner (at m_Position) and the ground's
    // normal; the owner itself is not ground.
    void FindGround(CZephGO& a_Owner, kyVec3d& a_Point, kyVec3d& a_Normal);

    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<kyLVertex, 4> m_Quad;
    float m_Radius = RADIUS;
    bool m_Running = false;
    CWexRCPointer<CZephObjectReference> m_Owner;
    kyVec3d m_Position = {};
};
