#pragma once
// The settings of an actor name: one INI file per actor file name B, ".\actors\B.ini",
// which tells which definition to load, scale and initial rotation, how the actor blocks
// and can be shot, its damage range, lighting, explosion and the particles it throws.
// Every key is read with its default; a key that is missing or empty is written back
// with it, so a file read once lists every key. A file is read once per run and shared
// by every actor of the name through a cache sorted by name without regard to case.

#include "WexObject.h"
#include "WexSortedList.h"
#include "ZephActorDef.h"

#include <memory>
#include <string>
#include <vector>

class CZephInterpolator;
class CZephSoundFileName;

// One particle type of an exploding actor.
class CZephActorContents : public CWexObject
{
public:
    CZephActorContents(const std::string& a_ActorDefName, int a_MinNr, int a_MaxNr, float a_MinVelocity,
                       float a_MaxVelocity);

    const std::string& GetActorDefName() const { return m_ActorDefName; }
    int GetMinNr() const { return m_MinNr; }
    int GetMaxNr() const { return m_MaxNr; }
    float GetMinVelocity() const { return m_MinVelocity; }
    float GetMaxVelocity() const { return m_MaxVelocity; }
    // The particle's definition from the engine wrapper's manager, looked up on first
    // use; null, and not looked up again, when its file does not open.
    CZephActorDef::Pointer GetActorDef();
    // The definition is held here or listed by the engine wrapper's manager already.
    bool IsActorDefLoaded() const;
    // The any-actor reports once that this particle was not preloaded.
    bool GetWarnNotPreloaded() const { return m_WarnNotPreloaded; }
    void SetWarnNotPreloaded(bool a_Warn) { m_WarnNotPreloaded = a_Warn; }

private:
    std::string m_ActorDefName;
    int m_MinNr = 0;
    int m_MaxNr = 0;
    float m_MinVelocity = 0.0f;
    float m_MaxVelocity = 0.0f;
    bool m_ActorDefMissing = false;
    CZephActorDef::Pointer m_ActorDef;
    bool m_WarnNotPreloaded = true;
};

class CZephActorSettings : public CWexObject
{
public:
    // Most particle types a file may declare.
    static constexpr int MAX_PARTICLE_TYPES = 64;

    // The shared settings of the actor file name's name part, read on first use.
    static CZephActorSettings* GetActorSettings(const std::string& a_ActorFileName);
    // Deletes every cached settings object; the cache cannot be made again in this run.
    static void DeleteAll();
    // Makes the cache; once per run ("m_CreatedList == false").
    static void CreateList();
    // Tests: no cache, and a new one may be made.
    static void ResetForTests();

    // Reads (and completes) the INI file of the actor file name.
    explicit CZephActorSettings(const std::string& a_ActorFileName);
    ~CZephActorSettings() override;
    CZephActorSettings(const CZephActorSettings&) = delete;
    CZephActorSettings& operator=(const CZephActorSettings&) = delete;

    // Advances the animated ambient colour once per time step, however many actors of
    // the name call it.
    void UpdateLightAnimation(int a_Now, int a_Elapsed);

    // The sound of a type 1 to 3; any other type fails "false" (callers skip type 0).
    const CZephSoundFileName& GetExplodeParticleFallSound() const;
    const CZephSoundFileName& GetExplodeExtraSound() const;

    const std::string& GetName() const { return m_Name; }
    const std::string& GetIniFileName() const { return m_IniFileName; }
    const std::string& GetActorDefName() const { return m_ActorDefName; }
    const std::string& GetDescription() const { return m_Description; }

    bool GetActorBlocksPlayer() const { return m_ActorBlocksPlayer; }
    bool GetActorCanBeShot() const { return m_ActorCanBeShot; }
    bool GetActorBlocksLOS() const { return m_ActorBlocksLOS; }
    float GetActorScale() const { return m_ActorScale; }

    bool GetActorLightingUseSun() const { return m_ActorLightingUseSun; }
    bool GetActorLightingUseAmbient() const { return m_ActorLightingUseAmbient; }
    bool GetActorLightingOverrideAmbient() const { return m_ActorLightingOverrideAmbient; }
    float GetActorLightingOverrideAmbientRed() const { return m_ActorLightingOverrideAmbientRed; }
    float GetActorLightingOverrideAmbientGreen() const { return m_ActorLightingOverrideAmbientGreen; }
    float GetActorLightingOverrideAmbientBlue() const { return m_ActorLightingOverrideAmbientBlue; }
    float GetActorLightingSunIntensityFactor() const { return m_ActorLightingSunIntensityFactor; }
    bool GetActorLightingUseDefaultSun() const { return m_ActorLightingUseDefaultSun; }
    bool GetActorLightingUseDefaultSunOnly() const { return m_ActorLightingUseDefaultSunOnly; }
    float GetActorLightingDefaultSunRed() const { return m_ActorLightingDefaultSunRed; }
    float GetActorLightingDefaultSunGreen() const { return m_ActorLightingDefaultSunGreen; }
    float GetActorLightingDefaultSunBlue() const { return m_ActorLightingDefaultSunBlue; }
    float GetActorLightingDefaultSunNormalX() const { return m_ActorLightingDefaultSunNormalX; }
    float GetActorLightingDefaultSunNormalY() const { return m_ActorLightingDefaultSunNormalY; }
    float GetActorLightingDefaultSunNormalZ() const { return m_ActorLightingDefaultSunNormalZ; }
    int GetActorLightingMaxNrDynLights() const { return m_ActorLightingMaxNrDynLights; }

