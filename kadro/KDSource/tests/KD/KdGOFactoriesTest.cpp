#include "KdGOFactories.h"
#include "KdTest.h"

#include "ZephTestApplication.h"

#include <string>
#include <vector>

namespace
{
class CFactoryGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override { KdRegisterGOFactories(*this); }
};

using KdGOFactoriesTest = CKdTest;

TEST_F(KdGOFactoriesTest, ThirtySevenClassesInByteOrderAndOnlyTheBuiltOnesMakeObjects)
{
    CFactoryGame game;
    game.RegisterGOFactories();
    std::vector<std::string> names;
    std::vector<std::string> making;
    for (int i = 0; i < game.GetGOFactoryCount(); ++i)
    {
        const CZephGame::GOFactoryPointer factory = game.GetGOFactory(i);
        names.push_back(factory->GetEntityName().GetName());
        // The rows of classes still to come read no record and make nothing.
        if (factory->GetRecordSize() > 0)
            making.push_back(names.back());
        else
            EXPECT_EQ(factory->Create(nullptr, nullptr), nullptr) << names.back();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ButtonModel",
                                               "CameraTrigger",
                                               "DoorModel",
                                               "DynamicLightEntity",
                                               "EffectBeamEntity",
                                               "EffectBoltEntity",
                                               "EffectCoronaEntity",
                                               "EffectDecalEntity",
                                               "EffectDripOoze",
                                               "EffectFogEntity",
                                               "EffectLiquid",
                                               "EffectMusic",
                                               "EffectPlanetoid",
                                               "EffectSound",
                                               "EffectSparkEntity",
                                               "EffectSpoutEntity",
                                               "EffectWeatherEntity",
                                               "ElevatorModel",
                                               "Fairy",
                                               "FlashEffect",
                                               "ItemCoin",
                                               "ItemHart",
                                               "ItemHealth",
                                               "ItemLife",
                                               "ItemMirror",
                                               "ItemPotion",
                                               "ModelController",
                                               "MovingEnemy",
                                               "SavePoint",
                                               "StandingEnemy",
                                               "TeleporterFX",
                                               "TextureBitmapScroller",
                                               "TextureTextScroller",
                                               "Trigger",
                                               "World",
                                               "ZephAnyActor",
                                               "ZephTimer"}));
    EXPECT_EQ(making, (std::vector<std::string>{
                          "ButtonModel", "CameraTrigger", "DoorModel", "DynamicLightEntity", "EffectBeamEntity",
                          "EffectBoltEntity", "EffectCoronaEntity", "EffectDecalEntity", "EffectDripOoze",
                          "EffectFogEntity", "EffectLiquid", "EffectMusic", "EffectPlanetoid", "EffectSound",
                          "EffectSparkEntity", "EffectWeatherEntity", "ElevatorModel", "FlashEffect", "ItemCoin",
                          "ItemHart", "ItemHealth", "ItemLife", "ItemMirror", "ItemPotion", "ModelController",
                          "MovingEnemy", "StandingEnemy", "TextureBitmapScroller", "TextureTextScroller", "Trigger", "World", "ZephAnyActor",
                          "ZephTimer"}));
}
} // namespace
