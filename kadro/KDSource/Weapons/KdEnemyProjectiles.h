#pragma once
// The enemies' projectile kinds: each shows its frames and applies its class's
// CKdShotProperties record (read once per run); none leaves an explosion. The goo and
// the poison share CKdGooBase's frames but read their own sections into their own
// records. The mushroom reads its trail settings too and drags its trail along.

#include "KdProjectileFrames.h"
#include "KdShotProperties.h"
#include "KdWeaponProjectile.h"

#include "ZephObjectReference.h"

// Applies a record: speed, gravity, a life drawn between the two lives, damage and,
// unless the kind keeps the start size, the size.
class CKdEnemyProjectile : public CKdWeaponProjectile
{
public:
    // Tests: every enemy kind's record is read again at its next shot.
    static void ResetSettingsForTests();

protected:
    CKdEnemyProjectile(const std::string& a_Name, CKdShotProperties& a_Properties, bool a_KeepsSize = false);

    void ApplySettings(const std::string& a_FileName, const std::string& a_Section,
                       const kyVec3d& a_Direction) override;
    // Appends the pairs and sets the frame time.
    void SetFrames(std::vector<std::string>& a_Names, const SKdFramePairs& a_Pairs);

private:
    CKdShotProperties& m_Properties;
    bool m_KeepsSize;
};

class CKdWeaponBone : public CKdEnemyProjectile
{
public:
    explicit CKdWeaponBone(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdEnemyShot : public CKdEnemyProjectile
{
public:
    explicit CKdEnemyShot(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdGooBase : public CKdEnemyProjectile
{
protected:
    using CKdEnemyProjectile::CKdEnemyProjectile;
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdWeaponGoo : public CKdGooBase
{
public:
    explicit CKdWeaponGoo(const std::string& a_Name);
};

class CKdWeaponPoison : public CKdGooBase
{
public:
    explicit CKdWeaponPoison(const std::string& a_Name);
};

class CKdWeaponJesterBall : public CKdEnemyProjectile
{
public:
    explicit CKdWeaponJesterBall(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

class CKdWeaponMagma : public CKdEnemyProjectile
{
public:
    explicit CKdWeaponMagma(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};

// The mushroom boss's projectile: on its first frame it makes a sprite particle that
// carries a textured trail in the record's colour and moves it along after every step.
// The sub level owns the particle; the mushroom holds it through its reference and
// schedules its removal when it goes itself.
class CKdWeaponMushroom : public CKdEnemyProjectile
{
public:
    explicit CKdWeaponMushroom(const std::string& a_Name);
    ~CKdWeaponMushroom() override;
    // The record with the trail's numbers.
    static const CKdMushroomProperties& GetProperties();
    // Null before the first frame call and once the particle has gone.
    CZephGO* GetTrailParticle() const;

protected:
    // The flight step, then the trail made on the first call and moved along.
    void DoOnFrameCall(int a_Now, int a_Elapsed) override;
    void GetBitmapNames(std::vector<std::string>& a_Names) override;

private:
    static const SKdFramePairs& GetFramePairs();
    void CreateTrailParticle();

    CWexRCPointer<CZephObjectReference> m_TrailParticle;
};

class CKdWeaponSkull : public CKdEnemyProjectile
{
public:
    explicit CKdWeaponSkull(const std::string& a_Name);

protected:
    void GetBitmapNames(std::vector<std::string>& a_Names) override;
};
