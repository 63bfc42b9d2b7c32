/*
 * Loads the settings of an actor from its INI file and shares them among all who ask for the same
 * actor name. GetActorSettings looks the name up in one static list and, if it is new, constructs
 * the settings, whose constructor reads the file group by group through a CReader. Particle types
 * are kept as contents that fetch their actor definition only when first asked for it. After
 * loading, UpdateLightAnimation goes on changing the ambient override colour, which all users of
 * the settings then see. The list owns the settings, so pointers to them end with DeleteAll.
 */
#include "ZephActorSettings.h"

#include "WexAssert.h"
#include "WexCompare.h"
#include "WexFloatSetting.h"
#include "WexFormat.h"
#include "WexSetting.h"
#include "WexUtils.h"
#include "ZephActorDefMgr.h"
#include "ZephApplication.h"
#include "ZephEngine.h"
#include "ZephFileSystem.h"
#include "ZephInterpolator.h"

#include "crt/Path.h"

namespace
{
// Most particles of one type an actor sends out at once.
constexpr int MODULE_MaxParticlesPerType = 256;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;
constexpr int MIN_SOUND_TYPE = 0;
constexpr int MAX_SOUND_TYPE = 3;

// Sound types count from 1, so type 1 is entry 0. The number of entries and MAX_SOUND_TYPE belong
// together: CheckSoundType accepts types up to that value.
CZephSoundFileName MODULE_FallingStuffSounds[MAX_SOUND_TYPE] = {
    {ZEPH_SOUNDS_FOLDER, "FallingStuff1.wav"},
    {ZEPH_SOUNDS_FOLDER, "FallingStuff2.wav"},
    {ZEPH_SOUNDS_FOLDER, "FallingStuff3.wav"},
};

// The file name without drive, folder or extension.
std::string NamePart(const std::string& a_FileName)
{
    return crt::splitpath(a_FileName).Name;
}

std::string ActorFileOf(const std::string& a_FileName)
{
    // Whatever folder or extension the text has is replaced: "models\crate.bmp" becomes
    // "crate.act".
    return NamePart(a_FileName) + ".act";
}

int CompareActorSettingsByName(const std::string& a_Key, CZephActorSettings* const& a_Settings)
{
    WEXASSERT(a_Settings);
    // Case does not matter, so "Guard" and "guard" share one settings object. It has to agree with
    // the key function given to the list in CreateList.
    return WexCompareNoCase(a_Key, a_Settings->GetName());
}

// Type 0 has no sound: callers skip it. Past a returning assertion handler, a type
// outside 1..3 is reported and the first sound is taken.
const CZephSoundFileName& FallingStuffSound(int a_Type)
{
    if (a_Type >= 1 && a_Type <= MAX_SOUND_TYPE)
        return MODULE_FallingStuffSounds[a_Type - 1];
    WEXASSERT(false);
    CZephApplication::ReportDataError(
        __FILE__, __LINE__,
        WexFormat("Sound type %d out of range (1..%d); sound type 1 is taken", a_Type, MAX_SOUND_TYPE));
    return MODULE_FallingStuffSounds[0];
}
} // namespace

// Reads keys of one INI file through short-lived settings, each of which writes its
// default back when the file lacks the key or holds it empty.
class CZephActorSettings::CReader
{
public:
    explicit CReader(const std::string& a_IniFileName) : m_IniFileName(a_IniFileName) {}

    std::string Text(const char* a_Section, const char* a_Key, const std::string& a_Default) const
    {
        CWexSetting setting(a_Key, a_Section, a_Default, m_IniFileName);
        return ValueOrDefault(setting, a_Default);
    }

    int Int(const char* a_Section, const char* a_Key, int a_Default) const
    {
        CWexSetting setting(a_Key, a_Section, a_Default, m_IniFileName);
        // Called for its effect: an empty value gets the default as text before GetInt reads the
        // setting.
        ValueOrDefault(setting, WexFormat("%d", a_Default));
        return setting.GetInt();
    }

    // A count outside 0..a_Max is reported and clamped.
    int Count(const char* a_Section, const char* a_Key, int a_Default, int a_Max) const
    {
        const int count = Int(a_Section, a_Key, a_Default);
        // With a maximum of 256, a count of 300 becomes 256 and -3 becomes 0; both are reported.
        if (count >= 0 && count <= a_Max)
            return count;
        CZephApplication::ReportDataError(__FILE__, __LINE__,
                                          WexFormat("%s out of range (0..%d) in section %s, in INI file %s",
                                                    a_Key, a_Max, a_Section, m_IniFileName.c_str()));
        return count < 0 ? 0 : a_Max;
    }

