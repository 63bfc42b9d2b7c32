#pragma once
// The run-time library's exceptions, its assertion check and bounded formatting.

#include "vcl/Object.h"

#include <cstdint>
#include <exception>
#include <string>

namespace vcl
{
// The base of every exception the component layer and its programs raise: a message
// text that handlers may extend on the way up.
class Exception : public std::exception
{
public:
    explicit Exception(std::string a_Message) : m_Message(std::move(a_Message)) {}

    std::string ClassName() const { return ClassNameOf(typeid(*this)); }
    const std::string& Message() const { return m_Message; }
    void SetMessage(std::string a_Message) { m_Message = std::move(a_Message); }
    const char* what() const noexcept override { return m_Message.c_str(); }

private:
    std::string m_Message;
};

// A failed assertion: "<text> (<unit>, line <line>)".
class EAssertionFailed : public Exception
{
public:
    using Exception::Exception;
};

// The silent exception: it ends an operation, and handlers show no message for it.
class EAbort : public Exception
{
public:
    using Exception::Exception;
};

// A call of an operation that a class declares but does not have: "Abstract Error".
class EAbstractError : public Exception
{
public:
    using Exception::Exception;
};

// An index or content error of a list.
class EListError : public Exception
{
public:
    using Exception::Exception;
};

// An integer counter went past its largest value.
class EIntOverflow : public Exception
{
public:
    using Exception::Exception;
};

// A read or write through an invalid address.
class EAccessViolation : public Exception
{
public:
    using Exception::Exception;
};

// A value outside the range of the place it is stored in.
class ERangeError : public Exception
{
public:
    using Exception::Exception;
};

// A text that does not convert to the value asked for.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// Decimal text to a 32-bit integer: an optional sign and digits, nothing else;
// anything else raises EConvertError "'<text>' is not a valid integer value".
int32_t StrToInt(const std::string& a_Text);

// Raises EAssertionFailed for a_Text, checked in the source file a_File at a_Line; the
// unit named in the message is the file name without folder and extension.
[[noreturn]] void AssertionFailed(const std::string& a_Text, const char* a_File, int a_Line);

// Text from a fixed format, bounded; outside text goes in through "%s" only.
std::string Format(const char* a_Format, ...) __attribute__((format(printf, 1, 2)));
} // namespace vcl

// The assertion check: a_Text is only evaluated when a_Condition fails.
#define VCL_ASSERT(a_Condition, a_Text)                                                                      \
    do                                                                                                       \
    {                                                                                                        \
        if (!(a_Condition))                                                                                  \
        {                                                                                                    \
            ::vcl::AssertionFailed((a_Text), __FILE__, __LINE__);                                            \
        }                                                                                                    \
    } while (false)
