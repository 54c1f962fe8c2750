// SPDX-License-Identifier: MIT
// tintbox_render_icon SOURCE OUT-FOLDER SIZE...: writes the application icon
// as OUT-FOLDER/SIZExSIZE/apps/tintbox.png for each SIZE, scaled from the
// project's 32 x 32 drawing without smoothing, so that its hard pixel edges
// stay hard at every size a desktop asks for.
#include <QDir>
#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: tintbox_render_icon SOURCE OUT-FOLDER SIZE...\n");
        return 2;
    }
    const QImage Source(QString::fromLocal8Bit(argv[1]));
    if (Source.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QString Out = QString::fromLocal8Bit(argv[2]);
    for (int I = 3; I < argc; ++I) {
        bool Ok = false;
        const int Size = QString::fromLocal8Bit(argv[I]).toInt(&Ok);
        if (!Ok || Size <= 0) {
            std::fprintf(stderr, "not a size: %s\n", argv[I]);
            return 2;
        }
        const QString Folder = QStringLiteral("%1/%2x%2/apps").arg(Out).arg(Size);
        const QImage Scaled = Source.convertToFormat(QImage::Format_ARGB32)
                                  .scaled(Size, Size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        if (!QDir().mkpath(Folder) || !Scaled.save(Folder + QStringLiteral("/tintbox.png"), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(Folder));
            return 1;
        }
    }
    return 0;
}
