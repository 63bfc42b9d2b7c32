/*
 * Keeps the current engine, world and BSP in module-wide pointers, which kyWorld_Render sets for
 * each frame it starts; they are not owned and stay set after the render, until another call
 * replaces them.
 */
#include "World/kyWorld.h"

namespace
{
kyEngine* MODULE_CurrentEngine = nullptr;
kyWorld* MODULE_CurrentWorld = nullptr;
kyBSP* MODULE_CurrentBSP = nullptr;
} // namespace

bool kyWorld_SetCurrentEngine(kyEngine* a_Engine)
{
    MODULE_CurrentEngine = a_Engine;
    return true;
}

bool kyWorld_SetCurrentWorld(kyWorld* a_World)
{
    MODULE_CurrentWorld = a_World;
    return true;
}

bool kyWorld_SetCurrentBSP(kyBSP* a_BSP)
{
    MODULE_CurrentBSP = a_BSP;
    return true;
}

kyEngine* kyWorld_GetCurrentEngine()
{
    return MODULE_CurrentEngine;
}

kyWorld* kyWorld_GetCurrentWorld()
{
    return MODULE_CurrentWorld;
}

kyBSP* kyWorld_GetCurrentBSP()
{
    return MODULE_CurrentBSP;
}
