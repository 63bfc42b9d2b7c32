#pragma once
// The root class of the library, its exception class and the method-context
// convention: guarded methods append "<Class.Method detail>" to the message of any
// exception that passes through them and raise the same exception again.

#include "vcl/SysUtils.h"

#include <cstdint>
#include <string>
#include <string_view>

class TWexObject : public vcl::TObject
{
protected:
    // Runs a destructor body under the guard of the method "Destroy": an exception
    // raised while the object is torn down carries "<Class.Destroy>".
    template <class Body> void GuardedDestroy(Body&& a_Body) noexcept(false);
};

// The library's own failures: the message "Class.Method: technical text", and a text
// for the user kept apart from it.
class EHarlowe : public vcl::Exception
{
public:
    // a_MethodName may start with "." and end with ": "; a_ClassName is empty in a
    // plain procedure. The user text falls back to the technical text, then to the message.
    EHarlowe(std::string_view a_ClassName, std::string_view a_MethodName, std::string_view a_TechnicalMessage,
             std::string_view a_UserMessage);

    const std::string& ContextClassName() const { return m_ContextClassName; }
    const std::string& TechnicalMessage() const { return m_TechnicalMessage; }
    const std::string& MethodName() const { return m_MethodName; }
    const std::string& UserMessage() const { return m_UserMessage; }
    uint8_t FirstSetting() const { return m_FirstSetting; }
    uint8_t SecondSetting() const { return m_SecondSetting; }

protected:
    // The two settings bytes of the exception kind; descendants call their own
    // override from their constructor.
    virtual void InitDefaults();
    void SetSettings(uint8_t a_First, uint8_t a_Second);

private:
    std::string m_ContextClassName;
    std::string m_TechnicalMessage;
    std::string m_MethodName;
    std::string m_UserMessage;
    uint8_t m_FirstSetting = 0;
    uint8_t m_SecondSetting = 0;
};

// The message "Class.Method: technical text" as EHarlowe builds it.
std::string HarloweMessage(std::string_view a_ClassName, std::string_view a_MethodName,
                           std::string_view a_TechnicalMessage);

// Only while an exception is being handled: runs the installed translators and
// appends " " + context piece to the exception's message when it is a vcl::Exception.
// Always true: the caller raises the exception again.
bool AddExceptionContext(std::string_view a_ClassName, std::string_view a_MethodName,
                         std::string_view a_Detail);

// The context piece: "<Class.Method detail>", or "<Method detail>" without a class.
std::string ExceptionContextPiece(std::string_view a_ClassName, std::string_view a_MethodName,
                                  std::string_view a_Detail);

// Runs a_Body; any exception that leaves it gets the context piece and goes on.
template <class Body>
decltype(auto) GuardMethod(std::string_view a_ClassName, std::string_view a_MethodName,
                           std::string_view a_Detail, Body&& a_Body)
{
    try
    {
        return a_Body();
    }
    catch (...)
    {
        AddExceptionContext(a_ClassName, a_MethodName, a_Detail);
        throw;
    }
}

template <class Body> void TWexObject::GuardedDestroy(Body&& a_Body) noexcept(false)
{
    GuardMethod(ClassName(), "Destroy", "", a_Body);
}
