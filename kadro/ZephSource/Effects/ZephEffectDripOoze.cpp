/*
 * Turns a level record into an emitter that lets a drop fall whenever a randomly drawn interval
 * has ended. The factory checks the names and gets the bitmap, joining a sub level adds that
 * bitmap to it, and frame calls then test the timer and release drops. The drop size is read from
 * the record at each release, so the record has to outlive the object.
 */
#include "ZephEffectDripOoze.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexNumber.h"
#include "ZephBitmap.h"
#include "ZephBuiltinNames.h"
#include "ZephEffectBitmap.h"
#include "ZephEffectFileName.h"
#include "ZephEngine.h"
#include "ZephOozeDrop.h"
#include "ZephSoundSystem.h"

#include "crt/Rand.h"

const CEntityName ENTITY_EFFECT_DRIP_OOZE("EffectDripOoze");

namespace
{
constexpr const char* MODULE_WHERE = "CZephEffectDripOoze::CreateFromEntity()";

std::string MODULE_Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
} // namespace

CZephGO* CZephEffectDripOoze::CreateFromEntity(const SZephEffectDripOozeEntity* a_Entity)
{
    WEXASSERT(a_Entity != nullptr);
    auto* ooze = new CZephEffectDripOoze(MakeObjectName(a_Entity->m_Name, "EffectDripOoze"), a_Entity);
    const std::string bitmap =
        ZephEffectFileName(*ooze, a_Entity->m_Bitmap, MODULE_WHERE, "bitmap file name");
    const std::string alpha =
        ZephEffectFileName(*ooze, a_Entity->m_AlphaBitmap, MODULE_WHERE, "alpha bitmap file name");
    // A refused name comes back empty, so a difference from the record's own text tells it from an
    // absent one. A null name gives "" on both sides and passes; "a/b.bmp" against "" does not.
    if (bitmap != MODULE_Text(a_Entity->m_Bitmap) || alpha != MODULE_Text(a_Entity->m_AlphaBitmap))
    {
        delete ooze;
        return nullptr;
    }
    ooze->m_DropBitmap = ZephEffectBitmap(bitmap, alpha);
    ooze->SetEnabled(a_Entity->m_Enabled != 0);
    ooze->SetWexName(MODULE_Text(a_Entity->m_Name));
    ooze->SetGroupName(MODULE_Text(a_Entity->m_Group));
    return ooze;
}

CZephEffectDripOoze::CZephEffectDripOoze(const std::string& a_Name, const SZephEffectDripOozeEntity* a_Entity)
    : CZephGO(a_Name), m_Entity(a_Entity), m_Position(a_Entity->m_Origin)
{
    // A negative interval would be a life time the drip timer refuses.
    const auto limit = [this](float a_Seconds)
    {
        // NaN fails this comparison as well, so it is reported and becomes 0 too.
        if (a_Seconds >= 0.0f)
            return a_Seconds;
        ReportError(WexFormat("%s : Invalid interval value %f", MODULE_WHERE, a_Seconds));
        return 0.0f;
    };
    m_FirstLimit = limit(a_Entity->m_FirstLimit);
    m_SecondLimit = limit(a_Entity->m_SecondLimit);
}

CZephEffectDripOoze::~CZephEffectDripOoze() = default;

void CZephEffectDripOoze::DoOnSubLevelChange(OwnerPointer a_Old, OwnerPointer a_New)
{
    CZephGO::DoOnSubLevelChange(a_Old, a_New);
    if (a_New.IsNotNull() && m_DropBitmap.IsNotNull() && !a_New->GetBitmapHasBeenAdded(m_DropBitmap))
        a_New->AddBitmap(m_DropBitmap);
}

void CZephEffectDripOoze::DoOnFrameCall(int a_Now, int /*a_Elapsed*/)
{
    // m_TimerLimited is false until the first release, so the first frame call drops without
    // asking the timer.
    if (m_TimerLimited && m_DripTimer.IsAlive(a_Now))
        return;
    ReleaseDrop();
}

void CZephEffectDripOoze::ReleaseDrop()
{
    auto* drop = new CZephOozeDrop(MakeNumberedName("OozeDrop"), nullptr);
    drop->SetPosition(m_Position);
    drop->SetBitmap(m_DropBitmap);
    drop->SetEnabled(true);
    drop->SetSize(m_Entity->m_DropSize * 0.05f);
    CZephSoundSystem* sound = CZephEngine::Instance()->GetSoundSystem();
    WEXASSERT_MSG(sound != nullptr, "m_SoundSystem");
    sound->PlaySound(SOUND_OOZE_DRIPPING, m_Position, false, true);
    GetSubLevel()->AddGameObject(drop);
    const float r = static_cast<float>(crt::rand() % 10000);
    // r * 0.1 runs from 0 to 999.9, which keeps the interval between the limits in milliseconds: 2
    // and 5 seconds with r = 5000 give 2000 + 3 * 500 = 3500.
    const int interval = WexToInt(m_FirstLimit * 1000.0f + (m_SecondLimit - m_FirstLimit) * r * 0.1f);
    m_DripTimer = CZephLifeTime(interval);
    m_TimerLimited = true;
}
