#pragma once
// The look of each sub level's room: the materials of its walls, floor, ceiling, blocks,
// doors, elevator, ledge, vault and ooze, and the colour of its light.

#include "Materials.h"
#include "WorldFiles.h"

#include <optional>
#include <string>
#include <vector>

namespace democontent
{
struct SRoomLook
{
    materials::Look m_Walls, m_Floor, m_Ceiling, m_Blocks, m_Ooze;
    materials::Rgb m_Light; // what white light maps become
    materials::Look m_Door, m_Elevator, m_Ledge, m_Vault;
};

// The look of the sub level a file name names ("Level1_3.bsp"); none for other names.
std::optional<SRoomLook> RoomLookOf(const std::string& a_FileName);
// Paints a box room as its BoxRoomWith made it: its side and end walls ("Stone"), its floor
// ("Floor") and ceiling ("Ceiling"), its blocks ("Lift") and ooze ("Ooze") with the look's
// materials and its light maps in the look's light. Blocks that the entities make doors
// ("Door", the secret door "Vault") or elevators ("Elevator"), and blocks that nothing
// drives (moving: "Elevator", standing: "Ledge") get textures of their own. A room whose
// floor already carries a texture of its own (an animated one) keeps it and its
// ceiling's; a wall texture "Ripple" takes the look's walls, a wall texture "Marquee" (a
// running text's ground) the ledge's stone.
void DressRoom(worldfiles::World& a_World, const std::vector<worldfiles::Entity>& a_Entities,
               const SRoomLook& a_Look);
// Points the faces of the blocks that still show "Lift" at the textures DressRoom names
// for them, the pictures starting at each block's low corner; adds the textures unpainted.
void GiveModelsTextures(worldfiles::World& a_World, const std::vector<worldfiles::Entity>& a_Entities);
} // namespace democontent
