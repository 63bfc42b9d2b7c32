#pragma once
// CKdSmokeEffect: the puff that rises from a dying enemy, with the score picture that
// floats up from it. Each enemy owns one and starts it with its body and the number of
// its score picture: fifteen purple particles start around the body, rise, grow and fade
// over 7 seconds, while the picture rises 75 units, grows and fades in 1.5 seconds. The
// effect owns its particles and holds its bitmaps counted; the body is not owned and is
// read only when the effect starts.

#include "KdParticle.h"

#include "ZephBitmap.h"
#include "ZephGO.h"

#include "World/kyUser.h"

#include <array>
#include <string>

class CZephActor;

class CKdSmokeEffect : public CZephGO
{
public:
    static constexpr int NR_PARTICLES = 15;
    static constexpr int NR_SCORE_PICTURES = 5;

    // Disabled; loads "strail.bmp" and the score pictures "score0.bmp" to "score4.bmp",
    // each with its "_a" alpha twin.
    explicit CKdSmokeEffect(const std::string& a_Name);
    ~CKdSmokeEffect() override = default;

    // False for no actor or while the last smoke still runs. The picture shows only for
    // an index of 0 to 4; the smoke plays whatever the index.
    bool Start(CZephActor* a_Actor, int a_ScoreIndex);
    // The picture of a_Index rises from a_Position for a_Seconds; an index outside 0 to 4
    // shows none.
    void ShowScore(const kyVec3d& a_Position, float a_Seconds, int a_Index);

    // -1 while no picture shows.
    int GetScoreIndex() const { return m_ScoreIndex; }
    const std::array<kyLVertex, 4>& GetScoreQuad() const { return m_ScoreQuad; }
    const CKdParticle& GetParticle(int a_Index) const { return m_Particles.at(static_cast<size_t>(a_Index)); }

    // A square of a_SizeA by a_SizeB at a_Position facing a_Camera (facing away when
    // flipped), upright unless the camera is higher; texture corners (0, 1), (1, 1),
    // (1, 0), (0, 0). The vanish effect draws with it too.
    static void BuildFacingQuad(std::array<kyLVertex, 4>& a_Quad, const kyVec3d& a_Position,
                                const kyVec3d& a_Camera, bool a_Flip, float a_SizeA, float a_SizeB);

    kyVec3d GetPosition() override { return m_Position; }
    void SetPosition(const kyVec3d& a_Position) override { m_Position = a_Position; }

protected:
    // While enabled: the particles and the picture age; disabled once particle 0 died.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    // While enabled and near the camera.
    void DoOnRender() override;
    // Registers the bitmaps with a new sub level that lacks them.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    // The puffs start 20 from the centre in the directions of every second bone of the
    // body; straight up where a bone lies at the origin or the body has none.
    void EmitFromBones();
    void UpdateScore(int a_Now);
    void RenderSmoke();

    CWexRCPointer<CZephBitmap> m_Bitmap;
    std::array<CKdParticle, NR_PARTICLES> m_Particles;
    CZephActor* m_Actor = nullptr;
    kyVec3d m_Position = {};
    std::array<CWexRCPointer<CZephBitmap>, NR_SCORE_PICTURES> m_ScoreBitmaps;
    int m_ScoreIndex = -1;
    kyVec3d m_ScorePosition = {};
    CZephLifeTime m_ScoreTimer{ZEPHTIME_NONE};
    float m_ScoreSize = 20.0f;
    std::array<kyLVertex, 4> m_ScoreQuad;
};
