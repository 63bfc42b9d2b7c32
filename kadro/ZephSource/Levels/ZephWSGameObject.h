#pragma once
// CZephWSGameObject: the script object of one game object that has a WexName. The game
// object holds it counted and the sub level lists it; it keeps the WexName, so that a
// call after the sub level removed its game object is still traced by name and reaches
// nothing.

#include "ZephWSObject.h"

class CZephGO;

class CZephWSGameObject : public CZephWSObject
{
public:
    // Attaches itself to the game object, which must have a WexName.
    static CZephWSGameObject* Create(CZephSubLevel* a_SubLevel, CZephGO* a_GO);

    // The method name becomes a command to the game object, without sender; the value
    // is always empty.
    CWSVnt DoCall(const CWSArgs& a_Arguments, const std::string& a_ClassName,
                  const std::string& a_MethodName) override;
    std::string GetDescription() const override;

    const std::string& GetWexName() const { return m_WexName; }
    // Null once the sub level has removed the game object.
    CZephGO* GetGameObject() const { return m_GameObject; }
    // Only the sub level clears it, when it takes the game object out.
    void ClearGameObject() { m_GameObject = nullptr; }

private:
    CZephWSGameObject(CZephSubLevel* a_SubLevel, CZephGO* a_GO);

    std::string m_WexName;
    CZephGO* m_GameObject;
};
