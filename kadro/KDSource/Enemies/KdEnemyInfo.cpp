/*
 * Reads an enemy kind's tuning values from its ini file, in the section chosen by the game's
 * difficulty. The record constructors pull their keys through ReadFloat, ReadInt and ReadMs, which
 * work out the file and section again on each call. The application and its game must therefore
 * exist before a record is built, and a later change of difficulty does not reach a record that
 * already exists. The shooting record also draws its salvo length at random and brings bad wait
 * times and draw parts into range.
 */
#include "KdEnemyInfo.h"
#include "KdShowTime.h"

#include "WexAssert.h"
#include "WexSetting.h"
#include "ZephApplication.h"
#include "ZephGame.h"

#include "crt/Rand.h"

#include <array>
#include <numbers>

namespace
{
constexpr float PI = std::numbers::pi_v<float>;
} // namespace

std::string CKdInfo::GetFileName() const
{
    return ".\\Settings\\" + m_SettingsName + ".ini";
}

std::string CKdInfo::GetSectionName()
{
    static constexpr std::array<const char*, 3> SECTIONS = {"Easy", "Normal", "Hard"};
    WEXASSERT_MSG(CZephApplication::FindInstance() != nullptr, "CZephApplication::InstanceExists()");
    CZephGame* game = CZephApplication::Instance()->GetGame();
    WEXASSERT_MSG(game != nullptr, "m_Game");
    const int difficulty = game->GetDifficultyLevel();
    // Tested while still signed: -1 cast to size_t would become a huge index. Both -1 and 3 end
    // here.
    if (difficulty < 0 || difficulty >= static_cast<int>(SECTIONS.size()))
    {
        WEXASSERT_MSG(false, "unknown difficulty level");
        return "";
    }
    return SECTIONS[static_cast<size_t>(difficulty)];
}

float CKdInfo::ReadFloat(const char* a_Key, float a_Default) const
{
    return CWexSetting(a_Key, GetSectionName(), a_Default, GetFileName()).GetFloat();
}

int CKdInfo::ReadInt(const char* a_Key, int a_Default) const
{
    return CWexSetting(a_Key, GetSectionName(), a_Default, GetFileName()).GetInt();
}

int CKdInfo::ReadMs(const char* a_Key, float a_DefaultSeconds) const
{
    return KdShowMs(ReadFloat(a_Key, a_DefaultSeconds));
}

CKdEnemyInfo::CKdEnemyInfo(const std::string& a_SettingsName) : CKdInfo(a_SettingsName)
{
    // The base constructor has stored the settings name by now; the reads need it to build the
    // file name.
    m_AttackRange = ReadFloat("AttackRange", 100.0f);
    m_Health = ReadInt("Health", 5);
    m_HitMotionFactor = ReadFloat("HitMotionFactor", 1.0f);
    m_PlayerScore = ReadInt("PlayerScore", 0);
    // The default of 3 PI radians is one and a half full turns a second.
    m_RotationPerSec = ReadFloat("RotationPerSec", 3.0f * PI);
    m_TimeToRememberVisual = ReadMs("TimeToRememberVisual", 2.0f);
}

CKdStandInfo::CKdStandInfo(const std::string& a_SettingsName) : CKdInfo(a_SettingsName)
{
    m_SenseRange = ReadFloat("SenseRange", 50.0f);
    m_VisualRange = ReadFloat("VisualRange", 250.0f);
    // As a full angle, the default of PI covers a quarter turn to either side.
    m_ViewAngle = ReadFloat("ViewAngle", PI);
}

CKdMoveInfo::CKdMoveInfo(const std::string& a_SettingsName) : CKdInfo(a_SettingsName)
{
    m_Speed = ReadFloat("Speed", 50.0f);
    m_WalkMotionFactor = ReadFloat("WalkMotionFactor", 1.0f);
}

CKdShootInfo::CKdShootInfo(const std::string& a_SettingsName) : CKdInfo(a_SettingsName)
{
    const int average = ReadInt("AverageShotsPerSalvo", 3);
    m_BulletDeviation = ReadFloat("BulletDeviation", 0.05f);
    m_ChanceToMove = ReadFloat("ChanceToMoveAfterSalvo", 0.5f);
    m_DrawPart = ReadFloat("DrawMotionPart", 0.5f);
    m_WaitAfterSalvo = ReadMs("WaitTimeAfterSalvo", 2.0f);
    m_WaitBetweenShots = ReadMs("WaitTimeBetweenShots", 2.0f);
    // With an average setting of 3, a draw of 2500 gives 1.5, cut to 1 shot, and a draw of 7500
    // gives 2.5, cut to 2. A setting of 1 gives 1 shot whatever is drawn.
    m_ShotsPerSalvo = static_cast<int>(1.0f + static_cast<float>(crt::rand() % 10000) *
                                                  (static_cast<float>(average) - 1.0f) * 0.0001f);
    // Goes through pointers so that the fields themselves are corrected: -0.5 seconds in the file
    // arrives as -500 ms and becomes 0.
    for (int* wait : {&m_WaitAfterSalvo, &m_WaitBetweenShots})
        if (*wait < 0)
        {
            CZephApplication::ReportError(GetSettingsName() + ": a negative wait time is taken as 0");
            *wait = 0;
        }
    // Stated as what is valid and then negated, so that a NaN fails too. The clamp turns 1.5 into
    // 1, and -0.2 or a NaN into 0.
    const bool valid = 0.0f <= m_DrawPart && m_DrawPart <= 1.0f;
    if (!valid)
    {
        CZephApplication::ReportError(GetSettingsName() + ": ShootInfo contains invalid draw motion part");
        m_DrawPart = m_DrawPart > 1.0f ? 1.0f : 0.0f;
    }
}

CKdTouchInfo::CKdTouchInfo(const std::string& a_SettingsName) : CKdInfo(a_SettingsName)
{
    m_Damage = ReadFloat("Damage", 1.0f);
}
