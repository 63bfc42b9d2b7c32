/*
 * Builds the texts of the library's exceptions and adds the calling method's name to exceptions on
 * their way up. EHarlowe composes its message once, at construction, and keeps the parts and the
 * user text beside it. GuardMethod calls AddExceptionContext from its handler, so nested guards
 * append their pieces from the innermost method outwards.
 */
#include "WexObj.h"

#include "ExceptionTranslators.h"

#include <exception>

namespace
{
bool IsBlankOrControl(char a_Char)
{
    // Without the cast, accented letters would be negative where char is signed and would count as
    // blanks.
    return static_cast<unsigned char>(a_Char) <= ' ';
}
} // namespace

std::string HarloweMessage(std::string_view a_ClassName, std::string_view a_MethodName,
                           std::string_view a_TechnicalMessage)
{
    std::string message(a_ClassName);
    if (!a_ClassName.empty() && !a_MethodName.starts_with('.'))
    {
        message += '.';
    }
    // Trailing blanks go first so that a colon behind them is seen. "TList", ".Add: " and "full"
    // give "TList.Add: full", the same as with "Add" for the method.
    while (!a_MethodName.empty() && IsBlankOrControl(a_MethodName.back()))
    {
        a_MethodName.remove_suffix(1);
    }
    message += a_MethodName;
    message += message.ends_with(':') ? " " : ": ";
    message += a_TechnicalMessage;
    return message;
}

EHarlowe::EHarlowe(std::string_view a_ClassName, std::string_view a_MethodName,
                   std::string_view a_TechnicalMessage, std::string_view a_UserMessage)
    : vcl::Exception(HarloweMessage(a_ClassName, a_MethodName, a_TechnicalMessage)),
      m_ContextClassName(a_ClassName), m_TechnicalMessage(a_TechnicalMessage), m_MethodName(a_MethodName)
{
    // A virtual call in a constructor does not reach a descendant's override, hence the explicit
    // class name.
    EHarlowe::InitDefaults();
    m_UserMessage = !a_UserMessage.empty()        ? std::string(a_UserMessage)
                    : !a_TechnicalMessage.empty() ? std::string(a_TechnicalMessage)
                                                  : Message();
}

void EHarlowe::InitDefaults()
{
    SetSettings(1, 4);
}

void EHarlowe::SetSettings(uint8_t a_First, uint8_t a_Second)
{
    m_FirstSetting = a_First;
    m_SecondSetting = a_Second;
}

std::string ExceptionContextPiece(std::string_view a_ClassName, std::string_view a_MethodName,
                                  std::string_view a_Detail)
{
    std::string piece = "<";
    if (!a_ClassName.empty())
    {
        piece += a_ClassName;
        // The dot needs both names, so a class alone gives "<TList>".
        if (!a_MethodName.empty() && !a_MethodName.starts_with('.'))
        {
            piece += '.';
        }
    }
    piece += a_MethodName;
    // The detail follows without a separator, so the caller supplies the space: " 12" gives
    // "<TList.Add 12>".
    piece += a_Detail;
    piece += '>';
    return piece;
}

bool AddExceptionContext(std::string_view a_ClassName, std::string_view a_MethodName,
                         std::string_view a_Detail)
{
    const std::exception_ptr current = std::current_exception();
    // std::rethrow_exception must not be given a null pointer.
    if (!current)
    {
        return true;
    }
    RunExceptionTranslators(current);
    try
    {
        // Raising it again inside this function lets the handlers sort it by type.
        std::rethrow_exception(current);
    }
    catch (vcl::Exception& exception)
    {
        exception.SetMessage(exception.Message() + " " +
                             ExceptionContextPiece(a_ClassName, a_MethodName, a_Detail));
    }
    catch (...)
    {
    }
    return true;
}