    bool Bool(const char* a_Section, const char* a_Key, int a_Default) const
    {
        // Any number other than 0 counts as true. The default is an int because it is written to
        // the file as a number.
        return Int(a_Section, a_Key, a_Default) != 0;
    }

    // An empty or wrong number keeps the default; a value out of range is clamped.
    float Float(const char* a_Section, const char* a_Key, float a_Default, float a_Min, float a_Max) const
    {
        return CWexFloatSetting(a_Key, a_Section, a_Default, a_Min, a_Max, m_IniFileName).GetFloat();
    }

private:
    static std::string ValueOrDefault(CWexSetting& a_Setting, const std::string& a_Default)
    {
        if (a_Setting.GetValue().empty())
            a_Setting.SetValue(a_Default);
        // Read again rather than kept from the test above, as SetValue may just have changed it.
        return a_Setting.GetValue();
    }

    std::string m_IniFileName;
};

// Stores the definition's name only, so building the contents loads nothing. Whether the minimum
// lies below the maximum is not checked here.
CZephActorContents::CZephActorContents(const std::string& a_ActorDefName, int a_MinNr, int a_MaxNr,
                                       float a_MinVelocity, float a_MaxVelocity)
    : m_ActorDefName(a_ActorDefName), m_MinNr(a_MinNr), m_MaxNr(a_MaxNr), m_MinVelocity(a_MinVelocity),
      m_MaxVelocity(a_MaxVelocity)
{
}

CZephActorDef::Pointer CZephActorContents::GetActorDef()
{
    // A failed attempt is remembered, so a missing definition is asked for once and not at every
    // call. Callers get a null pointer in that case and must test for it.
    if (m_ActorDef.IsNull() && !m_ActorDefMissing)
    {
        const CZephActorDef::Pointer actorDef =
            CZephEngine::Instance()->GetActorDefMgr()->GetOrCreateActorDef(m_ActorDefName);
        if (actorDef.IsNotNull())
            m_ActorDef = actorDef;
        else
            m_ActorDefMissing = true;
    }
    return m_ActorDef;
}

bool CZephActorContents::IsActorDefLoaded() const
{
    // Answers without loading anything. The manager is asked too, since the definition may have
    // been loaded by another user of the same name while m_ActorDef is still null.
    return m_ActorDef.IsNotNull() || CZephEngine::Instance()->GetActorDefMgr()->HasActorDef(m_ActorDefName);
}

// Null until the first GetActorSettings and again after DeleteAll. It owns the settings it points
// to.
CZephActorSettings::SettingsList* CZephActorSettings::m_SettingsList = nullptr;
// Stays true after DeleteAll, so that the assertion in CreateList catches settings being asked for
// after they were torn down.
bool CZephActorSettings::m_CreatedList = false;

CZephActorSettings* CZephActorSettings::GetActorSettings(const std::string& a_ActorFileName)
{
    // Drive and folder are not part of the key. The first caller's path decides which file is
    // read; later callers with another path get the same object.
    const std::string key = NamePart(a_ActorFileName);
    if (!m_SettingsList)
        CreateList();
    bool exist = false;
    int index = m_SettingsList->FindIndex(key, exist);
    // The index has a meaning only if the key was found.
    if (exist)
        return (*m_SettingsList)[index];

    // The whole INI file is read inside this constructor, so the first request for an actor is the
    // slow one.
    auto* settings = new CZephActorSettings(a_ActorFileName);
    // A name that differed from its key would never be found again, and each request would add
    // another object.
    WEXASSERT(CompareActorSettingsByName( key, settings ) == CR_EQUAL);
    m_SettingsList->Add(settings);
    // Looked up once more only for the assertions below, which check that the new entry can be
    // found under its key.
    index = m_SettingsList->FindIndex(key, exist);
    WEXASSERT(exist);
    WEXASSERT((*m_SettingsList)[ index ]==settings);
    return settings;
}

void CZephActorSettings::CreateList()
{
    WEXASSERT(m_CreatedList == false);
    m_CreatedList = true;
    // The list gets two functions, one to compare a key with an entry and one to take the key from
    // an entry. Both use GetName, so they cannot disagree.
    m_SettingsList = new SettingsList(CompareActorSettingsByName, [](CZephActorSettings* const& a_Settings)
                                      { return a_Settings->GetName(); });
}

