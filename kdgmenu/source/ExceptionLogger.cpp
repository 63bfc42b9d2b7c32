#include "ExceptionLogger.h"

#include "CoolBug.h"

#include "vcl/Forms.h"

void InstallExceptionLogger()
{
    vcl::Application().SetOnException(
        [](vcl::TObject*, const vcl::Exception& a_Exception)
        {
            Debug().WriteError(a_Exception.ClassName() + ": " + a_Exception.Message());
            vcl::Application().ShowException(a_Exception);
        });
}
