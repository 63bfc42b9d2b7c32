#pragma once
// One line in the engine error log for a refusal of the actor modules, with the caller's
// line.

#include "Engine/kyErrorLog.h"

// Engine source paths of the modules, as the log shows them.
inline constexpr const char* KY_SOURCE_TKARRAY = "Actor\\tkarray";
inline constexpr const char* KY_SOURCE_VKFRAME = "Actor\\vkframe";
inline constexpr const char* KY_SOURCE_QKFRAME = "Actor\\QKFrame";
inline constexpr const char* KY_SOURCE_TKEVENTS = "Actor\\tkevents";
inline constexpr const char* KY_SOURCE_STRBLOCK = "Actor\\strblock";
inline constexpr const char* KY_SOURCE_PATH = "Actor\\path";
inline constexpr const char* KY_SOURCE_MOTION = "Actor\\motion";
inline constexpr const char* KY_SOURCE_XFARRAY = "Actor\\XFArray";
inline constexpr const char* KY_SOURCE_POSE = "Actor\\pose";
inline constexpr const char* KY_SOURCE_BODY = "Actor\\body";
inline constexpr const char* KY_SOURCE_BODYINST = "Actor\\bodyinst";

#define KY_ACTOR_ERROR(a_Source, a_Text) kyErrorLog_AddRefusal(a_Source, __LINE__, a_Text)
