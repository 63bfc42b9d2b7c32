// The demo's pick-up items: the items' actor files (a gold coin, a red cross, a heart, a
// green life, a mirror shard and a potion, each a picture on crossed squares), their numbers in
// "Settings\Items.ini", and a money bag, a large one in the vault and a medikit in every level.
#include "DemoContent.h"

#include "ActorFiles.h"
#include "DemoSigns.h"
#include "ZephFileSystem.h"

#include <cstdint>

namespace democontent
{
namespace
{
// The scores the demo gives; the game's defaults score nothing.
constexpr const char ITEMS_INI[] = "[Coin]\r\nHasRespawn=0\r\nSScore=10\r\nMScore=25\r\nLScore=50\r\n\r\n"
                                   "[Medikit]\r\nSmall=10\r\nMedium=25\r\nLarge=50\r\n"
                                   "HasRespawn=1\r\nSScore=5\r\nMScore=5\r\nLScore=5\r\n\r\n"
                                   "[Life]\r\nScore=100\r\n\r\n[Mirror]\r\nScore=100\r\n\r\n"
                                   "[Potion]\r\nScore=20\r\n";

struct SItemLook
{
    const char* m_Actor;
    float m_Size; // half the width of the sign
    SignShape m_Shape;
};

constexpr SItemLook ITEM_LOOKS[] = {
    {"IMoneyS.act", 5, CoinSign},        {"IMoneyM.act", 7, CoinSign},   {"IMoneyL.act", 9, CoinSign},
    {"IHealthS.act", 5, CrossSign},      {"IHealthM.act", 7, CrossSign}, {"IHealthL.act", 9, CrossSign},
    {"hartcontainer.act", 7, HeartSign}, {"ILife.act", 7, LifeSign},     {"IMirror.act", 7, MirrorSign},
    {"IPotion.act", 6, PotionSign},
};

// Two crossed squares about the vertical axis, seen from any side, standing on the
// origin: one bone, one material showing the sign. Written with z up, as every actor file
// is, which the actors' initial turn about x stands upright.
actorfiles::Actor SignActor(const SItemLook& a_Look)
{
    const float s = a_Look.m_Size;
    // A point given across, up and along the upright sign.
    const auto upright = [](float a_Across, float a_Up, float a_Along) {
        return motionfiles::Vec3{a_Across, -a_Along, a_Up};
    };
    motionfiles::Body body;
    body.BoxMin = {-s, -s, 0};
    body.BoxMax = {s, s, 2 * s};
    motionfiles::BodyBone bone;
    bone.Name = "Item";
    bone.BoxMin = body.BoxMin;
    bone.BoxMax = body.BoxMax;
    body.Bones.push_back(bone);
    body.Materials = {{"Sign", true, 255, 255, 255}};
    std::vector<motionfiles::BodyFace> faces;
    for (int16_t plane = 0; plane < 2; ++plane)
    {
        const auto v = static_cast<int16_t>(4 * plane);
        const float x = plane == 0 ? s : 0.0f;
        const float z = plane == 0 ? 0.0f : s;
        body.Vertices.push_back({upright(-x, 0, -z), 0, 1, 1, 0});
        body.Vertices.push_back({upright(x, 0, z), 1, 1, 1, 0});
        body.Vertices.push_back({upright(x, 2 * s, z), 1, 0, 1, 0});
        body.Vertices.push_back({upright(-x, 2 * s, -z), 0, 0, 1, 0});
        body.Normals.push_back({upright(plane == 0 ? 0.0f : 1.0f, 0, plane == 0 ? 1.0f : 0.0f), 1, 0});
        const auto n = static_cast<int16_t>(plane);
        for (const bool back : {false, true})
        {
            const auto a = static_cast<int16_t>(v + (back ? 2 : 1));
            const auto b = static_cast<int16_t>(v + (back ? 1 : 2));
            faces.push_back({{v, a, b}, {n, n, n}, 0});
            const auto c = static_cast<int16_t>(v + (back ? 3 : 2));
            const auto d = static_cast<int16_t>(v + (back ? 2 : 3));
            faces.push_back({{v, c, d}, {n, n, n}, 0});
        }
    }
    body.Levels = {faces};
    actorfiles::Actor actor;
    actor.Body = body;
    actor.Bitmaps[0] = SignEngineBitmap(a_Look.m_Shape);
    return actor;
}

const std::vector<std::pair<std::string, std::string>> SIZED_ITEM_FIELDS = {
    {"origin", "point"}, {"name", "string"}, {"group", "string"}, {"size", "int"},
    {"secret", "int"},   {"text", "string"}, {"model", "model"}};
const std::vector<std::pair<std::string, std::string>> ITEM_FIELDS = {
    {"origin", "point"}, {"name", "string"}, {"group", "string"},
    {"secret", "int"},   {"text", "string"}, {"model", "model"}};
} // namespace

bool WriteItems()
{
    for (const SItemLook& look : ITEM_LOOKS)
        if (!WriteGameFile(ZEPH_ACTORS_FOLDER.GetFullFileName(look.m_Actor),
                           actorfiles::WriteActor(SignActor(look))))
            return false;
    const std::string iniFile = ZEPH_SETTINGS_FOLDER.GetPath() + "\\Items.ini";
    const std::string ini(ITEMS_INI);
    return WriteIfMissing(iniFile, [&ini] { return std::vector<unsigned char>(ini.begin(), ini.end()); });
}

std::vector<worldfiles::Entity> DemoItemEntities()
{
    std::vector<worldfiles::Entity> entities = {worldfiles::Typedef("ItemCoin", SIZED_ITEM_FIELDS),
                                                worldfiles::Typedef("ItemHealth", SIZED_ITEM_FIELDS)};
    for (const char* name : {"ItemHart", "ItemLife", "ItemMirror", "ItemPotion"})
        entities.push_back(worldfiles::Typedef(name, ITEM_FIELDS));
    // A money bag on the way ahead of the start; a medikit to its left.
    entities.push_back({{"classname", "ItemCoin"},
                        {"%Name%", "Coin1"},
                        {"name", "Coin1"},
                        {"origin", "0 -128 88"},
                        {"size", "1"}});
    // A large one under the vault's lid, which the button opens.
    entities.push_back({{"classname", "ItemCoin"},
                        {"%Name%", "Schat"},
                        {"name", "Schat"},
                        {"origin", "104 -128 -8"},
                        {"size", "3"},
                        {"secret", "1"}});
    entities.push_back({{"classname", "ItemHealth"},
                        {"%Name%", "Medikit1"},
                        {"name", "Medikit1"},
                        {"origin", "-40 -128 80"},
                        {"size", "2"}});
    return entities;
}
} // namespace democontent
