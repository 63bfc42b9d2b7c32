#pragma once
// CZephWSGroupObject: the script object of one named group of game objects. Members
// are not stored: each call finds them among the sub level's objects, newest first,
// by their group name made a WexName, without regard to case.

#include "ZephWSObject.h"

#include <vector>

class CZephGO;

class CZephWSGroupObject : public CZephWSObject
{
public:
    // The name must not be empty.
    static CZephWSGroupObject* Create(CZephSubLevel* a_SubLevel, const std::string& a_GroupName);

    // Every member gets the method name as a command, without sender; "GetOne" instead
    // gives the script object of one member, taken at random.
    CWSVnt DoCall(const CWSArgs& a_Arguments, const std::string& a_ClassName,
                  const std::string& a_MethodName) override;
    std::string GetDescription() const override;

    const std::string& GetGroupName() const { return m_GroupName; }
    // Whether the object's group name, made a WexName, is this group's name: without
    // regard to case, or with it.
    bool IsMember(const CZephGO& a_GO, bool a_ExactCase = false) const;

private:
    CZephWSGroupObject(CZephSubLevel* a_SubLevel, const std::string& a_GroupName);

    CWSVnt PickOne(const std::vector<CZephGO*>& a_Members) const;

    std::string m_GroupName;
};
