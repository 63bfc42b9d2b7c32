/*
 * Checks the table of game object factories that the registration function fills in. A bare test
 * game forwards its registration hook to that function, and each test makes its own game,
 * registers once and then walks the table by index. One test fixes the full list of names and
 * their order, the other compares record sizes for the world models, placed actors, items and
 * shows. No game object is created: a record size above zero stands for a factory that can make
 * its objects. The registration has to run before the count or a factory is read.
 */
#include "KdGOFactories.h"
#include "KdAnyActor.h"
#include "KdButtonModel.h"
#include "KdCameraTriggerModel.h"
#include "KdFairy.h"
#include "KdItems.h"
#include "KdParticleSystem.h"
#include "KdSavePoint.h"
#include "KdTeleporterFX.h"
#include "KdTest.h"

#include "ZephDoorModel.h"
#include "ZephElevatorModel.h"
#include "ZephModelController.h"
#include "ZephTriggerModel.h"

#include "ZephTestApplication.h"

#include <map>
#include <string>
#include <vector>

namespace
{
// The hook is protected, so the tests reach it through the public RegisterGOFactories, the way a
// game would. Nothing but the function under test is put in here.
class CFactoryGame : public CZephTestGame
{
protected:
    void DoRegisterGOFactories() override { KdRegisterGOFactories(*this); }
};

using KdGOFactoriesTest = CKdTest;

TEST_F(KdGOFactoriesTest, ThirtySevenClassesInByteOrderEachMakingItsObjects)
{
    CFactoryGame game;
    game.RegisterGOFactories();
    std::vector<std::string> names;
    // Names with a record are gathered in a list of their own rather than counted, so that a
    // failure prints which class lacks one.
    std::vector<std::string> making;
    for (int i = 0; i < game.GetGOFactoryCount(); ++i)
    {
        const CZephGame::GOFactoryPointer factory = game.GetGOFactory(i);
        names.push_back(factory->GetEntityName().GetName());
        if (factory->GetRecordSize() > 0)
            making.push_back(names.back());
    }
    // Comparing whole vectors fixes the order as well as the content, and a duplicate or an extra
    // class fails too. A new class has to be inserted at its place by byte value: ItemHart stands
    // before ItemHealth because 'a' is less than 'e'.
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
    // Equal lists mean that no factory was left without a record; a single gap would shift the
    // names after it.
    EXPECT_EQ(making, names);
}

// The world models, placed actors, items and shows: each of their 17 rows reads the
// record of its class.
TEST_F(KdGOFactoriesTest, TheSeventeenRowsFromButtonModelToZephAnyActorAreFilled)
{
    CFactoryGame game;
    game.RegisterGOFactories();
    // The sizes come from sizeof, so they follow when a record gains a field. A size cannot tell
    // apart classes that share a record: ItemCoin and ItemHealth use the sized one, and ItemHart,
    // ItemLife, ItemMirror and ItemPotion the plain one.
    const std::map<std::string, size_t> rows = {
        {"ButtonModel", sizeof(SZephButtonModelEntity)},
        {"CameraTrigger", sizeof(SKdCameraTriggerEntity)},
        {"DoorModel", sizeof(SZephDoorModelEntity)},
        {"EffectSpoutEntity", sizeof(KdEffectSpoutRecord)},
        {"ElevatorModel", sizeof(SZephElevatorModelEntity)},
        {"Fairy", sizeof(KdFairyRecord)},
        {"ItemCoin", sizeof(SKdSizedItemEntity)},
        {"ItemHart", sizeof(SKdItemEntity)},
        {"ItemHealth", sizeof(SKdSizedItemEntity)},
        {"ItemLife", sizeof(SKdItemEntity)},
        {"ItemMirror", sizeof(SKdItemEntity)},
        {"ItemPotion", sizeof(SKdItemEntity)},
        {"ModelController", sizeof(SZephModelControllerEntity)},
        {"SavePoint", sizeof(KdSavePointRecord)},
        {"TeleporterFX", sizeof(KdTeleporterFXRecord)},
        {"Trigger", sizeof(SZephTriggerEntity)},
        {"ZephAnyActor", sizeof(SKdAnyActorEntity)},
    };
    // Only the classes listed above are copied, and the other 20 of the 37 are passed over. A
    // class that is not registered leaves its key out, so the one comparison of the maps catches a
    // missing row as well as a wrong size.
    std::map<std::string, size_t> found;
    for (int i = 0; i < game.GetGOFactoryCount(); ++i)
    {
        const CZephGame::GOFactoryPointer factory = game.GetGOFactory(i);
        // The lookup uses count because the expected map is const and has no operator[], which
        // would insert missing names.
        if (rows.count(factory->GetEntityName().GetName()) != 0)
            found[factory->GetEntityName().GetName()] = factory->GetRecordSize();
    }
    EXPECT_EQ(found, rows);
}
} // namespace
