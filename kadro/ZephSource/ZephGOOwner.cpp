/*
 * Links or unlinks a game object's own nodes in the owner's active and removal lists; both setters
 * share one helper, which adds at the head.
 */
#include "ZephGOOwner.h"

namespace
{
void MODULE_SetLinked(CZephGOList& a_List, CZephGONode* a_Node, bool a_Add)
{
    if (a_Add)
        a_List.AddHead(a_Node);
    else
        a_List.Remove(a_Node);
}
} // namespace

void CZephGOOwner::SetGameObjectActive(CZephGONode* a_Node, bool a_Add)
{
    MODULE_SetLinked(m_ActiveGameObjects, a_Node, a_Add);
}

void CZephGOOwner::SetGameObjectToRemove(CZephGONode* a_Node, bool a_Add)
{
    MODULE_SetLinked(m_GameObjectsToRemove, a_Node, a_Add);
}
