#pragma once
// CZephDamageFilter: decides which game objects a damage cell may hurt. Whoever holds one
// owns it; explosions hand each of their damage cells a clone.

class CZephGO;

class CZephDamageFilter
{
public:
    virtual ~CZephDamageFilter() = default;
    // Whether the object may be damaged.
    virtual bool CanDamage(CZephGO* a_GameObject) = 0;
    // A new filter of the same kind and settings, owned by the caller.
    virtual CZephDamageFilter* Clone() const = 0;
};