void CZephActorSettings::DeleteAll()
{
    // Makes a second call harmless, as the pointer is set to null at the end.
    if (!m_SettingsList)
        return;
    // Every pointer handed out by GetActorSettings is invalid from here on, so no actor may still
    // use its settings.
    for (CZephActorSettings* settings : *m_SettingsList)
        delete settings;
    m_SettingsList->RemoveAll();
    delete m_SettingsList;
    m_SettingsList = nullptr;
}

void CZephActorSettings::ResetForTests()
{
    DeleteAll();
    // Lets CreateList run again without tripping its assertion.
    m_CreatedList = false;
}

// The settings file lies in ".\actors" on the drive of the actor file name, whatever
// its folder.
CZephActorSettings::CZephActorSettings(const std::string& a_ActorFileName)
    : m_Name(NamePart(a_ActorFileName)),
      m_IniFileName(WexMakePath(crt::splitpath(a_ActorFileName).Drive, ".\\actors", m_Name, ".ini"))
{
    // ReadParticleTypes needs the count read in ReadDamageAndMotion and must come after it. The
    // file name above is built from m_Name, so the class has to declare m_Name ahead of
    // m_IniFileName: members are initialized in the order of their declaration.
    CReader reader(m_IniFileName);
    ReadActor(reader);
    ReadLighting(reader);
    ReadDamageAndMotion(reader);
    ReadLightAnimation(reader);
    ReadExplosion(reader);
    ReadParticle(reader);
    ReadParticleTypes(reader);
}

CZephActorSettings::~CZephActorSettings() = default;

void CZephActorSettings::ReadActor(CReader& a_Reader)
{
    // The definition defaults to the actor's own name but may be another, so several settings can
    // share one definition. A path in the file is dropped, leaving name and extension.
    m_ActorDefName = ActorFileOf(a_Reader.Text("Actor", "ActorDefName", m_Name + ".act"));
    m_Description = a_Reader.Text("Actor", "ActorDescription", "Enter a meaningful description here");
    m_ActorBlocksPlayer = a_Reader.Bool("Actor", "ActorBlocksPlayer", 1);
    m_ActorCanBeShot = a_Reader.Bool("Actor", "ActorCanBeShot", 1);
    m_ActorBlocksLOS = a_Reader.Bool("Actor", "ActorBlocksLOS", 0);
    m_ActorScale = a_Reader.Float("Actor", "ActorScale", 1.0f, 0.0f, 10.0f);
}

void CZephActorSettings::ReadLighting(CReader& a_Reader)
{
    const char* section = "ActorLighting";
    m_ActorLightingUseSun = a_Reader.Bool(section, "ActorLightingUseSun", 1);
    m_ActorLightingUseAmbient = a_Reader.Bool(section, "ActorLightingUseAmbient", 1);
    m_ActorLightingOverrideAmbient = a_Reader.Bool(section, "ActorLightingOverrideAmbient", 0);
    // These three are only starting values when the light animation is enabled:
    // UpdateLightAnimation overwrites them.
    m_ActorLightingOverrideAmbientRed =
        a_Reader.Float(section, "ActorLightingOverrideAmbientRed", 155.0f, 0, 255);
    m_ActorLightingOverrideAmbientGreen =
        a_Reader.Float(section, "ActorLightingOverrideAmbientGreen", 155.0f, 0, 255);
    m_ActorLightingOverrideAmbientBlue =
        a_Reader.Float(section, "ActorLightingOverrideAmbientBlue", 155.0f, 0, 255);
    m_ActorLightingSunIntensityFactor =
        a_Reader.Float(section, "ActorLightingSunIntensityFactor", 1.0f, 0, 10);
    m_ActorLightingUseDefaultSun = a_Reader.Bool(section, "ActorLightingUseDefaultSun", 0);
    m_ActorLightingUseDefaultSunOnly = a_Reader.Bool(section, "ActorLightingUseDefaultSunOnly", 0);
    m_ActorLightingDefaultSunRed = a_Reader.Float(section, "ActorLightingDefaultSunRed", 155.0f, 0, 255);
    m_ActorLightingDefaultSunGreen = a_Reader.Float(section, "ActorLightingDefaultSunGreen", 155.0f, 0, 255);
    m_ActorLightingDefaultSunBlue = a_Reader.Float(section, "ActorLightingDefaultSunBlue", 155.0f, 0, 255);
    // The components are clamped one by one and the vector is not normalized here. By default it
    // is (0, 1, 0).
    m_ActorLightingDefaultSunNormalX = a_Reader.Float(section, "ActorLightingDefaultSunNormalX", 0.0f, -1, 1);
    m_ActorLightingDefaultSunNormalY = a_Reader.Float(section, "ActorLightingDefaultSunNormalY", 1.0f, -1, 1);
    m_ActorLightingDefaultSunNormalZ = a_Reader.Float(section, "ActorLightingDefaultSunNormalZ", 0.0f, -1, 1);
    m_ActorLightingMaxNrDynLights = a_Reader.Int(section, "ActorLightingMaxNrDynLights", 2);
}

