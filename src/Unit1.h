// The main form and the window report it shows.
#pragma once

#include <windows.h>

#include <string>

#include "Button.h"
#include "CheckBox.h"
#include "Form.h"
#include "Label.h"
#include "Memo.h"
#include "PointerList.h"
#include "StringList.h"
#include "WindowReport.h"

class TForm1 : public vcl::TForm {
public:
    TForm1();

    vcl::TMemo* Memo1 = nullptr;
    vcl::TButton* Button1 = nullptr;
    vcl::TCheckBox* CheckBox1 = nullptr;
    vcl::TLabel* Label1 = nullptr;

    void Button1Click(vcl::TObject* Sender);
};

extern TForm1* Form1;
