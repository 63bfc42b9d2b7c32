// The figures' looks: every kind keeps the hero's bones, so the game's collision and hit
// boxes stay as they were, draws each part with a material it has, and differs from
// every other kind.
#include "ActorFiles.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace
{
using actorfiles::Figure;

constexpr int FIGURE_COUNT = static_cast<int>(Figure::Crate) + 1;
const std::vector<std::string> GUNS = {"Gun1", "Gun2"};

std::string NameOf(Figure a_Figure)
{
    return "figure " + std::to_string(static_cast<int>(a_Figure));
}

// What decides where a body's bones and boxes are.
auto BonesOf(const motionfiles::Body& a_Body)
{
    std::vector<std::tuple<std::string, int, float, float, float, float, float, float, float>> bones;
    for (const motionfiles::BodyBone& bone : a_Body.Bones)
        bones.emplace_back(bone.Name, bone.Parent, bone.Translation.X, bone.Translation.Y, bone.Translation.Z,
                           bone.BoxMin.X, bone.BoxMin.Z, bone.BoxMax.X, bone.BoxMax.Z);
    return std::make_tuple(bones, a_Body.BoxMin.X, a_Body.BoxMin.Z, a_Body.BoxMax.X, a_Body.BoxMax.Z);
}

TEST(ActorLooks, EveryFigureKeepsTheHerosBonesAndBoxes)
{
    const auto hero = BonesOf(actorfiles::EnemyActorWithBones(GUNS, {"idle"}).Body);
    for (int i = 0; i < FIGURE_COUNT; ++i)
    {
        const auto figure = static_cast<Figure>(i);
        EXPECT_EQ(BonesOf(actorfiles::EnemyActorWithBones(figure, GUNS, {"idle"}).Body), hero)
            << NameOf(figure);
    }
}

TEST(ActorLooks, EveryPartIsDrawnWithAMaterialOfItsFigure)
{
    for (int i = 0; i < FIGURE_COUNT; ++i)
    {
        const auto figure = static_cast<Figure>(i);
        SCOPED_TRACE(NameOf(figure));
        const actorfiles::FigureLook look = actorfiles::LookOf(figure);
        ASSERT_FALSE(look.Parts.empty());
        const motionfiles::Body body = actorfiles::EnemyActorWithBones(figure, GUNS, {}).Body;
        // Twelve triangles a box, each of its part's material, on its part's bone.
        ASSERT_EQ(body.Levels.size(), 1u);
        ASSERT_EQ(body.Levels[0].size(), 12 * look.Parts.size());
        for (const motionfiles::BodyFace& face : body.Levels[0])
        {
            ASSERT_GE(face.Material, 0);
            ASSERT_LT(face.Material, static_cast<int>(body.Materials.size()));
            for (int16_t vertex : face.Vertex)
                ASSERT_LT(body.Vertices[static_cast<size_t>(vertex)].Bone,
                          static_cast<int>(body.Bones.size()));
        }
    }
}

TEST(ActorLooks, PartsOnBonesTheBodyLacksAreLeftOut)
{
    // The machine's top draws its guns on the bones added after the hero's.
    const size_t withGuns =
        actorfiles::EnemyActorWithBones(Figure::MachineTop, GUNS, {}).Body.Levels[0].size();
    const size_t without = actorfiles::EnemyActorWithBones(Figure::MachineTop, {}, {}).Body.Levels[0].size();
    EXPECT_EQ(withGuns, without + 2 * 12);
}

TEST(ActorLooks, EachKindAndTierLooksItsOwn)
{
    std::set<std::string> looks;
    for (int i = 0; i < FIGURE_COUNT; ++i)
    {
        const actorfiles::FigureLook look = actorfiles::LookOf(static_cast<Figure>(i));
        std::string key = std::to_string(look.Parts.size());
        for (const motionfiles::BodyMaterial& material : look.Materials)
            key += " " + std::to_string(int(material.Red)) + "," + std::to_string(int(material.Green)) + "," +
                   std::to_string(int(material.Blue));
        looks.insert(key);
    }
    EXPECT_EQ(looks.size(), static_cast<size_t>(FIGURE_COUNT));
}
// The game draws a ghost's first material with one translucent picture for every tier,
// tinted only; what tells the tiers apart must lie in their other parts.
TEST(ActorLooks, GhostTiersDifferBesidesTheirSheet)
{
    std::set<std::string> looks;
    for (Figure ghost : {Figure::GhostGreen, Figure::GhostYellow, Figure::GhostRed})
    {
        const actorfiles::FigureLook look = actorfiles::LookOf(ghost);
        std::string key;
        for (const auto& part : look.Parts)
        {
            key += std::to_string(part.Bone) + ":" + std::to_string(int(part.Max.Z - part.Min.Z)) + ":";
            if (part.Material != 0)
            {
                const motionfiles::BodyMaterial& material =
                    look.Materials[static_cast<size_t>(part.Material)];
                key += std::to_string(int(material.Red)) + "," + std::to_string(int(material.Green)) + "," +
                       std::to_string(int(material.Blue));
            }
            key += " ";
        }
        looks.insert(key);
    }
    EXPECT_EQ(looks.size(), 3u);
}
} // namespace
