#pragma once
// CZephGOOwner: what game objects belong to: the counted keeper of the lists through
// which it reaches them and of the secrets they count. The object itself carries the
// list nodes; it links its active and removal nodes through the owner as its flags
// change, and the owner links the all-objects node when it takes the object in. Every
// list takes new nodes at its head, so walks meet the newest object first, and a node
// keeps its own links when it is unlinked, so that a walk can go on from it.

#include "WexLinkedList.h"
#include "WexRC.h"

class CZephGO;

using CZephGONode = CWexLinkedListNode<CZephGO>;
using CZephGOList = CWexLinkedList<CZephGO>;

class CZephGOOwner : public CWexRC
{
public:
    // Both link the node at the head of their list, or unlink it, in constant time.
    void SetGameObjectActive(CZephGONode* a_Node, bool a_Add);
    void SetGameObjectToRemove(CZephGONode* a_Node, bool a_Add);

    void AddSecret() { ++m_NrSecrets; }
    void AddSecretFound() { ++m_NrSecretsFound; }
    int GetNrSecrets() const { return m_NrSecrets; }
    int GetNrSecretsFound() const { return m_NrSecretsFound; }

    const CZephGOList& GetGameObjects() const { return m_GameObjects; }
    const CZephGOList& GetActiveGameObjects() const { return m_ActiveGameObjects; }
    const CZephGOList& GetGameObjectsToRemove() const { return m_GameObjectsToRemove; }

protected:
    CZephGOList m_GameObjects;
    CZephGOList m_ActiveGameObjects;
    CZephGOList m_GameObjectsToRemove;
    int m_NrSecrets = 0;
    int m_NrSecretsFound = 0;
};
