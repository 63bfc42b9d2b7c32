#pragma once
// CZephAIState: the base of a behaviour that a cursor actor can carry. The actor owns at
// most one state, gives it a frame call after its own movement and deletes it with
// itself. The first frame call initialises the state; a finished state keeps its place
// but gets no more frames of its own.

#include "WexObject.h"

#include <string>

class CZephCursorActor;

class CZephAIState : public CWexObject
{
public:
    ~CZephAIState() override = default;
    CZephAIState(const CZephAIState&) = delete;
    CZephAIState& operator=(const CZephAIState&) = delete;

    // DoInit, then marks the state initialised.
    void Init();
    // The actor's entry: initialises on the first call, then DoOnFrameCall unless finished.
    // Times in game milliseconds, elapsed first.
    void OnFrameCall(int a_Elapsed, int a_Now);
    bool GetIsInitialized() const { return m_IsInitialized; }
    bool GetIsFinished() const { return m_IsFinished; }

protected:
    // The actor is not owned; it owns the state.
    explicit CZephAIState(CZephCursorActor* a_Actor) : m_Actor(a_Actor) {}

    virtual void DoInit() = 0;
    virtual void DoOnFrameCall(int a_Elapsed, int a_Now) = 0;
    // For trace lines only.
    virtual std::string GetStateName() const = 0;

    CZephCursorActor* GetActor() const { return m_Actor; }
    void SetIsFinished(bool a_IsFinished) { m_IsFinished = a_IsFinished; }
    // A number of the concrete state's own, shown by the frame-call trace.
    void SetSubStateId(int a_SubStateId) { m_SubStateId = a_SubStateId; }

private:
    CZephCursorActor* m_Actor;
    bool m_IsInitialized = false;
    bool m_IsFinished = false;
    int m_SubStateId = 0;
};
