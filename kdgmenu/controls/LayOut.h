#pragma once
// Control layouts: which data-aware control edits a property, by the property's exact
// class, and how a new control of that kind is prepared. One default layout serves
// every object class that has no layout of its own; the registry of per-class
// layouts answers the lookup. Both live for the program run and are freed through
// the finalization list.

#include "AppObj.h"
#include "UList.h"
#include "WexObj.h"

#include "vcl/WinControl.h"

#include <string>

// A data-aware control class: its name and its constructor.
class TAWControlClass
{
public:
    using TCreateFunction = vcl::TWinControl* (*)(vcl::TComponent* a_Owner);

    TAWControlClass(std::string a_Name, TCreateFunction a_Create)
        : m_Name(std::move(a_Name)), m_Create(a_Create)
    {
    }
    TAWControlClass(const TAWControlClass&) = delete;
    TAWControlClass& operator=(const TAWControlClass&) = delete;

    const std::string& ClassName() const { return m_Name; }
    // A new control of the class owned by a_Owner.
    vcl::TWinControl* Create(vcl::TComponent* a_Owner) const { return m_Create(a_Owner); }

private:
    std::string m_Name;
    TCreateFunction m_Create;
};

// The class reference of control class C.
template <class C> const TAWControlClass& AWControlClassOf()
{
    static const TAWControlClass controlClass(vcl::ClassNameOf(typeid(C)),
                                              [](vcl::TComponent* a_Owner) -> vcl::TWinControl*
                                              { return new C(a_Owner); });
    return controlClass;
}

// A property class (by its class name) and the control class that edits it.
class TAppPropAWCMapping : public TWexObject
{
public:
    TAppPropAWCMapping(std::string a_PropClass, const TAWControlClass* a_ControlClass)
        : m_PropClass(std::move(a_PropClass)), m_ControlClass(a_ControlClass)
    {
    }
    const std::string& PropClass() const { return m_PropClass; }
    const TAWControlClass* ControlClass() const { return m_ControlClass; }

private:
    std::string m_PropClass;
    const TAWControlClass* m_ControlClass;
};

class TAppAWCLayOut : public TWexObject
{
public:
    // Appends a mapping of property class P (or of the named class); the first mapping
    // of a class wins.
    template <class P> void AddMapping(const TAWControlClass& a_ControlClass)
    {
        AddMapping(vcl::ClassNameOf(typeid(P)), a_ControlClass);
    }
    void AddMapping(const std::string& a_PropClass, const TAWControlClass& a_ControlClass);
    int MappingCount() const { return m_Mappings.GetCount(); }

    // The control class mapped to a_Prop's exact class; null when none. No property:
    // " Parameter cannot be nil".
    virtual const TAWControlClass* GetControlClass(const TAppProp* a_Prop) const;
    // The same for the property class that a_PropDesc creates.
    virtual const TAWControlClass* GetControlClassForDesc(const TAppPropDesc& a_PropDesc) const;
    // Names a new control "<control class>_<object caption>_<property name>_<stamp>"
    // as identifiers (the change stamp makes it unique) and empties its text.
    virtual void InitControl(const TAppProp& a_Prop, vcl::TWinControl& a_Control);
    // An in-place editor was hidden; nothing here.
    virtual void HideControl(const TAppProp&, vcl::TWinControl&) {}
    // An in-place editor was bound to its property; nothing here.
    virtual void ConnectControl(const TAppProp&, vcl::TWinControl&) {}

private:
    const TAWControlClass* FindControlClass(const std::string& a_PropClass) const;

    TObjectList m_Mappings{TOwnership::Owned};
};

// The layouts registered per application-object class.
class TAppLayOut : public TWexObject
{
public:
    // The layout registered for a_AppObj's exact class, else the default layout.
    TAppAWCLayOut& GetLayOut(const TAppObj& a_AppObj) const;

private:
    struct TEntry : public TWexObject
    {
        const TAppObjClass* ObjClass = nullptr;
        std::unique_ptr<TAppAWCLayOut> LayOut;
    };
    TObjectList m_LayOuts{TOwnership::Owned};
};

// The default layout, made on first use with the library's mappings.
TAppAWCLayOut& GetDefaultAWCLayOut();
// The one registry, made on first use.
TAppLayOut& GetAppLayOutRegistry();
