// SPDX-License-Identifier: MIT
// tintbox_screenshot OUT.png X Y WIDTH HEIGHT: saves that part of the X
// screen (DISPLAY) as a PNG file. Used to picture the program's windows with
// the frames the window manager draws, without another image tool.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication App(argc, argv);
    const QStringList Args = App.arguments();
    if (Args.size() != 6) {
        std::fprintf(stderr, "usage: tintbox_screenshot OUT.png X Y WIDTH HEIGHT\n");
        return 2;
    }
    int Values[4] = {};
    for (int I = 0; I < 4; ++I) {
        bool Ok = false;
        Values[I] = Args[I + 2].toInt(&Ok);
        if (!Ok) {
            std::fprintf(stderr, "not a number: %s\n", qPrintable(Args[I + 2]));
            return 2;
        }
    }
    QScreen* Screen = QGuiApplication::primaryScreen();
    // The root window's pixels: every window as shown, frames included.
    const QPixmap Shot = Screen->grabWindow(0, Values[0], Values[1], Values[2], Values[3]);
    if (Shot.isNull() || !Shot.save(Args[1], "PNG")) {
        std::fprintf(stderr, "could not save %s\n", qPrintable(Args[1]));
        return 1;
    }
    return 0;
}
