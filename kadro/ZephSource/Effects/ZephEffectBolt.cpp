/*
 * Builds a lightning bolt from its entity record, hands each frame's time to UpdateBolt and takes
 * the bolt's polygons out of the world again. The constructor repairs the record first and then
 * derives segment length, ring size and timing from it. Polygons and their remaining lives sit in
 * two parallel vectors that share one index. The "disable" command and leaving a sub level both
 * end in RemoveSegments, which needs the world the polygons were added to.
 */
#include "ZephEffectBolt.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFormat.h"
#include "WexNumber.h"
#include "ZephBitmap.h"
#include "ZephClock.h"
#include "ZephEffectBitmap.h"
#include "ZephEffectFileName.h"

#include "crt/Rand.h"

const CEntityName ENTITY_EFFECT_BOLT("EffectBoltEntity");

namespace
{
constexpr const char* MODULE_WHERE = "CZephEffectBolt::CZephEffectBolt()";

// A std::string must not be built from a null pointer, so null becomes an empty text.
std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}
} // namespace

CZephGO* CZephEffectBolt::CreateFromEntity(SZephEffectBoltEntity* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* bolt = new CZephEffectBolt(MakeObjectName(a_Entity->m_Name, "EffectBolt"), a_Entity);
    // A constructor cannot return a failure, so a null bitmap signals it. Such a bolt must not
    // live on, because AddSegment uses m_Bitmap without a test.
    if (bolt->m_Bitmap.IsNull())
    {
        delete bolt;
        return nullptr;
    }
    bolt->SetWexName(MODULE_Text(a_Entity->m_Name));
    bolt->SetEnabled(a_Entity->m_Enabled != 0);
    bolt->SetGroupName(MODULE_Text(a_Entity->m_Group));
    return bolt;
}

CZephEffectBolt::CZephEffectBolt(const std::string& a_Name, SZephEffectBoltEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity), m_Bolt(std::make_unique<SZephBolt>())
{
    SZephEffectBoltEntity& values = *a_Entity;
    // This has to run before the values are used: a segment count of 0 would divide by zero below.
    CheckEntityValues(values);
    WEXASSERT(m_Bolt);
    SZephBolt& bolt = *m_Bolt;
    bolt.m_Start = values.m_Start;
    if (values.m_End != nullptr)
        bolt.m_End = *values.m_End;
    else
    {
        ReportError(WexFormat("%s : No endpoint specified", MODULE_WHERE));
        bolt.m_End = {bolt.m_Start.X + 100.0f, bolt.m_Start.Y, bolt.m_Start.Z};
    }
    const int segments = values.m_NumberOfSegments;
    // 1 / segments in whole numbers: 0.05 s for one segment, 0 for more.
    bolt.m_PreDelay = bolt.m_SegmentLife = bolt.m_StepTime = 0.05f * static_cast<float>(1 / segments);
    // Jitter bends the path, so a chain can need more segments than the entity asks for. With 32
    // segments, a randomness of 3 gives 64 slots and 3.5 gives 128.
    bolt.m_RingSize = (values.m_Randomness <= 3.0f ? 2 : 4) * segments;
    // The largest randomness, 5, becomes 0.5, which limits each random turn to about a quarter
    // circle either way.
    bolt.m_Jitter = values.m_Randomness * 0.1f;
    bolt.m_SegmentLength =
        WexToInt(kyVec3d_Distance(&bolt.m_Start, &bolt.m_End) / static_cast<float>(segments));
    bolt.m_SegmentWidth = static_cast<float>(values.m_Segmentwidth);
    bolt.m_FlashDuration = bolt.m_FlashLeft = values.m_BoltDurationSeconds;
    bolt.m_PauseMin = values.m_DelaySecondsMin;
    bolt.m_PauseMax = values.m_DelaySecondsMax;
    // DrawPause reads m_PauseMin and m_PauseMax, so both must be set by now.
    bolt.m_Pause = bolt.m_PauseLeft = DrawPause();
    bolt.m_FlashCommand = MODULE_Text(values.m_FlashCommand);
    bolt.m_AfterFlashCommand = MODULE_Text(values.m_AfterFlashCommand);
    bolt.m_DamagePerSecond = values.m_DamageToPlayer;
    const std::string bitmap = ZephEffectFileName(*this, values.m_Bitmap, MODULE_WHERE, "bitmap file name");
    // If the checked name differs from the record's, m_Bitmap stays null and CreateFromEntity
    // drops the bolt.
    if (bitmap == MODULE_Text(values.m_Bitmap))
        m_Bitmap = ZephEffectBitmap(bitmap, "");
    SZephBoltSegments& data = bolt.m_Segments;
    data.m_Polygons.assign(bolt.m_RingSize, nullptr);
    data.m_Lives.assign(bolt.m_RingSize, 0.0f);
    // Corners 0 and 3 are the segment's near end and 1 and 2 its far end, so the texture runs
    // along the segment. AddSegment later changes only the positions.
    const float corners[4][2] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i)
        data.m_Vertices[i] = {0.0f, 0.0f, 0.0f, corners[i][0], corners[i][1], 255.0f, 255.0f, 255.0f, 255.0f};
    data.m_Head = bolt.m_Start;
}

