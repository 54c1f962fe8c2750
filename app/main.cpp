// SPDX-License-Identifier: MIT
// The program's entry: the main window Form1 first, which makes it the main
// window, then the dialog GetColorForm, both owned by the application
// object; then the event loop, until the main window is closed.
#include "app/commandline.h"
#include "platform/application.h"
#include "platform/display.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <cstdio>

int main(int Argc, char** Argv)
{
    if (const std::optional<int> Status = HandleCommandLine(Argc, Argv))
        return *Status;
    if (const TDisplay Offered = FindDisplay(Argc, Argv); Offered != TDisplay::Found) {
        std::fputs(NoDisplayMessage(Offered), stderr);
        return 1;
    }
    TApplication App(Argc, Argv);
    Application->CreateForm(Form1);
    Application->CreateForm(GetColorForm);
    TApplication::SetIcon(Form1->windowIcon());
    return Application->Run();
}
