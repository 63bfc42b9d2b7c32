// The projectile types 1 to 11: their settings sections and their kinds.
#include "KdEnemyProjectiles.h"
#include "KdHeroShots.h"

#include "WexAssert.h"
#include "WexFormat.h"

#include <array>

namespace
{
// The object's name base where it differs from the section.
const char* ObjectNameBase(int a_Type)
{
    // Only the hero's types differ: type 9 reads section KdShot, but its objects are named from
    // KdProjectile.
    switch (a_Type)
    {
    case CKdWeaponProjectile::TYPE_POWER_SHOT:
        return "KdPowershot";
    case CKdWeaponProjectile::TYPE_SHOT:
        return "KdProjectile";
    case CKdWeaponProjectile::TYPE_SUPER_SHOT:
        return "KdSupershot";
    default:
        return nullptr;
    }
}

template <class T> CKdWeaponProjectile* Make(int a_Type)
{
    // A null base means that section and object share one name, so the section's name is used.
    const char* base = ObjectNameBase(a_Type);
    return new T(CZephGO::MakeNumberedName(base ? base : CKdWeaponProjectile::GetTypeName(a_Type)));
}
} // namespace

// Returns a reference to a static string, valid for the rest of the run, also for an unknown type.
const std::string& CKdWeaponProjectile::GetTypeName(int a_Type)
{
    // The order must follow the switch in DoCreateInstance, since the position is the type less
    // one. Swapping two entries would make both kinds read each other's section.
    static const std::array<std::string, PROJECTILETYPE_COUNT> NAMES = {
        "KdBone",   "KdEnemyShot", "KdGoo",  "KdJesterBall", "KdMagma",    "KdMushRoom",
        "KdPoison", "KdPowerShot", "KdShot", "KdSkull",      "KdSuperShot"};
    static const std::string NONE;
    // Type 1 gives index 0, KdBone, and type 11 gives index 10, KdSuperShot; type 0 gives -1 and
    // falls to the empty name.
    const int index = a_Type - 1;
    WEXASSERT_MSG(index >= 0 && index < PROJECTILETYPE_COUNT, "unknown projectile type");
    return index >= 0 && index < PROJECTILETYPE_COUNT ? NAMES[static_cast<size_t>(index)] : NONE;
}

// Makes the object only: frames, settings and sub level are left to Fire. An unknown type gives
// null, which Fire tests before using the result.
CKdWeaponProjectile* CKdWeaponProjectile::DoCreateInstance(int a_Type)
{
    CKdWeaponProjectile* result = nullptr;
    switch (a_Type)
    {
    case 1:
        result = Make<CKdWeaponBone>(a_Type);
        break;
    case 2:
        result = Make<CKdEnemyShot>(a_Type);
        break;
    case 3:
        result = Make<CKdWeaponGoo>(a_Type);
        break;
    case 4:
        result = Make<CKdWeaponJesterBall>(a_Type);
        break;
    case 5:
        result = Make<CKdWeaponMagma>(a_Type);
        break;
    case 6:
        result = Make<CKdWeaponMushroom>(a_Type);
        break;
    case 7:
        result = Make<CKdWeaponPoison>(a_Type);
        break;
    case 8:
        result = Make<CKdWeaponPowerShot>(a_Type);
        break;
    case 9:
        result = Make<CKdWeaponShot>(a_Type);
        break;
    case 10:
        result = Make<CKdWeaponSkull>(a_Type);
        break;
    case 11:
        result = Make<CKdWeaponSuperShot>(a_Type);
        break;
    default:
        break;
    }
    WEXASSERT_MSG(result != NULL, WexFormat("CKdWeaponProjectile::DoCreateInstance, Unknown type %d given", a_Type));
    return result;
}
