/*
 * Keeps a fixed table of ten function slots, filled from the front and emptied only as a whole, so
 * the used slots have no gap between them.
 */
#include "ExceptionTranslators.h"

#include "FatalError.h"

#include <algorithm>
#include <array>

namespace
{
std::array<TExceptionTranslator, 10> MODULE_Translators{};
} // namespace

void InstallExceptionTranslator(TExceptionTranslator a_Translator)
{
    if (std::find(MODULE_Translators.begin(), MODULE_Translators.end(), a_Translator) !=
        MODULE_Translators.end())
    {
        return;
    }
    const auto empty = std::find(MODULE_Translators.begin(), MODULE_Translators.end(), nullptr);
    if (empty == MODULE_Translators.end())
    {
        // This call throws, so the end iterator is never written through below.
        RaiseFatalError("Cannot install any more ExceptionTranslators");
    }
    *empty = a_Translator;
}

void RunExceptionTranslators(const std::exception_ptr& a_Exception)
{
    for (const TExceptionTranslator translator : MODULE_Translators)
    {
        if (translator != nullptr)
        {
            translator(a_Exception);
        }
    }
}

void ResetExceptionTranslators()
{
    MODULE_Translators.fill(nullptr);
}
