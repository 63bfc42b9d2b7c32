// The figures' looks. Boxes are given in the space of their bone with the figure's front
// towards -Y and its left towards -X; the hero's bones rest at these places (Z up):
// pelvis at 24, legs at X -4 and 4 from the floor, spine at 32, head at 50, hands at X
// -11 and 11 from 30 up; bones added after them hang from the right hand, 16 above it.
#include "ActorLooks.h"

#include <string>

namespace actorfiles
{
namespace
{
using motionfiles::Vec3;

constexpr int PELVIS = 0, LEFT_LEG = 1, RIGHT_LEG = 2, SPINE = 3, HEAD = 4, LEFT_HAND = 5, RIGHT_HAND = 6;
constexpr int FIRST_ADDED_BONE = 7;

struct SRgb
{
    float Red, Green, Blue;
};

class CFigure
{
public:
    int Material(const char* a_Name, SRgb a_Colour)
    {
        m_Look.Materials.push_back({a_Name, false, a_Colour.Red, a_Colour.Green, a_Colour.Blue});
        return static_cast<int>(m_Look.Materials.size()) - 1;
    }
    void Box(int a_Bone, Vec3 a_Min, Vec3 a_Max, int a_Material)
    {
        m_Look.Parts.push_back({a_Bone, a_Min, a_Max, a_Material});
    }
    // A box on a left bone (a leg, a hand, or the middle bones left of their middle), and
    // its mirror image on the right one.
    void Pair(int a_LeftBone, Vec3 a_Min, Vec3 a_Max, int a_Material)
    {
        Box(a_LeftBone, a_Min, a_Max, a_Material);
        Box(RightOf(a_LeftBone), {-a_Max.X, a_Min.Y, a_Min.Z}, {-a_Min.X, a_Max.Y, a_Max.Z}, a_Material);
    }
    // Two eyes on the front of the head, a_Spread apart, a_Size across, their bottom at a_Z.
    void Eyes(int a_Material, float a_Z, float a_Spread = 3.0f, float a_Size = 2.0f, float a_Front = -5.0f)
    {
        Pair(HEAD, {-a_Spread / 2 - a_Size, a_Front - 0.6f, a_Z}, {-a_Spread / 2, a_Front, a_Z + a_Size},
             a_Material);
    }
    // The hero's build: legs, hips, chest, head, sleeves and hands.
    void Humanoid(int a_Skin, int a_Torso, int a_Legs, int a_Feet)
    {
        Pair(LEFT_LEG, {-3, -3, 4}, {3, 3, 24}, a_Legs);
        Pair(LEFT_LEG, {-3.5f, -5, 0}, {3.5f, 3.5f, 4}, a_Feet);
        Box(PELVIS, {-7, -5, 0}, {7, 5, 8}, a_Legs);
        Box(SPINE, {-8, -5, 0}, {8, 5, 18}, a_Torso);
        Box(HEAD, {-5, -5, 0}, {5, 5, 10}, a_Skin);
        Pair(LEFT_HAND, {-2.5f, -2.5f, 7}, {2.5f, 2.5f, 16}, a_Torso);
        Pair(LEFT_HAND, {-2, -2, 0}, {2, 2, 7}, a_Skin);
    }
    FigureLook Take() { return std::move(m_Look); }

private:
    static int RightOf(int a_Bone)
    {
        return a_Bone == LEFT_LEG ? RIGHT_LEG : a_Bone == LEFT_HAND ? RIGHT_HAND : a_Bone;
    }

