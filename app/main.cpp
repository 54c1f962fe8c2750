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
    // Qt reads the platform from the environment as it starts.
    const TDisplayChoice Choice = ChooseDisplay(Argc, Argv);
    std::fputs(Choice.Line.constData(), stderr);
    if (Choice.Offered != TDisplay::Found)
        return 1;
    if (!Choice.Variable.isEmpty())
        qputenv("QT_QPA_PLATFORM", Choice.Variable);
    TApplication App(Argc, Argv);
    Application->CreateForm(Form1);
    Application->CreateForm(GetColorForm);
    TApplication::SetIcon(Form1->windowIcon());
    return Application->Run();
}
