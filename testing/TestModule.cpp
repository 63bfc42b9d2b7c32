/*
 * Hands tests the module path that the build fixes through KADRO_TEST_MODULE_PATH.
 */
#include "TestModule.h"

namespace testing_support
{
std::filesystem::path TestModulePath()
{
    return KADRO_TEST_MODULE_PATH;
}
} // namespace testing_support
