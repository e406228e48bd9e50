// The main form and the window report it shows.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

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

// Every top-level window, in the order EnumWindows reports them.
std::vector<HWND> EnumerateWindowHandles();

// The report's reading of one window: class name and title into 81-byte
// buffers, at most 79 characters each; a failed query reads as empty.
void ReadWindowA(HWND window, char (&className)[81], char (&title)[81]);

// A query buffer's text up to its first NUL, never ending in half a character.
std::string BufferText(const char* buffer);

// One line of the report from the two 81-byte query buffers: title, " : ",
// class name, each up to its first NUL.
std::string ReportLine(const char* title, const char* className);

// Appends "title : class" for every top-level window (untitled ones only when
// asked for) and sorts the list.
void GatherWindowLines(bool IncludeUntitled, vcl::TStringList& ReportLines);
