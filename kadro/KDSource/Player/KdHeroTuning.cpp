/*
 * Reads the hero's tuning values into a cached structure on the first request and answers that
 * copy from then on. An empty optional means "not read yet", and the reset for tests just empties
 * it again.
 */
#include "KdHeroTuning.h"
#include "KdPlayerSection.h"

#include "ZephPlayerFile.h"

#include <optional>

namespace
{
std::optional<SKdHeroTuning> MODULE_HeroTuning;

SKdHeroTuning MODULE_ReadHeroTuning()
{
    const CKdPlayerSectionReader reader(ZephGetGameIniFileName());
    // The structure's own initialisers are the defaults: each field is handed to the reader as the
    // fallback for its key and then overwritten with the answer. Without a "MaxHealth" key, for
    // example, 10.0 goes in and 10.0 comes back. A new field therefore needs its default in the
    // header only.
    SKdHeroTuning tuning;
    tuning.MaxHealth = reader.ReadHealth("MaxHealth", tuning.MaxHealth);
    tuning.LimitMaxHealth = reader.ReadHealth("LimitMaxHealth", tuning.LimitMaxHealth);
    tuning.InitialLifes = reader.ReadInt("InitialLifes", tuning.InitialLifes);
    tuning.LimitMaxLifes = reader.ReadInt("LimitMaxLifes", tuning.LimitMaxLifes);
    tuning.StartScore = reader.ReadInt("StartScore", tuning.StartScore);
    tuning.LimitMaxScore = reader.ReadInt("LimitMaxScore", tuning.LimitMaxScore);
    tuning.StartSecrets = reader.ReadInt("StartSecrets", tuning.StartSecrets);
    tuning.LimitMaxSecrets = reader.ReadInt("LimitMaxSecrets", tuning.LimitMaxSecrets);
    tuning.InitialPotions = reader.ReadInt("InitialPotions", tuning.InitialPotions);
    tuning.LimitMaxPotions = reader.ReadInt("LimitMaxPotions", tuning.LimitMaxPotions);
    tuning.InitialParts = reader.ReadInt("InitialParts", tuning.InitialParts);
    tuning.LimitMaxParts = reader.ReadInt("LimitMaxParts", tuning.LimitMaxParts);
    tuning.LimitMoneyBags = reader.ReadInt("LimitMoneyBags", tuning.LimitMoneyBags);
    tuning.ReqPotionShot = reader.ReadInt("ReqPotionShot", tuning.ReqPotionShot);
    tuning.ReqPotionPowerShot = reader.ReadInt("ReqPotionPowerShot", tuning.ReqPotionPowerShot);
    tuning.ReqPotionSuperShot = reader.ReadInt("ReqPotionSuperShot", tuning.ReqPotionSuperShot);
    tuning.ReqPotionSuperJump = reader.ReadInt("ReqPotionSuperJump", tuning.ReqPotionSuperJump);
    tuning.ReqPotionPowerMove = reader.ReadInt("ReqPotionPowerMove", tuning.ReqPotionPowerMove);
    return tuning;
}
} // namespace

const SKdHeroTuning& KdGetHeroTuning()
{
    if (!MODULE_HeroTuning)
        MODULE_HeroTuning = MODULE_ReadHeroTuning();
    return *MODULE_HeroTuning;
}

void KdResetHeroTuningForTests()
{
    // Destroys the stored values, so a reference from an earlier KdGetHeroTuning call must not be
    // used afterwards.
    MODULE_HeroTuning.reset();
}
