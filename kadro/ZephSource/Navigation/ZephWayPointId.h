#pragma once
// CZephWayPointId: a way point's index in its system's list, or -1 for none. A default
// id is invalid.

constexpr int INVALID_WAYPOINT_ID = -1;

class CZephWayPointId
{
public:
    CZephWayPointId() = default;
    explicit CZephWayPointId(int a_Id) : m_Id(a_Id) {}

    bool IsValid() const { return m_Id != INVALID_WAYPOINT_ID; }
    void SetInvalid() { m_Id = INVALID_WAYPOINT_ID; }
    int GetInt() const { return m_Id; }

    bool operator==(const CZephWayPointId&) const = default;

private:
    int m_Id = INVALID_WAYPOINT_ID;
};
