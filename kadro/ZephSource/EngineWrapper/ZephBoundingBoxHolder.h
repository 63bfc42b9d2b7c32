#pragma once
// CZephBoundingBoxHolder: what a game object offers when the collision queries sweep
// against its box (the sub level's player); the holder owns the box.

class CZephBoundingBox;

class CZephBoundingBoxHolder
{
public:
    virtual ~CZephBoundingBoxHolder() = default;

    virtual const CZephBoundingBox& GetBoundingBox() const = 0;
};
