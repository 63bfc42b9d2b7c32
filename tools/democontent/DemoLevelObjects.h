#pragma once
// The adventure's objects that single levels place, each with its class definitions: the
// points that scripts place the hero at, lights, moving blocks, sounds, weather, bolts,
// lasers, fairies, camera volumes, fog and flashes.

#include "DemoAdventure.h"

#include <string>
#include <vector>

namespace democontent
{
// The point on the floor by the save point where the hero comes back after a death.
inline constexpr char DEMO_SAVE_PLACE[] = "Bewaarplaats";
worldfiles::Vec3 DemoSavePlace();

// A point of class "EffectEndPoint" named a_Name, which the scripts' natives place the
// hero at.
void AddEndPoint(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin);
// The ripples of the ooze pool's surface, the world texture "Ooze".
void AddOozeRipples(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin);
// A warm lamp whose light flickers between two radii.
void AddDynamicLight(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin);
// A block between a_Mins and a_Maxs that slides 48 units along +x and back without end,
// driven by a model controller.
void AddSlidingBlock(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Mins,
                     const worldfiles::Vec3& a_Maxs);
// Drops that fall now and then at a_Origin, heard in 3D.
void AddSound(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin);
// Rain on the whole room, with lightning now and then.
void AddRain(SDemoLevel& a_Level, const std::string& a_Name);
// Lightning from a_Start to a_End that flashes every few seconds; harmless so high up.
void AddBolt(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Start,
             const worldfiles::Vec3& a_End);
// A thin red laser from a_Start to a_End; crossing it fires its "CommandOnEnter".
void AddTripLaser(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Start,
                  const worldfiles::Vec3& a_End);
// A fairy that waits for "enable", then flies along a_Path for a few seconds.
void AddFairy(SDemoLevel& a_Level, const std::string& a_Name, const std::vector<worldfiles::Vec3>& a_Path);
// A camera volume: the hero who walks in stands still while the camera, at a_Camera,
// watches him for a few seconds; then the camera follows him again.
void AddWatchingCamera(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Mins,
                       const worldfiles::Vec3& a_Maxs, const worldfiles::Vec3& a_Camera);
// A grey fog over the room that thickens with distance; switched off until the engine
// wrapper's hide-fog bitmap is in every world.
void AddFog(SDemoLevel& a_Level, const std::string& a_Name);
// A flash at a_Origin that a trigger volume named a_Name + "Plek" sets off by script.
void AddFlash(SDemoLevel& a_Level, const std::string& a_Name, const worldfiles::Vec3& a_Origin,
              const worldfiles::Vec3& a_Mins, const worldfiles::Vec3& a_Maxs);
// The sounds that the objects above play, where missing.
bool WriteLevelObjectFiles();
} // namespace democontent
