// SPDX-License-Identifier: MIT
// tintbox_form_layout [--dpi N] [--output FILE]
//
// The geometry of the program's two forms, for the scripts that drive the
// built program from outside and click its controls by place (the Wine
// run, the pictures in docs/, the benchmark) and that check its windows'
// places and sizes: the forms are made as the program makes them, on Qt's
// offscreen platform, so every place is the one the forms' own code gives
// (scaling, panels' alignment, the window's design place) and no script
// computes one. One line per fact, fields separated by blanks, in device
// pixels:
//
//   density DEVICE-PIXELS-PER-INCH
//   form    FORM CLIENT-WIDTH CLIENT-HEIGHT LEFT TOP
//   control FORM NAME X Y WIDTH HEIGHT     (in the form's client area)
//
// with a line for every named control of each client area, nested ones
// too. LEFT TOP is the screen place of the window frame's top-left corner
// where the form first opens: the one TForm::ApplyDesign gives it, the
// form's design numbers unscaled at every density (platform/form.h), as Qt
// maps it to device pixels (so at a fractional device-pixel ratio within a
// pixel of the design); a window manager may still move a window it
// frames. The density is the environment's, as for the program (QT_FONT_DPI,
// QT_SCALE_FACTOR, ...); --dpi N sets a logical density of N with no
// device-pixel ratio. Device pixels are the forms' pixels times that ratio,
// each value rounded on its own as Qt maps a window's rectangle. The table
// goes to FILE as it is, else to the standard output (which a Windows
// program writes with \r\n). Exit status 2 for a usage error, 1 when the
// table cannot be written.
#include "platform/application.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QSaveFile>
#include <QScreen>
#include <QString>
#include <QTextStream>

#include <cstdio>
#include <cstring>

namespace {

struct TOptions {
    QByteArray Dpi;
    QString Output;
};

bool ParseOptions(int Argc, char** Argv, TOptions& Options)
{
    for (int I = 1; I < Argc; ++I) {
        const bool HasValue = I + 1 < Argc;
        if (std::strcmp(Argv[I], "--dpi") == 0 && HasValue)
            Options.Dpi = Argv[++I];
        else if (std::strcmp(Argv[I], "--output") == 0 && HasValue)
            Options.Output = QString::fromLocal8Bit(Argv[++I]);
        else
            return false;
    }
    if (Options.Dpi.isEmpty())
        return true;
    bool IsNumber = false;
    return Options.Dpi.toInt(&IsNumber) > 0 && IsNumber;
}

QString Table()
{
    const qreal Ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    const auto Device = [Ratio](int Value) { return QString::number(qRound(Value * Ratio)); };
    QString Text;
    QTextStream Out(&Text);
    Out << "density " << Device(GetColorForm->PixelsPerInch()) << '\n';
    for (const TForm* Form : { static_cast<TForm*>(GetColorForm), static_cast<TForm*>(Form1) }) {
        const QWidget* Client = Form->centralWidget();
        Out << "form " << Form->objectName() << ' ' << Device(Client->width()) << ' '
            << Device(Client->height()) << ' ' << Device(Form->x()) << ' ' << Device(Form->y()) << '\n';
        for (const QWidget* Control : Client->findChildren<QWidget*>()) {
            if (Control->objectName().isEmpty() || !Control->isVisibleTo(Form))
                continue;
            const QPoint Place = Control->mapTo(Client, QPoint(0, 0));
            Out << "control " << Form->objectName() << ' ' << Control->objectName() << ' '
                << Device(Place.x()) << ' ' << Device(Place.y()) << ' ' << Device(Control->width()) << ' '
                << Device(Control->height()) << '\n';
        }
    }
    return Text;
}

} // namespace

int main(int Argc, char** Argv)
{
    TOptions Options;
    if (!ParseOptions(Argc, Argv, Options)) {
        std::fputs("usage: tintbox_form_layout [--dpi N] [--output FILE]\n", stderr);
        return 2;
    }
    if (!Options.Dpi.isEmpty()) {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        qputenv("QT_FONT_DPI", Options.Dpi);
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int QtArgc = 1;
    TApplication App(QtArgc, Argv);
    Application->CreateForm(Form1);
    Application->CreateForm(GetColorForm);
    const QByteArray Text = Table().toUtf8();
    if (Options.Output.isEmpty()) {
        std::fwrite(Text.constData(), 1, static_cast<size_t>(Text.size()), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QSaveFile File(Options.Output);
    if (!File.open(QIODevice::WriteOnly) || File.write(Text) != Text.size() || !File.commit()) {
        std::fprintf(stderr, "tintbox_form_layout: cannot write %s\n", qPrintable(Options.Output));
        return 1;
    }
    return 0;
}
