#include <windows.h>

#include "Application.h"
#include "Unit1.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int showCommand) {
    vcl::Application.Initialize();
    vcl::Application.Title = "QuorVane";
    vcl::Application.CreateForm(Form1);
    return vcl::Application.Run(showCommand);
}
