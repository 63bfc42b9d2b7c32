/*
 * Prepares a disabled light of radius 0 for a show, and later switches it on at a place with a
 * growth time.
 */
#include "KdShowLight.h"

#include "ZephLight.h"

const kyRGBA KD_SHOW_LIGHT_COLOUR = {255.0f, 255.0f, 25.0f, 255.0f};

CZephLight* KdNewShowLight(const std::string& a_Name)
{
    auto* light = new CZephLight(CZephGO::MakeNumberedName(a_Name));
    light->SetLifeTime(ZEPHTIME_NONE);
    light->SetRadiusLifeTime(0);
    light->SetRadius(0.0f);
    light->SetColor(KD_SHOW_LIGHT_COLOUR);
    light->SetCastShadow(false);
    light->SetEnabled(false);
    return light;
}

void KdLightShow(CZephLight& a_Light, const kyVec3d& a_Position, int a_GrowTime)
{
    a_Light.SetEnabled(true);
    // Back to 0 so that a light used before does not start from its old radius.
    a_Light.SetRadius(0.0f);
    a_Light.SetRadiusLifeTime(a_GrowTime);
    a_Light.SetPosition(a_Position);
}
