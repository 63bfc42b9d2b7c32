#pragma once
// CZephSparkGenerator: a short-lived game object that, at its first frame call, bursts
// into 6 to 10 sparks, lights a dynamic light for 140 ms, plays one of the six crackles
// and shows a flare of one of the ten spark bitmaps at its position. The sparks, the light
// and the sound go to the sub level and live on their own; the generator keeps only its
// flare bitmap (counted) and removes itself when its life time has passed. The spark
// effect of a level makes one after another.

#include "ZephGO.h"

#include "World/kyUser.h"

class CZephBitmap;

class CZephSparkGenerator : public CZephGO
{
public:
    // The flare in the flash: rising until 70 ms, falling until 140 ms, over after that.
    static constexpr int FLASH_TIME = 140;

    // Picks the flare bitmap (one random number) from the bitmap manager; a life time of
    // 1000 ms, no flash.
    explicit CZephSparkGenerator(const std::string& a_Name);
    ~CZephSparkGenerator() override;

    kyVec3d GetPosition() override { return m_Position; }
    // Also places the flare within one unit of the point (three random numbers).
    void SetPosition(const kyVec3d& a_Position) override;
    // Milliseconds from the first frame call; also the life time of every spark.
    void SetLifeTime(int a_LifeTime);
    void SetFlash(bool a_Flash) { m_Flash = a_Flash; }

    bool GetBurstDone() const { return m_BurstDone; }
    bool GetFlareShown() const { return m_FlareShown; }
    float GetFlareTime() const { return m_FlareTime; }
    const kyLVertex& GetFlareVertex() const { return m_FlareVertex; }
    CWexRCPointer<CZephBitmap> GetFlareBitmap() const { return m_FlareBitmap; }

    // The flashing flare's alpha after a_FlareTime ms: 0 to 255 and back to 0 over
    // FLASH_TIME.
    static float GetFlashAlpha(int a_FlareTime);

protected:
    // The burst at the first call, removal once the life time is over.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The flare as one camera-facing point of flickering size (one random number).
    void DoOnRender() override;
    // The flare bitmap joins the new sub level's world.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void Burst();
    void BurstSparks();
    void LightUp();
    void PlayCrackle();
    void PlaceFlare();

    kyVec3d m_Position{0.0f, 0.0f, 0.0f};
    kyLVertex m_FlareVertex{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 255.0f, 255.0f, 255.0f, 255.0f};
    bool m_BurstDone = false;
    float m_FlareTime = 0.0f;
    bool m_FlareShown = true;
    bool m_Flash = false;
    CZephLifeTime m_LifeTime{1000};
    int m_SparkLifeTime = 1000;
    CWexRCPointer<CZephBitmap> m_FlareBitmap;
};