    FigureLook m_Look;
};

constexpr SRgb BLACK = {20, 18, 18};
constexpr SRgb WHITE = {240, 240, 235};
constexpr SRgb SKIN = {232, 184, 146};
// The colours of the three tiers of spiders, bats and ghosts: green, yellow and red.
constexpr SRgb TIERS[3] = {{70, 170, 60}, {225, 200, 50}, {200, 45, 35}};

FigureLook Hero()
{
    CFigure f;
    const int skin = f.Material("Skin", SKIN);
    const int tunic = f.Material("Tunic", {40, 90, 190});
    const int trousers = f.Material("Trousers", {110, 75, 40});
    const int boots = f.Material("Boots", {60, 35, 20});
    const int hair = f.Material("Hair", {200, 140, 50});
    const int belt = f.Material("Belt", {50, 30, 15});
    const int eyes = f.Material("Eyes", {30, 40, 80});
    f.Humanoid(skin, tunic, trousers, boots);
    f.Box(PELVIS, {-7.5f, -5.5f, 5}, {7.5f, 5.5f, 8}, belt);
    f.Box(HEAD, {-5.5f, -5.5f, 7.5f}, {5.5f, 5.5f, 11.5f}, hair);
    f.Box(HEAD, {-5.5f, -1, 2}, {5.5f, 5.5f, 8}, hair);
    f.Eyes(eyes, 4.5f);
    // A short cape down the back.
    f.Box(SPINE, {-7, 5, -6}, {7, 6.5f, 17}, f.Material("Cape", {170, 30, 30}));
    return f.Take();
}

FigureLook Zombie()
{
    CFigure f;
    const int skin = f.Material("Rot", {120, 150, 95});
    const int rags = f.Material("Rags", {100, 80, 55});
    const int trousers = f.Material("Trousers", {65, 65, 70});
    f.Humanoid(skin, rags, trousers, trousers);
    // Arms held out in front, the head hanging forward, red eyes.
    f.Pair(LEFT_HAND, {-2.5f, -16, 12}, {2.5f, -2, 16}, skin);
    f.Box(HEAD, {-4, -8, -2}, {4, -5, 6}, skin);
    f.Eyes(f.Material("Eyes", {230, 40, 30}), 3, 2.5f, 1.5f, -8);
    f.Box(SPINE, {-8.5f, -5.5f, 0}, {-2, 5.5f, 6}, rags);
    return f.Take();
}

FigureLook Skeleton()
{
    CFigure f;
    const int bone = f.Material("Bone", {228, 222, 200});
    const int hollow = f.Material("Hollow", BLACK);
    f.Pair(LEFT_LEG, {-1.2f, -1.2f, 2}, {1.2f, 1.2f, 24}, bone);
    f.Pair(LEFT_LEG, {-2, -4, 0}, {2, 2, 2}, bone);
    f.Box(PELVIS, {-6, -3, 2}, {6, 3, 7}, bone);
    f.Box(SPINE, {-1, 0, 0}, {1, 2, 18}, bone);
    for (float z : {3.0f, 7.0f, 11.0f, 15.0f})
        f.Box(SPINE, {-7, -4, z}, {7, 2, z + 2}, bone);
    f.Pair(LEFT_HAND, {-1, -1, 0}, {1, 1, 16}, bone);
    f.Box(HEAD, {-4.5f, -5, 2}, {4.5f, 4, 11}, bone);
    f.Box(HEAD, {-3, -5, 0}, {3, 2, 2}, bone);
    f.Eyes(hollow, 5.5f, 2, 2.5f);
    return f.Take();
}

FigureLook Frog()
{
    CFigure f;
    const int green = f.Material("Frog", {70, 165, 55});
    const int belly = f.Material("Belly", {225, 215, 110});
    const int white = f.Material("Eyes", WHITE);
    const int pupil = f.Material("Pupils", BLACK);
    // Crouched: big haunches and flat feet, a squat wide body, the head low on it.
    f.Pair(LEFT_LEG, {-6, -8, 0}, {3, 4, 2}, green);
    f.Pair(LEFT_LEG, {-6, -4, 6}, {4, 7, 20}, green);
    f.Box(PELVIS, {-12, -9, -6}, {12, 10, 8}, green);
    f.Box(PELVIS, {-9, -9.5f, -4}, {9, -8, 6}, belly);
    f.Box(SPINE, {-11, -9, -2}, {11, 8, 6}, green);
    f.Box(HEAD, {-10, -12, -18}, {10, 4, -10}, green);
    f.Box(HEAD, {-8, -12.5f, -17}, {8, -11, -14}, f.Material("Mouth", {150, 40, 40}));
    f.Pair(HEAD, {-9, -10, -11}, {-3, -4, -5}, white);
    f.Pair(HEAD, {-7.5f, -10.6f, -9.5f}, {-4.5f, -9.5f, -6.5f}, pupil);
    f.Pair(LEFT_HAND, {-2, -8, -30}, {2, -2, -14}, green);
    return f.Take();
}

FigureLook Spider(int a_Tier)
{
    CFigure f;
    const int body = f.Material("Body", TIERS[a_Tier]);
    const int legs = f.Material("Legs", {30, 25, 25});
    const int eyes = f.Material("Eyes", a_Tier == 2 ? SRgb{250, 230, 60} : SRgb{220, 30, 30});
    // A round back body behind a small head, eight bent legs spread to the floor.
    f.Box(PELVIS, {-10, -2, -8}, {10, 18, 8}, body);
    f.Box(PELVIS, {-6, 6, 8}, {6, 14, 10}, legs);
    f.Box(PELVIS, {-6, -10, -6}, {6, -2, 3}, body);
    f.Pair(PELVIS, {-4, -10.6f, -1}, {-1.5f, -10, 1}, eyes);
    for (float y : {-7.0f, -2.0f, 3.0f, 8.0f})
    {
        f.Pair(PELVIS, {-20, y - 1, 2}, {-6, y + 1, 4}, legs);
        f.Pair(PELVIS, {-22, y - 1, -24}, {-20, y + 1, 4}, legs);
    }
    return f.Take();
}

FigureLook Bat(int a_Tier)
{
    CFigure f;
    const int fur = f.Material("Fur", {60, 45, 45});
    const int wing = f.Material("Wings", TIERS[a_Tier]);
    const int eyes = f.Material("Eyes", {250, 240, 90});
    f.Box(SPINE, {-5, -4, 0}, {5, 4, 14}, fur);
    f.Box(HEAD, {-4, -4, -2}, {4, 3, 6}, fur);
    f.Pair(HEAD, {-4, -1, 5}, {-2, 1, 10}, wing);
    f.Eyes(eyes, 2, 2, 1.5f, -4);
    // Wings spread wide from the hands, in steps towards their tips.
    f.Pair(LEFT_HAND, {-22, -0.8f, 0}, {4, 0.8f, 18}, wing);
    f.Pair(LEFT_HAND, {-32, -0.8f, 8}, {-22, 0.8f, 18}, wing);
    f.Pair(LEFT_HAND, {-34, -1, 17}, {2, 1, 19}, fur);
    f.Pair(LEFT_LEG, {-1, -1, 20}, {1, 1, 24}, fur);
    return f.Take();
}

// Material 0 of a ghost is its sheet, which the game draws with the shared translucent
// picture in the tier's tint; the tiers differ besides in what the player sees through it:
// the eyes burn in the tier's colour, the first reaches out with bare claws, the shooters
// carry the lantern their shots leave from, and the strongest wears a horned hood.
FigureLook Ghost(int a_Tier)
{
    CFigure f;
    const SRgb tint = TIERS[a_Tier];
    const int sheet = f.Material(
        "Sheet", {(tint.Red + 3 * 245) / 4, (tint.Green + 3 * 245) / 4, (tint.Blue + 3 * 245) / 4});
    const int hollow = f.Material("Hollow", {30, 30, 50});
    const int eyes =
        f.Material("Eyes", {(tint.Red + 255) / 2, (tint.Green + 255) / 2, (tint.Blue + 255) / 2});
    // A sheet from head to floor with a ragged hem, drooping sleeves, a wailing face.
    f.Box(PELVIS, {-10, -7, -18}, {10, 7, 8}, sheet);
    for (float x : {-8.0f, -2.0f, 4.0f})
        f.Box(PELVIS, {x, -6, -23}, {x + 4, 6, -18}, sheet);
    f.Box(SPINE, {-8, -6, 0}, {8, 6, 18}, sheet);
    f.Box(HEAD, {-6, -6, -1}, {6, 6, 11}, sheet);
    f.Eyes(eyes, 5, 3, 2.5f, -6);
    f.Box(HEAD, {-1.5f, -6.6f, 1}, {1.5f, -6, 3.5f}, hollow);
    f.Pair(LEFT_HAND, {-3, -3, 2}, {3, 3, 16}, sheet);
    if (a_Tier == 0)
    {
        // Sleeves reaching forward, dark claws at their ends.
        const int claws = f.Material("Claws", {40, 60, 30});
        f.Pair(LEFT_HAND, {-3, -14, 0}, {3, -3, 5}, sheet);
        for (float x : {-2.5f, -0.5f, 1.5f})
            f.Pair(LEFT_HAND, {x, -19, 1}, {x + 1, -14, 2.5f}, claws);
        return f.Take();
    }
    f.Pair(LEFT_HAND, {-4, -4, -2}, {1, 3, 2}, sheet);
    // A lantern hanging from the right hand, glowing in the tier's colour.
    const int brass = f.Material("Lantern", {150, 110, 40});
    f.Box(RIGHT_HAND, {-0.5f, -0.5f, -4}, {0.5f, 0.5f, -2}, brass);
    f.Box(RIGHT_HAND, {-3, -3, -11}, {3, 3, -10}, brass);
    f.Box(RIGHT_HAND, {-2.5f, -2.5f, -10}, {2.5f, 2.5f, -5}, eyes);
    f.Box(RIGHT_HAND, {-3, -3, -5}, {3, 3, -4}, brass);
    if (a_Tier == 2)
    {
        // A pointed hood with two black horns over the head.
        const int horn = f.Material("Horns", BLACK);
        f.Box(HEAD, {-7, -5, 10}, {7, 7, 14}, sheet);
        f.Box(HEAD, {-3, -3, 14}, {3, 5, 18}, sheet);
        f.Pair(HEAD, {-9, -2, 11}, {-6, 1, 16}, horn);
        f.Pair(HEAD, {-10, -1.5f, 16}, {-8, 0.5f, 21}, horn);
    }
    return f.Take();
}

FigureLook Plant()
{
    CFigure f;
    const int stalk = f.Material("Stalk", {50, 130, 40});
    const int jaws = f.Material("Jaws", {190, 30, 70});
    const int teeth = f.Material("Teeth", WHITE);
    // A pot on the floor, a stalk, two leaves and a biting head.
    f.Box(PELVIS, {-8, -8, -24}, {8, 8, -12}, f.Material("Pot", {170, 90, 50}));
    f.Box(PELVIS, {-1.5f, -1.5f, -12}, {1.5f, 1.5f, 8}, stalk);
    f.Box(SPINE, {-1.5f, -1.5f, 0}, {1.5f, 1.5f, 18}, stalk);
    f.Pair(LEFT_HAND, {-10, -4, 2}, {4, 4, 4}, stalk);
    f.Box(HEAD, {-7, -10, 5}, {7, 4, 11}, jaws);
    f.Box(HEAD, {-7, -10, -2}, {7, 4, 2}, jaws);
    f.Box(HEAD, {-6, -9.5f, 2}, {6, -8, 5}, teeth);
    f.Pair(HEAD, {-4, -4, 11}, {-2, -2, 13}, f.Material("Spots", {250, 220, 60}));
    return f.Take();
}

FigureLook StoneKnight()
{
    CFigure f;
    const int stone = f.Material("Stone", {140, 140, 132});
    const int dark = f.Material("Shade", {70, 70, 68});
    f.Humanoid(stone, stone, stone, dark);
    f.Pair(LEFT_LEG, {-4, -4, 8}, {4, 4, 14}, dark);
    f.Box(SPINE, {-10, -6, 4}, {10, 6, 18}, stone);
    f.Pair(SPINE, {-13, -5, 14}, {-8, 5, 19}, dark);
    f.Box(HEAD, {-5.5f, -5.5f, 0}, {5.5f, 5.5f, 11}, stone);
    f.Box(HEAD, {-4, -5.8f, 5}, {4, -5.5f, 6.5f}, f.Material("Visor", BLACK));
    f.Box(HEAD, {-1, -3, 11}, {1, 5, 15}, dark);
    // A shield on the left arm, a sword down from the right hand.
    f.Box(LEFT_HAND, {-4, -8, -2}, {-2, 8, 16}, dark);
    f.Box(RIGHT_HAND, {-0.6f, -1.5f, -22}, {0.6f, 1.5f, 0}, f.Material("Blade", {190, 190, 195}));
    f.Box(RIGHT_HAND, {-1, -5, -1}, {1, 5, 1}, dark);
    return f.Take();
}

FigureLook Gargoyle()
{
    CFigure f;
    const int stone = f.Material("Stone", {85, 95, 85});
    const int horn = f.Material("Horn", {40, 42, 40});
    f.Humanoid(stone, stone, stone, horn);
    // Folded wings on the back, horns, glowing eyes, claws.
    f.Pair(SPINE, {-22, 5, 2}, {-4, 7, 20}, horn);
    f.Pair(SPINE, {-26, 5, 12}, {-22, 7, 24}, horn);
    f.Pair(HEAD, {-6, -2, 8}, {-4, 0, 15}, horn);
    f.Eyes(f.Material("Glow", {255, 200, 40}), 5);
    f.Box(HEAD, {-3, -8, 0}, {3, -5, 4}, stone);
    f.Pair(LEFT_HAND, {-2.5f, -4, -2}, {2.5f, 2.5f, 0}, horn);
    return f.Take();
}

FigureLook Guardian()
{
    CFigure f;
    const int bronze = f.Material("Bronze", {185, 135, 55});
    const int tabard = f.Material("Tabard", {150, 25, 25});
    f.Humanoid(bronze, bronze, bronze, bronze);
    f.Box(SPINE, {-6, -5.5f, -8}, {6, 5.5f, 16}, tabard);
    f.Box(HEAD, {-5.5f, -5.5f, 0}, {5.5f, 5.5f, 10}, bronze);
    f.Box(HEAD, {-1, -1, 10}, {1, 1, 17}, bronze);
    f.Box(HEAD, {-4, -5.8f, 4}, {4, -5.5f, 6}, f.Material("Slit", BLACK));
    // A spear upright in the right hand.
    f.Box(RIGHT_HAND, {-0.7f, -0.7f, -26}, {0.7f, 0.7f, 40}, f.Material("Shaft", {90, 60, 30}));
    f.Box(RIGHT_HAND, {-1.5f, -0.5f, 40}, {1.5f, 0.5f, 47}, f.Material("Point", {210, 210, 215}));
    return f.Take();
}

FigureLook MushroomBrutus()
{
    CFigure f;
    const int stem = f.Material("Stem", {225, 205, 165});
    const int cap = f.Material("Cap", {200, 30, 30});
    const int spots = f.Material("Spots", WHITE);
    f.Humanoid(stem, stem, stem, f.Material("Feet", {120, 90, 60}));
    f.Box(SPINE, {-10, -7, 0}, {10, 7, 16}, stem);
    f.Box(HEAD, {-15, -15, 7}, {15, 15, 15}, cap);
    f.Box(HEAD, {-10, -10, 15}, {10, 10, 18}, cap);
    for (const Vec3& spot : {Vec3{-11, -6, 15}, Vec3{4, -11, 15}, Vec3{7, 5, 15}, Vec3{-3, 3, 18}})
        f.Box(HEAD, spot, {spot.X + 4, spot.Y + 4, spot.Z + 1}, spots);
    f.Eyes(f.Material("Eyes", BLACK), 3.5f);
    return f.Take();
}

FigureLook RaviVavuvo()
{
    CFigure f;
    const int bone = f.Material("Bone", {228, 222, 200});
    const int robe = f.Material("Robe", {95, 35, 125});
    f.Humanoid(bone, robe, robe, bone);
    f.Box(PELVIS, {-9, -7, -20}, {9, 7, 8}, robe);
    f.Box(HEAD, {-5.5f, -5.5f, 0}, {5.5f, 5, 11}, bone);
    f.Pair(HEAD, {-9, -2, 8}, {-5.5f, 1, 11}, bone);
    f.Pair(HEAD, {-10, -2, 11}, {-8, 1, 16}, bone);
    f.Eyes(f.Material("Sockets", BLACK), 5, 2.5f, 2.5f, -5.5f);
    return f.Take();
}

FigureLook DungeonMax()
{
    CFigure f;
    const int robe = f.Material("Robe", {35, 45, 120});
    const int gold = f.Material("Gold", {220, 180, 60});
    f.Humanoid(f.Material("Skin", {225, 200, 185}), robe, robe, robe);
    f.Box(PELVIS, {-9, -7, -22}, {9, 7, 8}, robe);
    f.Box(SPINE, {-8.5f, -5.5f, 15}, {8.5f, 5.5f, 18}, gold);
    f.Box(HEAD, {-4, -4, 10}, {4, 4, 12}, gold);
    f.Eyes(f.Material("Eyes", {200, 30, 200}), 4.5f);
    return f.Take();
}

FigureLook JesterMax()
{
    CFigure f;
    const int red = f.Material("Red", {200, 35, 35});
    const int yellow = f.Material("Yellow", {235, 200, 40});
    const int bells = f.Material("Bells", {250, 230, 120});
    // Motley: the left half red, the right half yellow; a hat of two drooping points.
    f.Box(LEFT_LEG, {-3, -3, 0}, {3, 3, 24}, red);
    f.Box(RIGHT_LEG, {-3, -3, 0}, {3, 3, 24}, yellow);
    f.Box(PELVIS, {-7, -5, 0}, {0, 5, 8}, red);
    f.Box(PELVIS, {0, -5, 0}, {7, 5, 8}, yellow);
    f.Box(SPINE, {-8, -5, 0}, {0, 5, 18}, yellow);
    f.Box(SPINE, {0, -5, 0}, {8, 5, 18}, red);
    f.Box(LEFT_HAND, {-2.5f, -2.5f, 0}, {2.5f, 2.5f, 16}, red);
    f.Box(RIGHT_HAND, {-2.5f, -2.5f, 0}, {2.5f, 2.5f, 16}, yellow);
    f.Box(HEAD, {-5, -5, 0}, {5, 5, 10}, f.Material("Mask", WHITE));
    f.Box(HEAD, {-5.5f, -5.5f, 8}, {0, 5.5f, 12}, red);
    f.Box(HEAD, {0, -5.5f, 8}, {5.5f, 5.5f, 12}, yellow);
    f.Box(HEAD, {-12, -2, 6}, {-5.5f, 2, 12}, red);
    f.Box(HEAD, {5.5f, -2, 6}, {12, 2, 12}, yellow);
    f.Pair(HEAD, {-14, -2, 3}, {-11, 1, 6}, bells);
    f.Eyes(f.Material("Eyes", BLACK), 4.5f);
    return f.Take();
}

FigureLook Witch()
{
    CFigure f;
    const int robe = f.Material("Robe", {30, 25, 40});
    const int skin = f.Material("Skin", {120, 180, 90});
    f.Humanoid(skin, robe, robe, robe);
    f.Box(PELVIS, {-10, -8, -24}, {10, 8, 8}, robe);
    f.Box(SPINE, {-8.5f, -5.5f, 2}, {8.5f, 5.5f, 4}, f.Material("Sash", {130, 40, 160}));
    // A broad brim and a tall hat in steps.
    f.Box(HEAD, {-10, -10, 9}, {10, 10, 10}, robe);
    f.Box(HEAD, {-5, -5, 10}, {5, 5, 15}, robe);
    f.Box(HEAD, {-3.5f, -3.5f, 15}, {3.5f, 3.5f, 20}, robe);
    f.Box(HEAD, {-2, -2, 20}, {2, 2, 25}, robe);
    f.Box(HEAD, {-1, -8, 3}, {1, -5, 5}, skin);
    f.Eyes(f.Material("Eyes", {255, 210, 40}), 5.5f);
    return f.Take();
}

// Dungeon Max's machine: the top with its guns (the bones added after the hero's), the
// base, the crate.
FigureLook MachineTop()
{
    CFigure f;
    const int steel = f.Material("Steel", {120, 125, 135});
    const int dark = f.Material("Barrels", {45, 45, 50});
    f.Box(SPINE, {-14, -14, -10}, {14, 14, 6}, steel);
    f.Box(SPINE, {-10, -10, 6}, {10, 10, 10}, dark);
    for (int gun = FIRST_ADDED_BONE; gun < FIRST_ADDED_BONE + 2; ++gun)
        f.Box(gun, {-1.5f, -16, -1.5f}, {1.5f, 0, 1.5f}, dark);
    return f.Take();
}

FigureLook MachineBase()
{
    CFigure f;
    f.Box(PELVIS, {-16, -16, -24}, {16, 16, 6}, f.Material("Iron", {85, 85, 95}));
    f.Box(PELVIS, {-17, -17, -20}, {17, 17, -16}, f.Material("Rivets", {170, 140, 70}));
    return f.Take();
}

FigureLook Crate()
{
    CFigure f;
    const int wood = f.Material("Wood", {150, 100, 55});
    const int band = f.Material("Bands", {70, 45, 25});
    f.Box(PELVIS, {-14, -14, -24}, {14, 14, 4}, wood);
    for (float z : {-22.0f, -11.0f, 0.0f})
        f.Box(PELVIS, {-14.5f, -14.5f, z}, {14.5f, 14.5f, z + 2}, band);
    return f.Take();
}
} // namespace

FigureLook LookOf(Figure a_Figure)
{
    switch (a_Figure)
    {
    case Figure::Zombie:
        return Zombie();
    case Figure::Skeleton:
        return Skeleton();
    case Figure::Frog:
        return Frog();
    case Figure::SpiderGreen:
    case Figure::SpiderYellow:
    case Figure::SpiderRed:
        return Spider(static_cast<int>(a_Figure) - static_cast<int>(Figure::SpiderGreen));
    case Figure::BatGreen:
    case Figure::BatYellow:
    case Figure::BatRed:
        return Bat(static_cast<int>(a_Figure) - static_cast<int>(Figure::BatGreen));
    case Figure::GhostGreen:
    case Figure::GhostYellow:
    case Figure::GhostRed:
        return Ghost(static_cast<int>(a_Figure) - static_cast<int>(Figure::GhostGreen));
    case Figure::Plant:
        return Plant();
    case Figure::StoneKnight:
        return StoneKnight();
    case Figure::Gargoyle:
        return Gargoyle();
    case Figure::Guardian:
        return Guardian();
    case Figure::MushroomBrutus:
        return MushroomBrutus();
    case Figure::RaviVavuvo:
        return RaviVavuvo();
    case Figure::DungeonMax:
        return DungeonMax();
    case Figure::JesterMax:
        return JesterMax();
    case Figure::Witch:
        return Witch();
    case Figure::MachineTop:
        return MachineTop();
    case Figure::MachineBase:
        return MachineBase();
    case Figure::Crate:
        return Crate();
    case Figure::Hero:
        break;
    }
    return Hero();
}
} // namespace actorfiles