CZephEffectBolt::~CZephEffectBolt() = default;

void CZephEffectBolt::CheckEntityValues(SZephEffectBoltEntity& a_Values)
{
    // Takes the value by reference, so the fallback lands in the entity record itself.
    const auto check = [this](bool a_Bad, const char* a_What, auto& a_Value, auto a_Fallback)
    {
        if (!a_Bad)
            return;
        ReportError(WexFormat("%s : Invalid %s value", MODULE_WHERE, a_What));
        a_Value = a_Fallback;
    };
    check(a_Values.m_DamageToPlayer < 0.0f, "DamageToPlayer", a_Values.m_DamageToPlayer, 10.0f);
    check(a_Values.m_BoltDurationSeconds < 0.1f, "BoltDurationSeconds", a_Values.m_BoltDurationSeconds, 0.1f);
    // The two delays are judged as a pair: a minimum of 3 with a maximum of 1 sets both to 0,
    // which means no pause.
    if (a_Values.m_DelaySecondsMax < a_Values.m_DelaySecondsMin || a_Values.m_DelaySecondsMin < 0.0f ||
        a_Values.m_DelaySecondsMax < 0.0f)
    {
        ReportError(WexFormat("%s : Invalid DelaySecondsMin/Max value", MODULE_WHERE));
        a_Values.m_DelaySecondsMin = a_Values.m_DelaySecondsMax = 0.0f;
    }
    check(a_Values.m_Randomness < 0.0f || a_Values.m_Randomness > 5.0f, "Randomness", a_Values.m_Randomness,
          1.0f);
    check(a_Values.m_NumberOfSegments < 1 || a_Values.m_NumberOfSegments > 128, "NumberOfSegments",
          a_Values.m_NumberOfSegments, 32);
    check(a_Values.m_Segmentwidth < 1, "Segmentwidth", a_Values.m_Segmentwidth, 8);
}

// The draw is 0 to 9999, so the pause starts at the minimum and stops just short of the maximum:
// limits of 2 and 4 with a draw of 5000 give 3 seconds.
float CZephEffectBolt::DrawPause() const
{
    const float r = static_cast<float>(crt::rand() % 10000);
    return m_Bolt->m_PauseMin + (m_Bolt->m_PauseMax - m_Bolt->m_PauseMin) * r * 0.0001f;
}

void CZephEffectBolt::DoOnFrameCall(int /*a_Now*/, int a_Elapsed)
{
    if (a_Elapsed != 0)
        UpdateBolt(CZephClock::ToSeconds(a_Elapsed));
}

bool CZephEffectBolt::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "enable"))
    {
        SetEnabled(true);
        return true;
    }
    if (MODULE_Is(a_Command, "disable"))
    {
        SetEnabled(false);
        // A bolt outside a sub level has no world to clear.
        if (TestSubLevel())
            RemoveSegments(GetSubLevel()->GetKyrrexWorld());
        return true;
    }
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

// Only the old world matters here; in a new one Grow adds polygons as the bolt is updated.
void CZephEffectBolt::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer /*a_New*/)
{
    if (a_Old.IsNotNull())
        RemoveSegments(a_Old->GetKyrrexWorld());
}

// Empties the slots but keeps their number. m_Head and m_Finished stay, so a chain cut off halfway
// goes on from its head, and the zero count makes AddSegment build a fresh starting edge.
void CZephEffectBolt::RemoveSegments(kyWorld* a_World)
{
    SZephBoltSegments& data = m_Bolt->m_Segments;
    for (size_t i = 0; i < data.m_Polygons.size(); ++i)
    {
        if (data.m_Polygons[i] != nullptr)
            kyWorld_RemovePoly(a_World, data.m_Polygons[i]);
        data.m_Polygons[i] = nullptr;
        data.m_Lives[i] = 0.0f;
    }
    data.m_BoltCount = 0;
    data.m_RingIndex = 0;
}
