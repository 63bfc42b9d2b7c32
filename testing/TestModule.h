#pragma once
// The loadable module built for the module-call tests, exporting
// int KadroTestModuleAnswer() returning 42.

#include <filesystem>

namespace testing_support
{
std::filesystem::path TestModulePath();
}
