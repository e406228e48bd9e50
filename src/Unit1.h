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

// Live only while GatherWindowLines runs; the enumeration callback appends here.
extern vcl::TList* WindowHandles;

BOOL CALLBACK CollectWindowHandle(HWND Handle, LPARAM Param);

// One line of the report from the two 81-byte query buffers: title, " : ",
// class name, each up to its first NUL.
std::string ReportLine(const char* title, const char* className);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);