void CZephActorSettings::ReadDamageAndMotion(CReader& a_Reader)
{
    m_ActorDestroyable = a_Reader.Bool("Actor", "ActorDestroyable", 1);
    m_ActorMinDamage = a_Reader.Float("Actor", "ActorMinDamage", 100.0f, 0, 1000000.0f);
    m_ActorMaxDamage = a_Reader.Float("Actor", "ActorMaxDamage", 100.0f, 0, 1000000.0f);
    // A reversed pair is reported, but both values stay as read, so whoever picks a damage between
    // them cannot rely on their order.
    if (m_ActorMinDamage > m_ActorMaxDamage)
        CZephApplication::ReportDataError(
            __FILE__, __LINE__,
            WexFormat("ActorMinDamage should be <= ActorMaxDamage in INI file %s", m_IniFileName.c_str()));
    m_ActorPreload = a_Reader.Bool("Actor", "ActorPreload", 0);
    m_ActorPreloadParticles = a_Reader.Bool("Actor", "ActorPreloadParticles", 0);
    m_ActorNrParticleTypes = a_Reader.Int("Actor", "ActorNrParticleTypes", 0);
    // Unlike CReader::Count, a wrong number is not clamped but becomes 0: one type too many leaves
    // the actor with no particle types at all. This also bounds the loop in ReadParticleTypes.
    if (m_ActorNrParticleTypes < 0 || m_ActorNrParticleTypes > MAX_PARTICLE_TYPES)
    {
        CZephApplication::ReportDataError(
            __FILE__, __LINE__,
            WexFormat("ActorNrParticleTypes out of range (%d..%d)in INI file %s", 0, MAX_PARTICLE_TYPES,
                      m_IniFileName.c_str()));
        m_ActorNrParticleTypes = 0;
    }
    // Kept just as the file gives them, without the conversion that the rotation speeds below
    // receive.
    m_ActorInitialRotationX = a_Reader.Float("Actor", "ActorInitialRotationX", -90.0f, -360, 360);
    m_ActorInitialRotationY = a_Reader.Float("Actor", "ActorInitialRotationY", 0.0f, -360, 360);
    m_ActorInitialRotationZ = a_Reader.Float("Actor", "ActorInitialRotationZ", 0.0f, -360, 360);
    // The file holds degrees, the member radians: 90 becomes about 1.571. The limits of -1000 and
    // 1000 apply before the conversion.
    m_ActorRotationSpeedX =
        a_Reader.Float("Actor", "ActorRotationSpeedX", 0.0f, -1000, 1000) * DEGREES_TO_RADIANS;
    m_ActorRotationSpeedY =
        a_Reader.Float("Actor", "ActorRotationSpeedY", 0.0f, -1000, 1000) * DEGREES_TO_RADIANS;
    m_ActorRotationSpeedZ =
        a_Reader.Float("Actor", "ActorRotationSpeedZ", 0.0f, -1000, 1000) * DEGREES_TO_RADIANS;
}

void CZephActorSettings::ReadLightAnimation(CReader& a_Reader)
{
    const char* section = "ActorLightAnimation";
    // With the defaults the colour moves between (90, 90, 255) at the start and (255, 90, 90) at
    // the end.
    m_AnimateColorEndRed = a_Reader.Float(section, "AnimateColorEndRed", 255.0f, 0, 255);
    m_AnimateColorEndGreen = a_Reader.Float(section, "AnimateColorEndGreen", 90.0f, 0, 255);
    m_AnimateColorEndBlue = a_Reader.Float(section, "AnimateColorEndBlue", 90.0f, 0, 255);
    m_AnimateColorStartRed = a_Reader.Float(section, "AnimateColorStartRed", 90.0f, 0, 255);
    m_AnimateColorStartGreen = a_Reader.Float(section, "AnimateColorStartGreen", 90.0f, 0, 255);
    m_AnimateColorStartBlue = a_Reader.Float(section, "AnimateColorStartBlue", 255.0f, 0, 255);
    // Passed on unchanged when UpdateLightAnimation first creates the interpolator; it is not
    // checked here.
    m_AnimateColorString = a_Reader.Text(section, "AnimateColorString", "adhkruxurkhd");
    m_AnimateColorTimeSeconds = a_Reader.Float(section, "AnimateColorTimeSeconds", 2.0f, 0, 100);
    m_AnimateColorEnabled = a_Reader.Bool(section, "AnimateColorEnabled", 0);
}

