#pragma once
// A reference to a property value class: its name and its constructor. A description
// answers the class that holds its values.

#include <memory>
#include <string>

class TAppObj;
class TAppProp;
class TAppPropDesc;

class TAppPropClass
{
public:
    using TCreateFunction = std::unique_ptr<TAppProp> (*)(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc);

    TAppPropClass(const char* a_Name, TCreateFunction a_Create) : m_Name(a_Name), m_Create(a_Create) {}
    TAppPropClass(const TAppPropClass&) = delete;
    TAppPropClass& operator=(const TAppPropClass&) = delete;

    std::string ClassName() const { return m_Name; }
    // A new property object of the class held by a_Owner and described by a_PropDesc.
    std::unique_ptr<TAppProp> Create(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc) const;

private:
    const char* m_Name;
    TCreateFunction m_Create;
};

// The constructor of value class P in the form TAppPropClass keeps.
template <class P> std::unique_ptr<TAppProp> CreatePropOf(TAppObj* a_Owner, const TAppPropDesc* a_PropDesc)
{
    return std::make_unique<P>(a_Owner, a_PropDesc);
}
