// The named commands of the actor: shadow, motion speed and rotations. Names compare
// without regard to case; what the actor does not know goes on to the game object.

#include "ZephActor.h"

#include "WexCompare.h"
#include "WexFormat.h"

namespace
{
// Pi divided by 180: script angles are in degrees and Rotate gets radians, so 90 degrees becomes
// about 1.5708.
constexpr float MODULE_DegreesToRadians = 0.017453292f;
// Two full turns either way; the bounds themselves are still accepted.
constexpr double MODULE_MaxRotateDegrees = 720.0;

bool MODULE_Is(const std::string& a_Command, const char* a_Name)
{
    return WexCompareNoCase(a_Command, a_Name) == CR_EQUAL;
}

// Exactly one argument, and that a script number.
bool MODULE_GetNumber(const CWSArgs& a_Arguments, double& a_Number)
{
    // The count is tested first, so that an empty argument list is never indexed. On failure
    // a_Number keeps the caller's value.
    if (a_Arguments.size() != 1 || !a_Arguments[0].IsDbl())
        return false;
    a_Number = a_Arguments[0].GetDbl();
    return true;
}

constexpr const char* MODULE_RotateCommands[3] = {"RotateX", "RotateY", "RotateZ"};
} // namespace

// A known command returns its handler's result directly, so bad arguments give false and do not go
// on to CZephGO. Only a name that matches nothing here reaches the base class.
bool CZephActor::DoOnCommand(const std::string& a_Command, CZephGO* a_Sender, const CWSArgs& a_Arguments)
{
    if (MODULE_Is(a_Command, "EnableShadow"))
    {
        SetShadowEnabled(true);
        return true;
    }
    if (MODULE_Is(a_Command, "DisableShadow"))
    {
        SetShadowEnabled(false);
        return true;
    }
    if (MODULE_Is(a_Command, "SetMotionSpeed"))
        return HandleMotionSpeedCommand("SetMotionSpeed", "motionspeed", a_Arguments, false);
    if (MODULE_Is(a_Command, "MultiplyMotionSpeed"))
        return HandleMotionSpeedCommand("MultiplyMotionSpeed", "multiply", a_Arguments, true);
    for (int axis = 0; axis < 3; ++axis)
        if (MODULE_Is(a_Command, MODULE_RotateCommands[axis]))
            return HandleRotateCommand(axis, a_Command, a_Arguments);
    return CZephGO::DoOnCommand(a_Command, a_Sender, a_Arguments);
}

void CZephActor::SetShadowEnabled(bool a_Enabled)
{
    // Repeating the current state ends here, so the lighting options are not rebuilt for nothing.
    if (m_ShadowEnabled == a_Enabled)
        return;
    m_ShadowEnabled = a_Enabled;
    if (TestSubLevel())
        UpdateLightingOptions();
}

bool CZephActor::HandleMotionSpeedCommand(const char* a_Command, const char* a_Value,
                                          const CWSArgs& a_Arguments, bool a_Multiply)
{
    double value = 0.0;
    // The comparison is negated so that NaN, which fails every comparison, is refused along with
    // negative numbers. Zero passes.
    if (!MODULE_GetNumber(a_Arguments, value) || !(value >= 0.0))
    {
        ReportError(WexFormat("%s( %s ): invalid value for '%s'", a_Command,
                              ZephWSArgumentsToString(a_Arguments).c_str(), a_Value));
        return false;
    }
    const float factor = static_cast<float>(value);
    // Multiplying works on the factor in force, so it adds up over calls: from 1.0, two calls with
    // 0.5 leave 0.25. Once the factor is 0, multiplying keeps it there and only SetMotionSpeed
    // brings the motion back.
    m_Motion.SetTimeFactor(a_Multiply ? m_Motion.GetTimeFactor() * factor : factor);
    return true;
}

// The boxes follow the turned pose; the engine's boxes stay as they are.
bool CZephActor::HandleRotateCommand(int a_Axis, const std::string& a_Command, const CWSArgs& a_Arguments)
{
    double degrees = 0.0;
    // Negated for the same reason as the speed check: NaN fails both bounds and is reported
    // instead of reaching the pose.
    if (!MODULE_GetNumber(a_Arguments, degrees) || !(degrees >= -MODULE_MaxRotateDegrees) ||
        !(degrees <= MODULE_MaxRotateDegrees))
    {
        ReportError(WexFormat("%s( '%s' ): invalid, missing or multiple angle-value", a_Command.c_str(),
                              ZephWSArgumentsToString(a_Arguments).c_str()));
        return false;
    }
    Rotate(a_Axis, static_cast<float>(degrees) * MODULE_DegreesToRadians);
    // Must come after Rotate, or both boxes would still enclose the old pose. FindVisibleSun takes
    // its test height from the render box, so that follows as well.
    m_CollisionBox = GetWorldBox();
    m_RenderBox = m_CollisionBox;
    return true;
}
