#include "BenchTexturedRoom.h"
#include "WorldFixtures.h"

#include "WorldFiles.h"

kyWorld* BenchTexturedRoom(const char* a_Name, int a_Side)
{
    worldfiles::World file = worldfiles::BoxRoom();
    worldfiles::Texture texture;
    texture.Name = a_Name;
    texture.Width = texture.Height = a_Side;
    texture.Offset = static_cast<int32_t>(file.TexData.size());
    for (int i = 0; i < a_Side * a_Side; ++i)
        file.TexData += static_cast<char>(i);
    file.Textures.push_back(texture);
    return world_fixtures::CreateWorld(worldfiles::WriteWorld(file));
}