void CZephActorSettings::ReadExplosion(CReader& a_Reader)
{
    const char* section = "Explosion";
    m_ExplodeDamagePercentage = a_Reader.Float(section, "ExplodeDamagePercentage", 25.0f, 0, 100);
    m_ExplodeSizePercentage = a_Reader.Float(section, "ExplodeSizePercentage", 25.0f, 0, 100);
    // Read as a float, so a fraction such as 2.5 is kept.
    m_ExplodeNrExplosions = a_Reader.Float(section, "ExplodeNrExplosions", 1.0f, 0, 25);
    m_ExplodeElectric = a_Reader.Bool(section, "ExplodeElectric", 0);
    m_ExplodeSmokeOnly = a_Reader.Bool(section, "ExplodeSmokeOnly", 0);
    m_ExplodeGreen = a_Reader.Bool(section, "ExplodeGreen", 0);
    // Checked while loading, so a wrong type is reported once with its key and file, not each time
    // a sound is due.
    m_ExplodeParticleFallSoundType = CheckSoundType(a_Reader.Int(section, "ExplodeParticleFallSoundType", 0),
                                                    "ExplodeParticleFallSoundType");
    m_ExplodeParticleFallSoundDelaySeconds =
        a_Reader.Float(section, "ExplodeParticleFallSoundDelaySeconds", 0.5f, 0, 25);
    m_ExplodeExtraSoundType =
        CheckSoundType(a_Reader.Int(section, "ExplodeExtraSoundType", 0), "ExplodeExtraSoundType");
    m_ExplodeExtraSoundDelaySeconds = a_Reader.Float(section, "ExplodeExtraSoundDelaySeconds", 0.5f, 0, 25);
}

int CZephActorSettings::CheckSoundType(int a_Type, const char* a_Key) const
{
    // 0 is allowed and stands for no sound. A wrong type also becomes 0, so a 4 in the file is
    // reported and leads to silence, not to the nearest sound.
    if (a_Type >= MIN_SOUND_TYPE && a_Type <= MAX_SOUND_TYPE)
        return a_Type;
    CZephApplication::ReportDataError(__FILE__, __LINE__,
                                      WexFormat("%s out of range (%d..%d)in INI file %s", a_Key,
                                                MIN_SOUND_TYPE, MAX_SOUND_TYPE, m_IniFileName.c_str()));
    return 0;
}

void CZephActorSettings::ReadParticle(CReader& a_Reader)
{
    const char* section = "Particle";
    m_ParticleGravity = a_Reader.Float(section, "ParticleGravity", 9.8f, 0, 100);
    m_ParticleMustFade = a_Reader.Bool(section, "ParticleMustFade", 1);
    m_ParticleTestCollision = a_Reader.Bool(section, "ParticleTestCollision", 1);
    m_ParticleMustRotate = a_Reader.Bool(section, "ParticleMustRotate", 1);
    m_ParticleRotationSpeed = a_Reader.Float(section, "ParticleRotationSpeed", 100.0f, 0, 10000);
    m_ParticleSizeX = a_Reader.Float(section, "ParticleSizeX", 15.0f, 0, 1000);
    m_ParticleSizeY = a_Reader.Float(section, "ParticleSizeY", 15.0f, 0, 1000);
    m_ParticleSizeZ = a_Reader.Float(section, "ParticleSizeZ", 15.0f, 0, 1000);
    m_ParticleFloorOffset = a_Reader.Float(section, "ParticleFloorOffset", 5.0f, 0, 1000);
    m_ParticleMinLifeTimeSeconds = a_Reader.Float(section, "ParticleMinLifeTimeSeconds", 3.0f, 0, 3600);
    m_ParticleMaxLifeTimeSeconds = a_Reader.Float(section, "ParticleMaxLifeTimeSeconds", 4.0f, 0, 3600);
    // As with the damage, a reversed pair is only reported and both times stay as read.
    if (m_ParticleMinLifeTimeSeconds > m_ParticleMaxLifeTimeSeconds)
        CZephApplication::ReportDataError(
            __FILE__, __LINE__,
            WexFormat("ParticleMinLifeTimeSeconds should be <= ParticleMaxLifeTimeSeconds in INI file %s",
                      m_IniFileName.c_str()));
    // May exceed 1, as the default does, while the two frictions below are held to 0..1.
    m_ParticleElasticity = a_Reader.Float(section, "ParticleElasticity", 1.6f, 0, 10);
    m_ParticleFriction = a_Reader.Float(section, "ParticleFriction", 0.8f, 0, 1);
    m_ParticleAirFriction = a_Reader.Float(section, "ParticleAirFriction", 1.0f, 0, 1);
}

