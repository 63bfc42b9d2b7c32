// Parent and child links between game objects: a record of who belongs to whom. The
// parent's own pointer to a child (its member) never outlives the link.

#include "ZephGO.h"

#include "WexTrace.h"
#include "ZephDebugSwitches.h"

#include <algorithm>

namespace
{
bool MODULE_IsTraced()
{
    return GET_GLOBAL_SETTING_DebugParentChild().GetInt() != 0;
}

// Holds the children's lock while it lives, so that the hooks cannot change them.
class CZephChildrenLock
{
public:
    explicit CZephChildrenLock(bool& a_Locked) : m_Locked(a_Locked) { m_Locked = true; }
    ~CZephChildrenLock() { m_Locked = false; }
    CZephChildrenLock(const CZephChildrenLock&) = delete;
    CZephChildrenLock& operator=(const CZephChildrenLock&) = delete;

private:
    bool& m_Locked;
};
} // namespace

void CZephGO::AddChild(CZephGO* a_Child, CZephGO** a_ParentMember)
{
    WEXASSERT(a_Child != 0);
    WEXASSERT(a_Child->m_Parent == 0);
    WEXASSERT(a_Child->m_ParentMemberToChild == 0);
    if (MODULE_IsTraced())
        WexTrace("CZephGO::AddChild(): parent %s adds child %s", m_Name.c_str(), a_Child->GetName().c_str());
    WEXASSERT(! m_ChildrenLocked);
    // Every check comes before the first change, so that a failed one leaves no half link.
    if (a_ParentMember)
        WEXASSERT(((*a_ParentMember)==0) || ((*a_ParentMember)==a_Child));
    CZephChildrenLock lock(m_ChildrenLocked);
    m_Children.push_back(a_Child);
    a_Child->m_Parent = this;
    a_Child->m_ParentMemberToChild = a_ParentMember;
    if (a_ParentMember)
        *a_ParentMember = a_Child;
    DoOnAddChild(a_Child);
}

void CZephGO::RemoveChild(CZephGO* a_Child)
{
    WEXASSERT(a_Child != 0);
    WEXASSERT(a_Child->m_Parent == this);
    if (MODULE_IsTraced())
        WexTrace("CZephGO::RemoveChild(): parent %s removes child %s", m_Name.c_str(),
                 a_Child->GetName().c_str());
    WEXASSERT(! m_ChildrenLocked);
    const int index = GetChildIndex(a_Child);
    WEXASSERT(index>=0 && index<GetChildCount());
    if (a_Child->m_ParentMemberToChild)
        WEXASSERT((*(a_Child->m_ParentMemberToChild)==0) || (*(a_Child->m_ParentMemberToChild)==a_Child));
    CZephChildrenLock lock(m_ChildrenLocked);
    // The hook sees the child still linked.
    DoOnRemoveChild(a_Child);
    m_Children.erase(m_Children.begin() + index);
    if (a_Child->m_ParentMemberToChild)
        *a_Child->m_ParentMemberToChild = nullptr;
    a_Child->m_Parent = nullptr;
    a_Child->m_ParentMemberToChild = nullptr;
}

int CZephGO::GetChildIndex(const CZephGO* a_Child) const
{
    WEXASSERT(a_Child!=0);
    WEXASSERT(a_Child->m_Parent==this);
    const auto found = std::find(m_Children.begin(), m_Children.end(), a_Child);
    return found == m_Children.end() ? -1 : static_cast<int>(found - m_Children.begin());
}

CZephGO* CZephGO::GetChild(int a_Index) const
{
    WEXASSERT(a_Index>=0 && a_Index<GetChildCount());
    CZephGO* result = m_Children[static_cast<size_t>(a_Index)];
    WEXASSERT(result->m_Parent==this);
    return result;
}

CZephGO* CZephGO::GetParent() const
{
    WEXASSERT(m_Parent!=0);
    return m_Parent;
}
