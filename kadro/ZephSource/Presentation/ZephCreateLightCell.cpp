/*
 * Keeps one light record that the constructor fills, the setters overwrite and the first firing
 * hands to CZephLight. The record holds plain char pointers into the cell's own pattern strings,
 * so text and pointer have to change together.
 */
#include "ZephCreateLightCell.h"

#include "WexAssert.h"

CZephCreateLightCell::CZephCreateLightCell(int a_StartTime, const std::string& a_GameObjectName)
    : CZephAnimationCell(a_StartTime), m_GameObjectName(a_GameObjectName)
{
    m_Entity.m_Name = "CreateDynamicLight";
    m_Entity.m_RadiusA = 50;
    m_Entity.m_RadiusZ = 300;
    m_Entity.m_RadiusAnimType = 1;
    m_Entity.m_RadiusAnimLetters = m_RadiusPattern.c_str();
    m_Entity.m_ColorA = {155.0f, 155.0f, 155.0f, 255.0f};
    m_Entity.m_ColorZ = {55.0f, 55.0f, 55.0f, 255.0f};
    m_Entity.m_ColorAnimType = 1;
    m_Entity.m_ColorAnimLetters = m_ColorPattern.c_str();
    m_Entity.m_Active = 1;
    m_Entity.m_UseZ = 1;
}

void CZephCreateLightCell::SetRadiusRange(float a_Time, const std::string& a_Pattern, int a_RadiusMin,
                                          int a_RadiusMax, int a_Type)
{
    WEXASSERT((a_RadiusMin >= 0) && (a_RadiusMax >= 0));
    // Assigning may move the string's buffer, so the record's pointer is fetched again on the next
    // line; in the reverse order it could dangle.
    m_RadiusPattern = a_Pattern;
    m_Entity.m_RadiusAnimLetters = m_RadiusPattern.c_str();
    m_Entity.m_RadiusAnimTime = a_Time;
    m_Entity.m_RadiusA = a_RadiusMin;
    m_Entity.m_RadiusZ = a_RadiusMax;
    m_Entity.m_RadiusAnimType = a_Type;
}

void CZephCreateLightCell::SetRadius(int a_Radius)
{
    WEXASSERT(a_Radius >= 0);
    // Only the Z end changes: after construction, SetRadius(100) leaves a range of 50 to 100.
    m_Entity.m_RadiusZ = a_Radius;
}

void CZephCreateLightCell::SetColor(const kyRGBA& a_Color)
{
    m_Entity.m_ColorA = a_Color;
    m_Entity.m_ColorZ = a_Color;
}

void CZephCreateLightCell::DoExecute(int /*a_Time*/, int /*a_Step*/, bool a_First, CZephGO* a_GameObject)
{
    if (!a_First)
        return;
    CZephGO* go = a_GameObject;
    WEXASSERT(go != 0 && go->GetName()==m_GameObjectName);
    auto* light = static_cast<CZephLight*>(CZephLight::CreateFromEntity(&m_Entity));
    light->SetLifeTime(m_Duration);
    // The position is read once, so the cell does not make the light follow the object later.
    light->SetPosition(go->GetPosition());
    light->SetEnabled(true);
    go->GetSubLevel()->AddGameObject(light);
}
