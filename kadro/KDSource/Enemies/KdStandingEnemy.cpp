/*
 * Builds a standing enemy from its level record and ties it to a separate body actor. The
 * constructor makes the body a child, entering a sub level places it and puts it on the target
 * list, and killing, leaving or losing the body takes it off again. Two members follow the body:
 * m_Actor says whether it may be used, while m_BodyLink still identifies it during removal.
 */
#include "KdStandingEnemy.h"

#include "KdDungeonMax.h"
#include "KdGargoyle.h"
#include "KdJesterMax.h"
#include "KdKnight.h"
#include "KdPlant.h"
#include "KdStandState.h"
#include "KdTargetList.h"

#include "WexAssert.h"
#include "WexFormat.h"
#include "WexUtils.h"
#include "ZephApplication.h"

#include <numbers>

const CEntityName ENTITY_STANDING_ENEMY("StandingEnemy");

namespace
{
// The record's strings may be null, and building a std::string from a null pointer is undefined,
// so null becomes an empty string.
std::string Text(const char* a_Text)
{
    return a_Text ? a_Text : "";
}
} // namespace

CZephGO* CKdStandingEnemy::CreateFromEntity(const SKdStandingEnemyEntity* a_Entity)
{
    WEXASSERT(a_Entity);
    if (a_Entity == nullptr)
        return nullptr;
    const std::string name = CZephGO::MakeObjectName(a_Entity->m_Name, "StandingEnemy");
    switch (a_Entity->m_Type)
    {
    case TYPE_PLANT:
        return new CKdPlant(name, *a_Entity);
    case TYPE_KNIGHT:
        return new CKdKnight(name, *a_Entity);
    case TYPE_GARGOYLE:
        return new CKdGargoyle(name, *a_Entity);
    case TYPE_JESTER_MAX:
        return new CKdJesterMax(name, *a_Entity);
    case TYPE_DUNGEON_MAX:
        return new CKdDungeonMax(name, *a_Entity);
    default:
        // Level data: reported, and no object is made.
        CZephApplication::ReportError(
            WexFormat("Unknown standing enemy type in Entity (%d)", static_cast<int>(a_Entity->m_Type)));
        return nullptr;
    }
}

CKdStandingEnemy::CKdStandingEnemy(const std::string& a_ObjectName, const std::string& a_ActorFileName,
                                   const SKdStandingEnemyEntity& a_Entity, const std::string& a_SettingsName)
    : CKdEnemy(a_ObjectName, a_ActorFileName, a_SettingsName), m_Entity(a_Entity), m_StandInfo(a_SettingsName)
{
    SetWexName(Text(a_Entity.m_Name));
    SetGroupName(Text(a_Entity.m_GroupName));
    auto* body = new CKdActor(a_ObjectName, a_ActorFileName, *this);
    WEXASSERT_MSG(body != nullptr, "m_Actor != 0");
    m_Actor = body;
    AddChild(body, &m_BodyLink);
}

CKdStandingEnemy::~CKdStandingEnemy()
{
    // A body that never joined a sub level is the enemy's own to delete.
    if (CZephGO* body = m_BodyLink; body != nullptr && !body->TestSubLevel())
    {
        // Unlinked before the delete, so the enemy's child list does not keep a pointer to a freed
        // object.
        RemoveChild(body);
        delete body;
    }
}

CKdActor& CKdStandingEnemy::GetKdActor() const
{
    WEXASSERT_MSG(m_Actor != nullptr, "m_Actor != 0");
    return *m_Actor;
}

bool CKdStandingEnemy::IsOwnActor(const CZephGO* a_Object) const
{
    // Compared with the link and not with m_Actor, so the body is still recognised after m_Actor
    // has been cleared. The null test keeps a null argument from matching an empty link.
    return a_Object != nullptr && a_Object == m_BodyLink;
}

void CKdStandingEnemy::Kill()
{
    CKdEnemy::Kill();
    // GetKdActor() asserts without a body, and the body can go before the enemy does, hence the
    // test.
    if (HasActor())
        CKdTargetList::Instance().RemoveActor(&GetKdActor());
}

void CKdStandingEnemy::DoOnEnterSubLevel(OwnerPointer a_SubLevel)
{
    CKdEnemy::DoOnEnterSubLevel(a_SubLevel);
    CKdActor& body = GetKdActor();
    // Added only when it is in no sub level yet; from then on the destructor no longer deletes it.
    if (!body.TestSubLevel())
        a_SubLevel->AddGameObject(&body);
    const bool enabled = m_Entity.m_Enabled != 0;
    SetEnabled(enabled);
    body.SetPosition(m_Entity.m_Origin);
    // A quarter turn is added to the angle of the clock hour, so the converted hour alone is not
    // the body's rotation.
    body.RotateY(WexClockToAngle(m_Entity.m_Direction) + std::numbers::pi_v<float> / 2.0f);
    body.SetEnabled(enabled);
    // Zero or a negative scale leaves the body's size alone; 1.5 stretches all three axes by 1.5.
    if (m_Entity.m_Scale > 0.0f)
        body.SetScale(m_Entity.m_Scale, m_Entity.m_Scale, m_Entity.m_Scale);
    CKdTargetList::Instance().AddActor(&body);
}

void CKdStandingEnemy::DoOnLeaveSubLevel(OwnerPointer a_SubLevel)
{
    CKdEnemy::DoOnLeaveSubLevel(a_SubLevel);
    if (HasActor())
        CKdTargetList::Instance().RemoveActor(&GetKdActor());
    // The target is dropped too, so the enemy keeps no reference to it after leaving.
    SetTarget(TargetPointer(), false);
}

void CKdStandingEnemy::CreateMainState()
{
    SetMainState(new CKdStandMainState(*this));
}

void CKdStandingEnemy::DoOnRemoveChild(CZephGO* a_Child)
{
    if (IsOwnActor(a_Child))
    {
        // The body may be half destroyed already: only its address is used.
        CKdTargetList::Instance().RemoveActor(m_Actor);
        m_Actor = nullptr;
        // The states reach the body through GetActor(), which asserts once m_Actor is null, so
        // none may go on running.
        SetMainState(nullptr);
        SetEnabled(false);
    }
    CKdEnemy::DoOnRemoveChild(a_Child);
}
