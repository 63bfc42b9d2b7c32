// A loadable module for the tests of the module calls.

extern "C" __attribute__((visibility("default"))) int KadroTestModuleAnswer()
{
    return 42;
}
