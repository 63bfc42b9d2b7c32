#pragma once
// CKdSavePoint: the sign of a save point, placed by a "SavePoint" entity. Switched on
// ("enable") it raises six energy beams one after the other from a ring below it to its
// centre, flashes a corona where they meet and shoots a seventh beam from there up to the
// ceiling, each beam with its sound; the show then stands until "disable". It draws
// itself with one-frame polygons and does nothing when touched: the level script keeps
// the hero's respawn place. The sub level owns the object; the record is the world's and
// the bitmaps are held counted.

#include "KdSoundSlot.h"

#include "ZephBitmap.h"
#include "ZephEntityList.h"
#include "ZephGO.h"

#include "Engine/kyVec3d.h"
#include "World/kyUser.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The field record of a "SavePoint" entity.
struct KdSavePointRecord
{
    kyVec3d Origin;
    const char* Name; // script identifier and object name ("SavePoint" when empty)
    const char* GroupName;
    int32_t Enabled; // non-zero: the show starts when the object is made
};
static_assert(offsetof(KdSavePointRecord, Origin) < offsetof(KdSavePointRecord, Name));
static_assert(offsetof(KdSavePointRecord, GroupName) < offsetof(KdSavePointRecord, Enabled));

// "SavePoint"
extern const CEntityName ENTITY_SAVE_POINT;

class CKdSavePoint : public CZephGO
{
public:
    static constexpr int NR_BEAMS = 7;
    static constexpr int BEAM_INTERVAL = 600; // ms from one beam's start to the next
    static constexpr int BEAM_GROWTH = 400;   // ms a beam takes to reach its end
    static constexpr int CORONA_GROWTH = 200; // ms the corona takes to flash up
    static constexpr float BEAM_VOLUME = 0.75f;
    static constexpr float TOP_BEAM_FREQUENCY = 1.5f;

    using Quad = std::array<kyLVertex, 4>;

    struct SBeam
    {
        kyVec3d m_Start = {};
        kyVec3d m_End = {};
        float m_Width = 5.0f;
        Quad m_Quad;
    };

    // Named from the record's Name; starts its show when the record enables it.
    static CZephGO* CreateFromEntity(const KdSavePointRecord* a_Entity);
    // Disabled and waiting; loads the beam and corona bitmaps with their alpha twins.
    CKdSavePoint(const std::string& a_Name, const KdSavePointRecord* a_Entity);
    ~CKdSavePoint() override = default;

    // Enables the object and starts the show from its first beam; nothing while enabled.
    void Start();

    const SBeam& GetBeam(int a_Index) const { return m_Beams.at(static_cast<size_t>(a_Index)); }
    // The beam that grows or grew last; -1 before the first.
    int GetBeamIndex() const { return m_BeamIndex; }
    bool GetGrowing() const { return m_Growing; }
    bool GetFinished() const { return m_Finished; }
    bool GetCoronaVisible() const { return m_CoronaVisible; }
    float GetCoronaSize() const { return m_CoronaSize; }
    const Quad& GetCorona() const { return m_Corona; }
    const kyVec3d& GetMeetPoint() const { return m_MeetPoint; }
    const kyVec3d& GetTopPoint() const { return m_TopPoint; }
    const CKdSoundSlot& GetSound() const { return m_Sound; }

    kyVec3d GetPosition() override { return m_Entity->Origin; }
    void SetPosition(const kyVec3d& a_Position) override { m_Entity->Origin = a_Position; }

protected:
    // Both only while enabled and near the camera.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void DoOnRender() override;
    // "enable" starts the show, "disable" stops it; others go to the base.
    bool DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments) override;
    // Registers the bitmaps, loads the sound and places the beams in a new sub level.
    void DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New) override;

private:
    void PlaceBeams(const OwnerPointer& a_SubLevel);
    void UpdateBeams(int a_Now);
    void StartBeam();
    void GrowBeam(int a_Now);
    void UpdateCorona(int a_Now);
    // The beam's quad turned to the camera, with the shared texture scroll moved on.
    void UpdateBeamQuad(SBeam& a_Beam, const kyVec3d& a_Camera);

    KdSavePointRecord* m_Entity;
    std::array<SBeam, NR_BEAMS> m_Beams;
    Quad m_Corona;
    CKdSoundSlot m_Sound{"Magiev10.wav"};
    // Game times of the show; -1 until the first frame after Start fixes them.
    int m_NextBeamTime = -1;
    int m_GrowStart = -1;
    int m_CoronaStart = -1;
    int m_BeamIndex = 0;
    bool m_Growing = false;
    bool m_Finished = false;
    bool m_CoronaVisible = false;
    CWexRCPointer<CZephBitmap> m_BeamBitmap;
    CWexRCPointer<CZephBitmap> m_CoronaBitmap;
    kyVec3d m_MeetPoint = {};
    kyVec3d m_RingCentre = {};
    kyVec3d m_TopPoint = {};
    float m_TextureOffset = 0.0f;
    bool m_TextureOffsetRising = true;
    float m_CoronaSize = 0.0f;
};