void CZephActorSettings::ReadParticleTypes(CReader& a_Reader)
{
    // Sections count from 1 and the vector from 0: [ParticleType1] is what GetParticleType(0)
    // returns. The order of the sections is kept.
    for (int i = 1; i <= m_ActorNrParticleTypes; ++i)
    {
        const std::string section = WexFormat("ParticleType%d", i);
        // Points into the section string, which lives until the end of this pass.
        const char* name = section.c_str();
        const std::string actorDefName = ActorFileOf(a_Reader.Text(name, "ActorDefName", "particle.act"));
        // Each count is limited on its own, to 256 at most; the two are not compared with each
        // other.
        const int minNr = a_Reader.Count(name, "MinNr", 5, MODULE_MaxParticlesPerType);
        const int maxNr = a_Reader.Count(name, "MaxNr", 10, MODULE_MaxParticlesPerType);
        const float minVelocity = a_Reader.Float(name, "MinVelocity", 120.0f, 0, 1000);
        const float maxVelocity = a_Reader.Float(name, "MaxVelocity", 150.0f, 0, 1000);
        m_ParticleTypes.push_back(
            std::make_unique<CZephActorContents>(actorDefName, minNr, maxNr, minVelocity, maxVelocity));
    }
}

CZephActorContents& CZephActorSettings::GetParticleType(int a_Index) const
{
    // The index counts from 0 and the caller must keep it below GetParticleTypeCount. The
    // reference stays valid as long as these settings live, since they own the contents.
    WEXASSERT(a_Index>=0 && a_Index<GetParticleTypeCount());
    return *m_ParticleTypes[static_cast<size_t>(a_Index)];
}

void CZephActorSettings::UpdateLightAnimation(int a_Now, int a_Elapsed)
{
    // When disabled, the override colour keeps the values read from the file.
    if (!m_AnimateColorEnabled)
        return;
    // Created at the first update, so settings that are never animated do without one. If none
    // results, the next call tries again.
    if (!m_ColourInterpolator)
        m_ColourInterpolator =
            ZephCreateInterpolator(ZEPH_INTERPOLATOR_LINEAR, m_AnimateColorString, m_AnimateColorTimeSeconds);
    // Actors of one name share these settings and may each call this in the same frame. Only the
    // first call with a given a_Now counts: three calls with 20 ms elapsed move the animation by
    // 20 ms, not 60.
    if (!m_ColourInterpolator || a_Now == m_LastAnimationTime)
        return;
    m_LastAnimationTime = a_Now;
    // Red, green and blue travel as X, Y and Z of the vectors, the start colour before the end
    // colour.
    const kyRGBA colour = m_ColourInterpolator->Interpolate(
        a_Elapsed, kyVec3d{m_AnimateColorStartRed, m_AnimateColorStartGreen, m_AnimateColorStartBlue},
        kyVec3d{m_AnimateColorEndRed, m_AnimateColorEndGreen, m_AnimateColorEndBlue});
    // Changes the values in memory only; the INI file keeps the colour that was read.
    m_ActorLightingOverrideAmbientRed = colour.R;
    m_ActorLightingOverrideAmbientGreen = colour.G;
    m_ActorLightingOverrideAmbientBlue = colour.B;
}

const CZephSoundFileName& CZephActorSettings::GetExplodeParticleFallSound() const
{
    // Callers must test the type for 0 first: here 0 does not mean silence but runs into the
    // assertion.
    return FallingStuffSound(m_ExplodeParticleFallSoundType);
}

const CZephSoundFileName& CZephActorSettings::GetExplodeExtraSound() const
{
    // The same rule as for the falling sound. Both draw on the same array, so equal types give the
    // same file.
    return FallingStuffSound(m_ExplodeExtraSoundType);
}
