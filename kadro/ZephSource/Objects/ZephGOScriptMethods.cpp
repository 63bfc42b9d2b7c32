// Each script method hands the call with its own name to the script object, so that the
// command reaching a game object is spelled as declared, whatever case the script used.

#include "ZephGO.h"
#include "ZephWSObject.h"

#define ZEPH_GO_DEFINE_SCRIPT_METHOD(a_Name)                                                                 \
    CWSVnt CZephGO::ScriptMethod_##a_Name(int32_t a_Object, const CWSArgs& a_Arguments)                      \
    {                                                                                                        \
        return CZephWSObject::CallMethod(a_Object, a_Arguments, "CZephGO", #a_Name);                         \
    }
ZEPH_GO_SCRIPT_METHODS(ZEPH_GO_DEFINE_SCRIPT_METHOD)
#undef ZEPH_GO_DEFINE_SCRIPT_METHOD
