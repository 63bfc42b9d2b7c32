#pragma once
// A reference to an application object class: its name, the class it derives from and,
// for classes that can be instantiated, their virtual constructor. The root class of
// application objects has no parent.

#include <memory>
#include <string>

class TAppObj;

class TAppObjClass
{
public:
    // Makes a new object of the class with its property objects.
    using TCreateFunction = std::unique_ptr<TAppObj> (*)();

    constexpr TAppObjClass(const char* a_Name, const TAppObjClass* a_Parent,
                           TCreateFunction a_Create = nullptr)
        : m_Name(a_Name), m_Parent(a_Parent), m_Create(a_Create)
    {
    }
    TAppObjClass(const TAppObjClass&) = delete;
    TAppObjClass& operator=(const TAppObjClass&) = delete;

    std::string ClassName() const { return m_Name; }
    const TAppObjClass* ClassParent() const { return m_Parent; }
    // The class itself or one of its ancestors is a_Class.
    bool InheritsFrom(const TAppObjClass* a_Class) const;
    // A new object; an abstract class fails an assertion.
    std::unique_ptr<TAppObj> Create() const;

private:
    const char* m_Name;
    const TAppObjClass* m_Parent;
    TCreateFunction m_Create;
};

// The ancestor of a_Class directly below the root class (a_Class itself when it lies
// there, or when it is the root).
const TAppObjClass* GetBaseAppObjClass(const TAppObjClass* a_Class);
