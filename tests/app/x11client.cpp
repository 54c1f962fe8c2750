// SPDX-License-Identifier: MIT
// Another application's window for the stacking test: a plain window with
// the title and place given on the command line (title x y width height).
#include <QApplication>
#include <QWidget>

int main(int Argc, char** Argv)
{
    QApplication App(Argc, Argv);
    const QStringList Args = QApplication::arguments();
    if (Args.size() != 6)
        return 2;
    QWidget Window;
    Window.setWindowTitle(Args.at(1));
    Window.move(Args.at(2).toInt(), Args.at(3).toInt());
    Window.resize(Args.at(4).toInt(), Args.at(5).toInt());
    Window.show();
    return QApplication::exec();
}
