#pragma once
// The exceptions of the storage layer: violated keys and references of one object,
// and connections that cannot be opened; and the text a user sees for any exception.

#include "WexObj.h"

#include <exception>
#include <string>
#include <string_view>

class TAppObj;
class TAppProp;

// A database failure about one object and, when given, one of its properties.
class EWexDbException : public EHarlowe
{
public:
    // The technical text is the user text + " (" + object class [+ "." + property] + ")".
    EWexDbException(std::string_view a_ClassName, TAppProp* a_AppProp, TAppObj* a_AppObj,
                    const std::string& a_UserText, std::string_view a_Method);

    TAppObj* GetAppObj() const { return m_AppObj; }
    TAppProp* GetAppProp() const { return m_AppProp; }

protected:
    void InitDefaults() override;

private:
    TAppObj* m_AppObj;
    TAppProp* m_AppProp;
};

// A unique value or combination exists already.
class EWexDbNotUnique : public EWexDbException
{
public:
    using EWexDbException::EWexDbException;
};

// A foreign key points to a row that does not exist.
class EWexDbNoForeign : public EWexDbException
{
public:
    using EWexDbException::EWexDbException;
};

// Rows of another class still refer to the object.
class EWexDbIsForeign : public EWexDbException
{
public:
    using EWexDbException::EWexDbException;
};

// A connection that cannot be opened.
class EDBConnection : public EHarlowe
{
public:
    using EHarlowe::EHarlowe;
};

class EDBDatabaseNotExists : public EDBConnection
{
public:
    using EDBConnection::EDBConnection;
};

class EDBInvalidLogin : public EDBConnection
{
public:
    using EDBConnection::EDBConnection;
};

// The user text of EHarlowe, the message of another library exception, "Onherkenbare
// exceptie" for none and "TranslateWexException: Onherkenbare exceptie" for anything else.
void TranslateWexException(const std::exception* a_Exception, std::string& a_Text);
