#pragma once
// CKdFlashEffect: a one-second star flash placed by a "FlashEffect" entity and fired by
// "enable". Ten thin rays around its position always face the camera: the five odd rays
// spin ever faster, the five shorter even rays stand still; all grow to full length at
// half time and shrink back while their outer ends fade. The sub level owns the object;
// the entity record is the world's and the bitmap is held counted.

#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The field record of a "FlashEffect" entity.
struct KdFlashEffectRecord
{
    const char* Name;       // script identifier and object name ("FlashEffect" when empty)
    const char* SecondName; // handed to the game object unchanged
    kyVec3d Origin;
    int32_t Enabled; // non-zero: fires when made
};
static_assert(offsetof(KdFlashEffectRecord, SecondName) < offsetof(KdFlashEffectRecord, Origin));
static_assert(offsetof(KdFlashEffectRecord, Origin) < offsetof(KdFlashEffectRecord, Enabled));

// "FlashEffect"
extern const CEntityName ENTITY_FLASH_EFFECT;

class CKdFlashEffect : public CZephGO
{
public:
    static constexpr int NR_RAYS = 10;
    static constexpr int FLASH_TIME = 1000;
    // The length of an odd ray at half time, in template units.
    static constexpr float RAY_SCALE = 50.0f;

    using Ray = std::array<kyLVertex, 3>;

    // Named from the record's Name; fires at once when the record says so.
    static CZephGO* CreateFromEntity(const KdFlashEffectRecord* a_Entity);
    // Disabled; loads "kaboom2.bmp" with its alpha twin.
    CKdFlashEffect(const std::string& a_Name, const KdFlashEffectRecord* a_Entity);
    ~CKdFlashEffect() override = default;

    // A new second at the record's origin, restarting one that runs.
    void Start();

    const Ray& GetRay(int a_Index) const { return m_Rays.at(static_cast<size_t>(a_Index)); }
    float GetSpinSpeed() const { return m_SpinSpeed; }
    float GetOuterAlpha() const { return m_OuterAlpha; }

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    // Both only while enabled and near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // "enable" fires the flash, "disable" stops it; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Registers the bitmap with a new sub level that lacks it.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The rays at growth a_Growth (0 to 0.5), turned to face the camera.
    void BuildRays(float a_Growth);

    const KdFlashEffectRecord* m_Entity;
    CWexRCPointer<CZephBitmap> m_Bitmap;
    kyVec3d m_Position = {};
    float m_SpinAngle = 0.0f;
    float m_SpinSpeed = 0.0f;
    float m_OuterAlpha = 0.0f;
    CZephLifeTime m_LifeTimer{ZEPHTIME_NONE};
    std::array<Ray, NR_RAYS> m_Rays;
};