    bool GetActorDestroyable() const { return m_ActorDestroyable; }
    float GetActorMinDamage() const { return m_ActorMinDamage; }
    float GetActorMaxDamage() const { return m_ActorMaxDamage; }
    bool GetActorPreload() const { return m_ActorPreload; }
    bool GetActorPreloadParticles() const { return m_ActorPreloadParticles; }
    int GetActorNrParticleTypes() const { return m_ActorNrParticleTypes; }
    // Degrees.
    float GetActorInitialRotationX() const { return m_ActorInitialRotationX; }
    float GetActorInitialRotationY() const { return m_ActorInitialRotationY; }
    float GetActorInitialRotationZ() const { return m_ActorInitialRotationZ; }
    // Radians per second.
    float GetActorRotationSpeedX() const { return m_ActorRotationSpeedX; }
    float GetActorRotationSpeedY() const { return m_ActorRotationSpeedY; }
    float GetActorRotationSpeedZ() const { return m_ActorRotationSpeedZ; }

    float GetAnimateColorEndRed() const { return m_AnimateColorEndRed; }
    float GetAnimateColorEndGreen() const { return m_AnimateColorEndGreen; }
    float GetAnimateColorEndBlue() const { return m_AnimateColorEndBlue; }
    float GetAnimateColorStartRed() const { return m_AnimateColorStartRed; }
    float GetAnimateColorStartGreen() const { return m_AnimateColorStartGreen; }
    float GetAnimateColorStartBlue() const { return m_AnimateColorStartBlue; }
    const std::string& GetAnimateColorString() const { return m_AnimateColorString; }
    float GetAnimateColorTimeSeconds() const { return m_AnimateColorTimeSeconds; }
    bool GetAnimateColorEnabled() const { return m_AnimateColorEnabled; }

    float GetExplodeDamagePercentage() const { return m_ExplodeDamagePercentage; }
    float GetExplodeSizePercentage() const { return m_ExplodeSizePercentage; }
    float GetExplodeNrExplosions() const { return m_ExplodeNrExplosions; }
    bool GetExplodeElectric() const { return m_ExplodeElectric; }
    bool GetExplodeSmokeOnly() const { return m_ExplodeSmokeOnly; }
    bool GetExplodeGreen() const { return m_ExplodeGreen; }
    int GetExplodeParticleFallSoundType() const { return m_ExplodeParticleFallSoundType; }
    float GetExplodeParticleFallSoundDelaySeconds() const { return m_ExplodeParticleFallSoundDelaySeconds; }
    int GetExplodeExtraSoundType() const { return m_ExplodeExtraSoundType; }
    float GetExplodeExtraSoundDelaySeconds() const { return m_ExplodeExtraSoundDelaySeconds; }

    float GetParticleGravity() const { return m_ParticleGravity; }
    bool GetParticleMustFade() const { return m_ParticleMustFade; }
    bool GetParticleTestCollision() const { return m_ParticleTestCollision; }
    bool GetParticleMustRotate() const { return m_ParticleMustRotate; }
    float GetParticleRotationSpeed() const { return m_ParticleRotationSpeed; }
    float GetParticleSizeX() const { return m_ParticleSizeX; }
    float GetParticleSizeY() const { return m_ParticleSizeY; }
    float GetParticleSizeZ() const { return m_ParticleSizeZ; }
    float GetParticleFloorOffset() const { return m_ParticleFloorOffset; }
    float GetParticleMinLifeTimeSeconds() const { return m_ParticleMinLifeTimeSeconds; }
    float GetParticleMaxLifeTimeSeconds() const { return m_ParticleMaxLifeTimeSeconds; }
    float GetParticleElasticity() const { return m_ParticleElasticity; }
    float GetParticleFriction() const { return m_ParticleFriction; }
    float GetParticleAirFriction() const { return m_ParticleAirFriction; }

