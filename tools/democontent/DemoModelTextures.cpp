#include "DemoRoomLooks.h"

#include <algorithm>
#include <map>

namespace democontent
{
namespace
{
using worldfiles::Entity;
using worldfiles::World;

// The texture every block has that was given none of its own.
constexpr const char* BLOCK_TEXTURE = "Lift";
// Doors of this type are the hidden vault's.
constexpr const char* SECRET_DOOR_TYPE = "3";

std::string ValueOf(const Entity& a_Entity, const std::string& a_Key)
{
    for (const auto& [key, value] : a_Entity)
        if (key == a_Key)
            return value;
    return {};
}

// The world model number of each carrier ("WorldModel" of "Model" "*N") by its name.
std::map<std::string, int> CarrierModels(const std::vector<Entity>& a_Entities)
{
    std::map<std::string, int> models;
    for (const Entity& entity : a_Entities)
    {
        const std::string model = ValueOf(entity, "Model");
        if (ValueOf(entity, "classname") == "WorldModel" && model.size() > 1 && model[0] == '*')
            models[ValueOf(entity, "%Name%")] = std::atoi(model.c_str() + 1);
    }
    return models;
}

const char* TextureOfClass(const Entity& a_Entity)
{
    const std::string type = ValueOf(a_Entity, "classname");
    if (type == "DoorModel")
        return ValueOf(a_Entity, "doortype") == SECRET_DOOR_TYPE ? "Vault" : "Door";
    if (type == "ElevatorModel")
        return "Elevator";
    // The button wears the vault's iron and brass: it stands out from the wall it sits in
    // and tells what it opens.
    if (type == "ButtonModel")
        return "Vault";
    return nullptr;
}

// What each world model shows by what drives it: doors, the vault, the button and elevators
// by their entities; a block that nothing drives is a lift when it moves along a path of its own
// and a stone ledge when it stands still.
std::map<int, const char*> ModelTextures(const World& a_World, const std::vector<Entity>& a_Entities)
{
    std::map<int, const char*> textures;
    const std::map<std::string, int> carriers = CarrierModels(a_Entities);
    std::vector<bool> driven(a_World.Models.size(), false);
    for (const Entity& entity : a_Entities)
    {
        const auto carrier = carriers.find(ValueOf(entity, "worldmodel"));
        if (carrier == carriers.end() || carrier->second <= 0 ||
            carrier->second >= static_cast<int>(a_World.Models.size()))
            continue;
        driven[static_cast<size_t>(carrier->second)] = true;
        if (const char* texture = TextureOfClass(entity))
            textures[carrier->second] = texture;
    }
    for (size_t model = 1; model < a_World.Models.size(); ++model)
    {
        if (driven[model])
            continue;
        const bool moves = std::any_of(a_World.Motions.begin(), a_World.Motions.end(),
                                       [&](const worldfiles::ModelMotion& a_Motion)
                                       { return a_Motion.Model == static_cast<int32_t>(model); });
        textures[static_cast<int>(model)] = moves ? "Elevator" : "Ledge";
    }
    return textures;
}

float Dot(const worldfiles::Vec3& a_A, const worldfiles::Vec3& a_B)
{
    return a_A.X * a_B.X + a_A.Y * a_B.Y + a_A.Z * a_B.Z;
}

int32_t TextureNamed(World& a_World, const char* a_Name)
{
    const auto found =
        std::find_if(a_World.Textures.begin(), a_World.Textures.end(),
                     [&](const worldfiles::Texture& a_Texture) { return a_Texture.Name == a_Name; });
    if (found != a_World.Textures.end())
        return static_cast<int32_t>(found - a_World.Textures.begin());
    a_World.Textures.push_back({a_Name});
    return static_cast<int32_t>(a_World.Textures.size()) - 1;
}

// The texture infos of a model's drawn faces.
std::vector<int32_t> TexInfosOf(const World& a_World, const worldfiles::Model& a_Model)
{
    std::vector<int32_t> infos;
    for (int32_t leaf = a_Model.FirstLeaf; leaf < a_Model.FirstLeaf + a_Model.NumLeaves; ++leaf)
    {
        const worldfiles::Leaf& faces = a_World.Leaves[static_cast<size_t>(leaf)];
        for (int32_t i = faces.FirstFace; i < faces.FirstFace + faces.NumFaces; ++i)
        {
            const int32_t face = a_World.LeafFaces[static_cast<size_t>(i)];
            const int32_t info = a_World.Faces[static_cast<size_t>(face)].TexInfo;
            if (std::find(infos.begin(), infos.end(), info) == infos.end())
                infos.push_back(info);
        }
    }
    return infos;
}
} // namespace

void GiveModelsTextures(World& a_World, const std::vector<Entity>& a_Entities)
{
    for (const auto& [index, name] : ModelTextures(a_World, a_Entities))
    {
        const worldfiles::Model& model = a_World.Models[static_cast<size_t>(index)];
        const std::vector<int32_t> infos = TexInfosOf(a_World, model);
        const bool plain =
            std::all_of(infos.begin(), infos.end(),
                        [&](int32_t a_Info)
                        {
                            const int32_t texture = a_World.TexInfos[static_cast<size_t>(a_Info)].Texture;
                            return a_World.Textures[static_cast<size_t>(texture)].Name == BLOCK_TEXTURE;
                        });
        if (infos.empty() || !plain)
            continue;
        const int32_t texture = TextureNamed(a_World, name);
        // The picture starts at the model's low corner, so that a door's bands and a
        // vault's frame sit on its edges.
        for (const int32_t info : infos)
        {
            worldfiles::TexInfo& texInfo = a_World.TexInfos[static_cast<size_t>(info)];
            texInfo.Texture = texture;
            texInfo.ShiftU = -Dot(texInfo.VecU, model.Mins);
            texInfo.ShiftV = -Dot(texInfo.VecV, model.Mins);
        }
    }
}
} // namespace democontent
