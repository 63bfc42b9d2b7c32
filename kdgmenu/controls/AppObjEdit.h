#pragma once
// TAppObjEdit: an edit that shows the text of one property of an application object,
// addressed by a PropRef relative to the object's class. It does not own the object.
// Callers set the PropRef before the object.

#include "AppObj.h"
#include "PropRef.h"

#include "vcl/CustomEdit.h"

class TAppObjEdit : public vcl::TCustomEdit
{
public:
    explicit TAppObjEdit(vcl::TComponent* a_Owner);
    ~TAppObjEdit() noexcept(false) override;

    TAppObj* AppObj() const { return m_AppObj; }
    // Stores, then the length, the text, and everything selected.
    void SetAppObj(TAppObj* a_AppObj);
    const TPropRef& PropRef() const { return m_PropRef; }
    // Nothing when equal; else as SetAppObj.
    void SetPropRef(const TPropRef& a_PropRef);

    // Without an object nothing; else the text or lookup property's maximum length, or
    // the description's general length for other types.
    void UpdateMaxLength();
    // The property's text (empty for an unassigned or NULL property or without an
    // object), everything selected.
    virtual void UpdateText();

private:
    void Refresh();

    TPropRef m_PropRef;
    TAppObj* m_AppObj = nullptr;
};