    int GetParticleTypeCount() const { return static_cast<int>(m_ParticleTypes.size()); }
    CZephActorContents& GetParticleType(int a_Index) const;

private:
    using SettingsList = CWexSortedList<CZephActorSettings*, std::string>;

    class CReader;
    void ReadActor(CReader& a_Reader);
    void ReadLighting(CReader& a_Reader);
    void ReadDamageAndMotion(CReader& a_Reader);
    void ReadLightAnimation(CReader& a_Reader);
    void ReadExplosion(CReader& a_Reader);
    void ReadParticle(CReader& a_Reader);
    void ReadParticleTypes(CReader& a_Reader);
    // A sound type outside 0..3 is reported and becomes 0.
    int CheckSoundType(int a_Type, const char* a_Key) const;

    static SettingsList* m_SettingsList;
    static bool m_CreatedList;

    std::string m_Name;
    std::string m_Description;
    std::string m_ActorDefName;
    std::string m_IniFileName;

    bool m_ActorBlocksPlayer = true;
    bool m_ActorCanBeShot = true;
    bool m_ActorBlocksLOS = false;
    float m_ActorScale = 1.0f;

    bool m_ActorLightingUseSun = true;
    bool m_ActorLightingUseAmbient = true;
    bool m_ActorLightingOverrideAmbient = false;
    float m_ActorLightingOverrideAmbientRed = 155.0f;
    float m_ActorLightingOverrideAmbientGreen = 155.0f;
    float m_ActorLightingOverrideAmbientBlue = 155.0f;
    float m_ActorLightingSunIntensityFactor = 1.0f;
    bool m_ActorLightingUseDefaultSun = false;
    bool m_ActorLightingUseDefaultSunOnly = false;
    float m_ActorLightingDefaultSunRed = 155.0f;
    float m_ActorLightingDefaultSunGreen = 155.0f;
    float m_ActorLightingDefaultSunBlue = 155.0f;
    float m_ActorLightingDefaultSunNormalX = 0.0f;
    float m_ActorLightingDefaultSunNormalY = 1.0f;
    float m_ActorLightingDefaultSunNormalZ = 0.0f;
    int m_ActorLightingMaxNrDynLights = 2;

    bool m_ActorDestroyable = true;
    float m_ActorMinDamage = 100.0f;
    float m_ActorMaxDamage = 100.0f;
    bool m_ActorPreload = false;
    bool m_ActorPreloadParticles = false;
    int m_ActorNrParticleTypes = 0;
    float m_ActorInitialRotationX = -90.0f;
    float m_ActorInitialRotationY = 0.0f;
    float m_ActorInitialRotationZ = 0.0f;
    float m_ActorRotationSpeedX = 0.0f;
    float m_ActorRotationSpeedY = 0.0f;
    float m_ActorRotationSpeedZ = 0.0f;

    float m_AnimateColorEndRed = 255.0f;
    float m_AnimateColorEndGreen = 90.0f;
    float m_AnimateColorEndBlue = 90.0f;
    float m_AnimateColorStartRed = 90.0f;
    float m_AnimateColorStartGreen = 90.0f;
    float m_AnimateColorStartBlue = 255.0f;
    std::string m_AnimateColorString;
    float m_AnimateColorTimeSeconds = 2.0f;
    bool m_AnimateColorEnabled = false;

    float m_ExplodeDamagePercentage = 25.0f;
    float m_ExplodeSizePercentage = 25.0f;
    float m_ExplodeNrExplosions = 1.0f;
    bool m_ExplodeElectric = false;
    bool m_ExplodeSmokeOnly = false;
    bool m_ExplodeGreen = false;
    int m_ExplodeParticleFallSoundType = 0;
    float m_ExplodeParticleFallSoundDelaySeconds = 0.5f;
    int m_ExplodeExtraSoundType = 0;
    float m_ExplodeExtraSoundDelaySeconds = 0.5f;

    float m_ParticleGravity = 9.8f;
    bool m_ParticleMustFade = true;
    bool m_ParticleTestCollision = true;
    bool m_ParticleMustRotate = true;
    float m_ParticleRotationSpeed = 100.0f;
    float m_ParticleSizeX = 15.0f;
    float m_ParticleSizeY = 15.0f;
    float m_ParticleSizeZ = 15.0f;
    float m_ParticleFloorOffset = 5.0f;
    float m_ParticleMinLifeTimeSeconds = 3.0f;
    float m_ParticleMaxLifeTimeSeconds = 4.0f;
    float m_ParticleElasticity = 1.6f;
    float m_ParticleFriction = 0.8f;
    float m_ParticleAirFriction = 1.0f;

    std::unique_ptr<CZephInterpolator> m_ColourInterpolator;
    int m_LastAnimationTime = -1;
    std::vector<std::unique_ptr<CZephActorContents>> m_ParticleTypes;
};
