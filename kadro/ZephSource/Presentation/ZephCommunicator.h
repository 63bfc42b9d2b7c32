#pragma once
// CZephCommunicator: the player's channel for the messages that game objects send it
// to show. The player owns one and gives it a frame call; it holds no messages yet.

#include "WexObject.h"

class CZephCommunicator : public CWexObject
{
public:
    CZephCommunicator() = default;
    CZephCommunicator(const CZephCommunicator&) = delete;
    CZephCommunicator& operator=(const CZephCommunicator&) = delete;

    void DoOnFrameCall(int /*a_Now*/, int /*a_Elapsed*/) {}
};
