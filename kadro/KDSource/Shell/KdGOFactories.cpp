// The table of the game's entity factories: one row per entity class, in the order the
// loader registers them.

#include "KdGOFactories.h"

#include "KdAnyActor.h"
#include "KdButtonModel.h"
#include "KdCameraTriggerModel.h"
#include "KdFairy.h"
#include "KdFlashEffect.h"
#include "KdItems.h"
#include "KdMovingEnemy.h"
#include "KdParticleSystem.h"
#include "KdSavePoint.h"
#include "KdStandingEnemy.h"
#include "KdTeleporterFX.h"

#include "ZephCommandTimer.h"
#include "ZephDecal.h"
#include "ZephDoorModel.h"
#include "ZephEffectBeam.h"
#include "ZephEffectBolt.h"
#include "ZephEffectCorona.h"
#include "ZephEffectDripOoze.h"
#include "ZephEffectFog.h"
#include "ZephEffectLiquid.h"
#include "ZephEffectMusic.h"
#include "ZephEffectPlanetoid.h"
#include "ZephEffectSound.h"
#include "ZephEffectSpark.h"
#include "ZephEffectWeather.h"
#include "ZephElevatorModel.h"
#include "ZephGame.h"
#include "ZephGOFactoryTemplate.h"
#include "ZephLight.h"
#include "ZephLiquidAnimation.h"
#include "ZephModelController.h"
#include "ZephScrollAnimator.h"
#include "ZephTextAnimator.h"
#include "ZephTriggerModel.h"
#include "ZephWorld.h"

#include <iterator>

namespace
{
// Makes the factory for one row of the table: Class is the game object to create and Entity the
// record type it is created from. The return type is the common base, so rows with different
// template arguments fit into one array. The entity name is an ordinary run-time argument, so the
// compiler cannot tell whether Entity really belongs to a_Name; a new row has to be checked by
// hand.
template <class Class, class Entity> CZephGOFactory* Template(const CEntityName& a_Name)
{
    return new CZephGOFactoryTemplate<Class, Entity>(a_Name);
}

// The same for the WP form of the factory template. Just one row, the moving enemy, uses it;
// changing that row to Template would still name the same class and record but register another
// kind of factory.
template <class Class, class Entity> CZephGOFactory* TemplateWP(const CEntityName& a_Name)
{
    return new CZephGOFactoryTemplateWP<Class, Entity>(a_Name);
}
} // namespace

// Builds the whole table first and registers it afterwards. Each call creates a new set of
// factories, so a second call on the same game would hand it every entity name again.
void KdRegisterGOFactories(CZephGame& a_Game)
{
    // The rows are plain pointers from new and are owned by nothing until the loop below wraps
    // them. Coins and health take the sized item record, while the other four items take the plain
    // one, so an item moved from one group to the other needs its record type changed as well.
    CZephGOFactory* const factories[] = {
        Template<CZephDecal, SZephEffectDecalEntity>(ENTITY_EFFECT_DECAL),
        Template<CKdItemCoin, SKdSizedItemEntity>(ENTITY_ITEM_COIN),
        Template<CKdItemHealth, SKdSizedItemEntity>(ENTITY_ITEM_HEALTH),
        Template<CKdItemLife, SKdItemEntity>(ENTITY_ITEM_LIFE),
        Template<CKdItemMirror, SKdItemEntity>(ENTITY_ITEM_MIRROR),
        Template<CKdItemPotion, SKdItemEntity>(ENTITY_ITEM_POTION),
        Template<CKdItemHart, SKdItemEntity>(ENTITY_ITEM_HART),
        Template<CZephLight, SZephDynamicLightEntity>(ENTITY_DYNAMIC_LIGHT),
        Template<CZephTriggerModel, SZephTriggerEntity>(ENTITY_TRIGGER),
        Template<CKdButtonModel, SZephButtonModelEntity>(ENTITY_BUTTON_MODEL),
        Template<CZephDoorModel, SZephDoorModelEntity>(ENTITY_DOOR_MODEL),
        Template<CZephElevatorModel, SZephElevatorModelEntity>(ENTITY_ELEVATOR_MODEL),
        Template<CZephModelController, SZephModelControllerEntity>(ENTITY_MODEL_CONTROLLER),
        Template<CZephEffectBeam, SZephEffectBeamEntity>(ENTITY_EFFECT_BEAM),
        Template<CZephEffectBolt, SZephEffectBoltEntity>(ENTITY_EFFECT_BOLT),
        Template<CZephEffectCorona, SZephEffectCoronaEntity>(ENTITY_EFFECT_CORONA),
        Template<CZephEffectDripOoze, SZephEffectDripOozeEntity>(ENTITY_EFFECT_DRIP_OOZE),
        Template<CZephEffectMusic, SZephEffectMusicEntity>(ENTITY_EFFECT_MUSIC),
        Template<CZephEffectSound, SZephEffectSoundEntity>(ENTITY_EFFECT_SOUND),
        Template<CZephEffectSpark, SZephEffectSparkEntity>(ENTITY_EFFECT_SPARK),
        Template<CZephEffectSpout, KdEffectSpoutRecord>(ENTITY_EFFECT_SPOUT), // makes a CKdParticleSystem
        Template<CZephEffectWeather, SZephEffectWeatherEntity>(ENTITY_EFFECT_WEATHER),
        Template<CZephTextureTextScrollAnimator, SZephTextureTextScrollerEntity>(
            ENTITY_TEXTURE_TEXT_SCROLLER),
        Template<CZephTextureBitmapScrollAnimator, SZephTextureBitmapScrollerEntity>(
            ENTITY_TEXTURE_BITMAP_SCROLLER),
        Template<CZephEffectFog, SZephEffectFogEntity>(ENTITY_EFFECT_FOG),
        Template<CZephEffectLiquid, SZephEffectLiquidEntity>(ENTITY_EFFECT_LIQUID),
        Template<CZephEffectPlanetoid, SZephEffectPlanetoidEntity>(ENTITY_EFFECT_PLANETOID),
        Template<CZephWorld, SZephWorldEntity>(ENTITY_WORLD),
        Template<CZephCommandTimer, SZephTimerEntity>(ENTITY_ZEPH_TIMER),
        Template<CKdStandingEnemy, SKdStandingEnemyEntity>(ENTITY_STANDING_ENEMY),
        TemplateWP<CKdMovingEnemy, SKdMovingEnemyEntity>(ENTITY_MOVING_ENEMY),
        Template<CKdAnyActor, SKdAnyActorEntity>(ENTITY_ZEPH_ANY_ACTOR),
        Template<CKdCameraTriggerModel, SKdCameraTriggerEntity>(ENTITY_CAMERA_TRIGGER),
        Template<CKdFairy, KdFairyRecord>(ENTITY_FAIRY),
        Template<CKdTeleporterFX, KdTeleporterFXRecord>(ENTITY_TELEPORTER_FX),
        Template<CKdSavePoint, KdSavePointRecord>(ENTITY_SAVE_POINT),
        Template<CKdFlashEffect, KdFlashEffectRecord>(ENTITY_FLASH_EFFECT),
    };
    // Adding or removing a row stops the build until this number is changed too, so a row cannot
    // get lost unnoticed in an edit or a merge.
    static_assert(std::size(factories) == 37);
    // Array order is registration order. Each pointer is wrapped exactly once, in the argument
    // itself; wrapping the same factory a second time would give it two holders.
    for (CZephGOFactory* factory : factories)
        a_Game.RegisterGOFactory(CZephGame::GOFactoryPointer(factory));
}
