#pragma once
// CZephEffectWeather: rain around the camera. A fixed table of 120 drops is held in front
// of the current camera in three columns and five rings of distance; each drop falls from
// a random height above the floor found below it, may splash where it lands on level
// ground and is placed anew in front of the camera. Bursts of lightning make the streaks
// flash. Made from "EffectWeatherEntity" entities; the record belongs to the level's
// entity set. Splashes are objects of the weather's sub level, which owns them.

#include "ZephEntityList.h"
#include "ZephGO.h"

#include <array>
#include <cstdint>

class CZephBitmap;
class CZephAlphaBitmapFileName;
class CZeph3DBitmapFileName;

// The field record of an "EffectWeatherEntity" entity.
struct SZephEffectWeatherEntity
{
    const char* m_Name;
    const char* m_Group;
    kyVec3d m_Origin; // its Y is the height from which floors are searched
    int32_t m_Enabled;
    int32_t m_Lightning;
    int32_t m_Type;   // 1, rain, is the only one
    float m_PauseMin; // seconds between lightning bursts
    float m_PauseMax;
};

// "EffectWeatherEntity"
extern const CEntityName ENTITY_EFFECT_WEATHER;
// "Splash.bmp" and "Lightning.bmp" with their alpha twins: every sub level's world holds them.
extern CZephAlphaBitmapFileName BITMAP_SPLASH_ALPHA;
extern CZeph3DBitmapFileName BITMAP_SPLASH;
extern CZephAlphaBitmapFileName BITMAP_LIGHTNING_ALPHA;
extern CZeph3DBitmapFileName BITMAP_LIGHTNING;

// One drop of the table.
struct SZephRainDrop
{
    kyVec3d m_Position{};
    kyVec3d m_Velocity{0.0f, -300.0f, 0.0f};
    kyVec3d m_Normal{};
    float m_Floor = 0.0f;
    bool m_Active = false;
    bool m_Splash = false;
    int m_Ring = 0;
};

class CZephEffectWeather : public CZephGO
{
public:
    static constexpr int COLUMNS = 3;
    static constexpr int RINGS = 5;
    static constexpr int DROPS_PER_CELL = 8;
    static constexpr int DROPS = COLUMNS * RINGS * DROPS_PER_CELL;

    // The factory function: named after the entity, else numbered "EffectWeather". Bad
    // pauses (also beyond ZEPH_MAX_SECONDS or no numbers) and types are reported and
    // replaced in the record.
    static CZephGO* CreateFromEntity(SZephEffectWeatherEntity* a_Entity);
    CZephEffectWeather(const std::string& a_Name, const SZephEffectWeatherEntity* a_Entity);
    ~CZephEffectWeather() override;

    // The entity's origin.
    kyVec3d GetPosition() override { return m_Entity->m_Origin; }
    // The weather follows the camera, not a place.
    void SetPosition(const kyVec3d& /*a_Position*/) override {}

    const std::array<SZephRainDrop, DROPS>& GetDrops() const { return m_Drops; }
    bool GetFlash() const { return m_Flash; }
    int GetFlashDelay() const { return m_FlashDelay; }
    float GetPauseMin() const { return m_Entity->m_PauseMin; }
    float GetPauseMax() const { return m_Entity->m_PauseMax; }
    // a_Vector turned about Y by whole degrees: x' = x cos - z sin, z' = z cos + x sin.
    kyVec3d RotateAboutY(const kyVec3d& a_Vector, int a_Degrees) const;

protected:
    // The lightning timer, then every drop moved, landed or placed.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // A camera-facing streak for every active drop, enabled or not.
    void DoOnRender() override;
    // "enable" and "disable"; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // The raindrop bitmaps join the new sub level's world.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void UpdateLightning(int a_Now);
    void PlaceDrop(SZephRainDrop& a_Drop, int a_Column, int a_Ring, const kyVec3d& a_Eye,
                   const kyVec3d& a_Forward, const kyVec3d& a_Left, float a_Horizontal);
    void MoveDrop(SZephRainDrop& a_Drop, int a_Elapsed);
    void Splash(const SZephRainDrop& a_Drop);
    void RenderDrop(kyWorld* a_World, const SZephRainDrop& a_Drop, const kyVec3d& a_Eye);

    const SZephEffectWeatherEntity* m_Entity;
    std::array<CWexRCPointer<CZephBitmap>, RINGS> m_RaindropBitmaps;
    CWexRCPointer<CZephBitmap> m_LightningBitmap;
    std::array<SZephRainDrop, DROPS> m_Drops{};
    int m_ColumnAngle = 30;
    std::array<float, 361> m_Cos{};
    std::array<float, 361> m_Sin{};
    float m_StreakFactor = 2.0f;
    int m_FlashDelay = ZEPHTIME_NONE;
    int m_FlashEndTime = -1;
    bool m_Flash = false;
    int m_FlashCount = 0;
};
