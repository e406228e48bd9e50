/*
 * Entry point: LimitDllSearch first, then the main form is created and the application runs.
 */
#include <windows.h>

#include "Application.h"
#include "DllSearch.h"
#include "Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    LimitDllSearch();
    vcl::Application.Initialize();
    vcl::Application.Title = "QuorVane";
    vcl::Application.CreateForm(Form1);
    return vcl::Application.Run(showCommand);
}
