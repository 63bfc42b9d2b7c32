#pragma once
// A reference to an application object class: its name and the class it derives from.
// The root class of application objects has no parent.

#include <string>

class TAppObjClass
{
public:
    constexpr TAppObjClass(const char* a_Name, const TAppObjClass* a_Parent)
        : m_Name(a_Name), m_Parent(a_Parent)
    {
    }
    TAppObjClass(const TAppObjClass&) = delete;
    TAppObjClass& operator=(const TAppObjClass&) = delete;

    std::string ClassName() const { return m_Name; }
    const TAppObjClass* ClassParent() const { return m_Parent; }
    // The class itself or one of its ancestors is a_Class.
    bool InheritsFrom(const TAppObjClass* a_Class) const;

private:
    const char* m_Name;
    const TAppObjClass* m_Parent;
};

// The ancestor of a_Class directly below the root class (a_Class itself when it lies
// there, or when it is the root).
const TAppObjClass* GetBaseAppObjClass(const TAppObjClass* a_Class);
