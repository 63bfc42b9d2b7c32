#pragma once
// CZephEffectDripOoze: an emitter without a picture of its own that releases a falling
// drop at random intervals and plays a dripping sound at its place. The drops are
// independent objects of its sub level, which owns them: they fall on when the ooze is
// disabled or gone. Made from "EffectDripOoze" entities; the record belongs to the
// level's entity set.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include <cstdint>

class CZephBitmap;

// The field record of an "EffectDripOoze" entity.
struct SZephEffectDripOozeEntity
{
    kyVec3d m_Origin;
    const char* m_Name;
    const char* m_Group;
    float m_DropSize;   // a drop is drawn at this value x 0.05
    float m_FirstLimit; // interval limits, seconds
    float m_SecondLimit;
    const char* m_Bitmap;
    const char* m_AlphaBitmap; // null or empty: none
    int32_t m_Enabled;
};

// "EffectDripOoze"
extern const CEntityName ENTITY_EFFECT_DRIP_OOZE;

class CZephEffectDripOoze : public CZephGO
{
public:
    // The factory function: named after the entity, else numbered "EffectDripOoze";
    // null, after a report, when a bitmap name is not a bare file name. Negative interval
    // limits are reported and become 0.
    static CZephGO* CreateFromEntity(const SZephEffectDripOozeEntity* a_Entity);
    CZephEffectDripOoze(const std::string& a_Name, const SZephEffectDripOozeEntity* a_Entity);
    ~CZephEffectDripOoze() override;

    kyVec3d GetPosition() override { return m_Position; }
    // Later drops start there.
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

    float GetFirstLimit() const { return m_FirstLimit; }
    float GetSecondLimit() const { return m_SecondLimit; }
    bool HasDropBitmap() const { return m_DropBitmap.IsNotNull(); }

protected:
    // A drop at the first frame call and whenever the drip timer has run out.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The drop bitmap joins the new sub level's world once.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void ReleaseDrop();

    const SZephEffectDripOozeEntity* m_Entity;
    CZephLifeTime m_DripTimer{ZEPHTIME_NONE};
    bool m_TimerLimited = false;
    CWexRCPointer<CZephBitmap> m_DropBitmap;
    kyVec3d m_Position;
    float m_FirstLimit = 0.0f;
    float m_SecondLimit = 0.0f;
};
