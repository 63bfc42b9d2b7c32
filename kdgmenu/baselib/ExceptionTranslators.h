#pragma once
// The process-wide table of exception translators: up to ten procedures that see
// every exception to which a guarded method adds its context.

#include <exception>
#include <string>

// Receives the exception being handled; answers a text, empty when it has nothing to say.
using TExceptionTranslator = std::string (*)(const std::exception_ptr& a_Exception);

// Puts a_Translator into the lowest empty slot; a translator already installed keeps
// its slot. An eleventh distinct translator raises EFatalError.
void InstallExceptionTranslator(TExceptionTranslator a_Translator);
// Calls the installed translators in slot order; their answers are not used.
void RunExceptionTranslators(const std::exception_ptr& a_Exception);
// Tests: empties the table.
void ResetExceptionTranslators();
