#pragma once
// One motion of an actor file played on an actor's engine actor. The motion is chosen
// by name; its time runs in whole milliseconds, forward or backward at a non-negative
// speed, wraps at the ends while looping and stops at its end otherwise. A change of
// motion fades the previous one out over a quarter of a second. Errors are reported on
// the owner and leave the actor in its last pose. The owner actor owns the motion and
// holds the definition whose motions it plays.

#include "WexObject.h"

#include <string>

class CZephActor;
struct kyMotion;

class CZephActorMotion : public CWexObject
{
public:
    explicit CZephActorMotion(CZephActor* a_Owner);
    CZephActorMotion(const CZephActorMotion&) = delete;
    CZephActorMotion& operator=(const CZephActorMotion&) = delete;

    // Loop, direction (a negative factor plays backward) and speed, then SetMotion.
    void Start(const std::string& a_Name, bool a_Loop, float a_TimeFactor);
    // Selects the motion. The motion that plays already keeps its time, unless it does
    // not loop: then it starts anew. An empty name selects none.
    void SetMotion(const std::string& a_Name);
    // Moves the time by a_Elapsed ms of the speed and poses the engine actor.
    void Advance(int a_Elapsed);
    // Poses the engine actor at the current time and fades the previous motion.
    void ApplyPose(int a_Elapsed);

    // A motion is selected and its selection did not fail.
    bool IsInitialized() const { return m_EngineMotion != nullptr && !m_Failed; }
    // A motion that does not loop has run into its end (its start when backward).
    bool IsFinished() const;
    // The part of the motion played, 0 to 1; 0 without a usable motion.
    float GetProgress() const;
    // Jumps to a part (0 to 1) of the motion; the pose follows at the next advance.
    void SetPart(float a_Part);
    // Back to the start, or to the end when backward.
    void Rewind();

    void SetTimeFactor(float a_TimeFactor);
    float GetTimeFactor() const { return m_TimeFactor; }
    void SetLoop(bool a_Loop) { m_Loop = a_Loop; }
    bool GetLoop() const { return m_Loop; }
    void SetBackward(bool a_Backward) { m_Backward = a_Backward; }
    bool GetBackward() const { return m_Backward; }
    // 1.0 sets the pose outright, any other weight blends it in (fading owners).
    void SetBlendAmount(float a_BlendAmount) { m_BlendAmount = a_BlendAmount; }
    float GetBlendAmount() const { return m_BlendAmount; }

    const std::string& GetMotionName() const { return m_MotionName; }
    int GetTime() const { return m_Time; }
    int GetMotionStart() const { return m_MotionStart; }
    int GetMotionEnd() const { return m_MotionEnd; }
    int GetLength() const { return m_Length; }
    bool GetFailed() const { return m_Failed; }
    // The weight of the motion being faded out, 0 when none is.
    float GetPreviousWeight() const { return m_PreviousWeight; }

private:
    // Looks the motion up in the owner's definition and reads its time extents.
    void SelectEngineMotion();
    void Fail(const std::string& a_Message);
    // The time moved by a_Elapsed ms of the speed in the playing direction, wrapped or
    // stopped at the ends.
    int MovedTime(int a_Elapsed);

    CZephActor* m_Owner;
    std::string m_MotionName;
    int m_Time = 0;
    int m_MotionStart = -1;
    int m_MotionEnd = -1;
    int m_Length = -1;
    kyMotion* m_EngineMotion = nullptr;
    bool m_Loop = true;
    bool m_Backward = false;
    float m_TimeFactor = 1.0f;
    bool m_Failed = false;
    float m_BlendAmount = 1.0f;
    bool m_ReachedEnd = false;
    kyMotion* m_PreviousMotion = nullptr;
    int m_PreviousTime = -1;
    float m_PreviousWeight = 0.0f;
};
