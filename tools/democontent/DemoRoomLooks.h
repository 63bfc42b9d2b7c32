#pragma once
// The look of each sub level's room: the materials of its walls, floor, ceiling, blocks
// and ooze, and the colour of its light.

#include "Materials.h"
#include "WorldFiles.h"

#include <optional>
#include <string>

namespace democontent
{
struct SRoomLook
{
    materials::Look m_Walls, m_Floor, m_Ceiling, m_Blocks, m_Ooze;
    materials::Rgb m_Light; // what white light maps become
};

// The look of the sub level a file name names ("Level1_3.bsp"); none for other names.
std::optional<SRoomLook> RoomLookOf(const std::string& a_FileName);
// Paints a box room as its BoxRoomWith made it: its side and end walls ("Stone"), its floor
// ("Floor") and ceiling ("Ceiling"), its blocks ("Lift") and ooze ("Ooze") with the look's
// materials and its light maps in the look's light. A room whose floor already carries a
// texture of its own (an animated one) keeps it and its ceiling's; a wall texture
// "Ripple" takes the look's walls.
void DressRoom(worldfiles::World& a_World, const SRoomLook& a_Look);
} // namespace democontent
