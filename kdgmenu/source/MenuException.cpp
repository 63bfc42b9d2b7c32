/*
 * Tests for null first, then casts dynamically, so classes derived from EHarlowe give their user
 * text too.
 */
#include "MenuException.h"

#include "WexObj.h"

std::string TranslateMenuException(const vcl::Exception* a_Exception)
{
    if (a_Exception == nullptr)
        return "Onherkenbare exceptie";
    if (const auto* harlowe = dynamic_cast<const EHarlowe*>(a_Exception))
        return harlowe->UserMessage();
    return a_Exception->Message();
}
