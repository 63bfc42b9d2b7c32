#pragma once
// The common base of the library's forms: the platform's form with nothing added.

#include "vcl/Form.h"

class TWexForm : public vcl::TForm
{
public:
    using vcl::TForm::TForm;
};
