#pragma once
// CKdPickUpEffect: the show where an item was taken. Five rays whirl around the spot and
// shrink into it while their colour runs round the colour wheel; above it a score
// picture rises, grows and fades for a second, facing the camera. The item that makes
// it is its parent and starts it; the sub level the item joins owns it. It drives its
// five particles itself and draws one-frame polygons; it holds its bitmaps counted.

#include "KdColourCycle.h"
#include "KdParticle.h"

#include "ZephBitmap.h"
#include "ZephGO.h"
#include "ZephLifeTime.h"

#include "World/kyUser.h"

#include <array>
#include <string>

class CKdPickUpEffect : public CZephGO
{
public:
    static constexpr int NR_RAYS = 5;
    static constexpr int NR_SCORE_PICTURES = 5;
    // No score picture.
    static constexpr int NO_PICTURE = -1;
    using Ray = std::array<kyLVertex, 3>;
    using Quad = std::array<kyLVertex, 4>;

    // Disabled until started; loads the ray bitmap and the five score pictures.
    explicit CKdPickUpEffect(const std::string& a_Name);

    // Bursts at the point with score picture 0 to 4 (anything else shows none). A start
    // at the very spot where the effect is still playing is refused (false); else the
    // rays and the score start over and the answer is true.
    bool Start(float a_X, float a_Y, float a_Z, int a_Picture);

    kyVec3d GetPosition() override { return m_Position; }
    // The centre only; rays and score stay where they are.
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

    const Ray& GetRay(int a_Index) const { return m_Rays.at(static_cast<size_t>(a_Index)); }
    const CKdParticle& GetParticle(int a_Index) const { return m_Particles.at(static_cast<size_t>(a_Index)); }
    const Quad& GetScoreQuad() const { return m_ScoreQuad; }
    int GetScorePicture() const { return m_ScorePicture; }
    const std::array<float, 3>& GetColour() const { return m_Colour.GetColour(); }

protected:
    // Ends the show once the first particle has ended; else colour, rays and score.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // The rays of the living particles; the score only when all five were drawn.
    void DoOnRender() override;
    // "enable" and "disable", without regard to case.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // The bitmaps join the new sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The orbit of particle a_Index about the current position, not launched.
    void InitParticle(int a_Index);
    void ResetScore();
    // The thin triangle from the particle to beside the centre.
    void PlaceRay(int a_Index);
    // Score position, size and alpha at this time; the picture ends with its life.
    void UpdateScore(int a_Now);

    CWexRCPointer<CZephBitmap> m_BurstBitmap;
    CKdColourCycle m_Colour;
    kyVec3d m_Position = {0.0f, 0.0f, 0.0f};
    float m_BurstRadius = 30.0f;
    float m_RayWidth = 10.0f;
    std::array<Ray, NR_RAYS> m_Rays;
    std::array<CKdParticle, NR_RAYS> m_Particles;
    kyVec3d m_ScorePosition = {0.0f, 0.0f, 0.0f};
    float m_ScoreSize = 20.0f;
    int m_ScorePicture = NO_PICTURE;
    Quad m_ScoreQuad;
    CZephLifeTime m_ScoreLifeTime{ZEPHTIME_NONE};
    std::array<CWexRCPointer<CZephBitmap>, NR_SCORE_PICTURES> m_ScoreBitmaps;
};
