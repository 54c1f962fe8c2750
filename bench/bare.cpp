// SPDX-License-Identifier: MIT
// bench_bare LAYOUT
//
// The toolkit's floor for the benchmark: the least a Qt 6 Widgets program
// of Tintbox's shape does. A main window "Bare Qt" with a menu of three items
// and one picture button in its client area; the button opens "Bare
// Dialog", a plain QDialog with three vertical tracks, a preview that each
// track step recolours, and OK and Cancel. Every size and place is Tintbox's
// own, read from LAYOUT, the forms' layout table (tintbox_form_layout,
// app/formlayout.cpp) made at 120 dpi, the design's own pixels, at which
// this program lays itself out whatever the density. Each window reads
// the table as it is made, as Tintbox's forms read their definitions; the
// dialog is made at its first opening, so start-up carries none of it.
#include "layout.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The table's facts that the windows take (layout.h); a fact it lacks ends
// the program.
struct Layout {
    std::string file;

    LayoutRect fact(const char* kind, const char* form, const char* name = "") const
    {
        const std::optional<LayoutRect> found = ReadLayout(file, kind, form, name);
        if (!found) {
            std::fprintf(
                stderr, "bench_bare: no %s %s %s in the layout table %s\n", kind, form, name, file.c_str());
            std::exit(1);
        }
        return *found;
    }
    QRect rect(const char* form, const char* name) const
    {
        const LayoutRect r = fact("control", form, name);
        return QRect(r.x, r.y, r.w, r.h);
    }
    QSize client(const char* form) const
    {
        const LayoutRect r = fact("form", form);
        return QSize(r.w, r.h);
    }
    QPoint place(const char* form) const
    {
        const LayoutRect r = fact("form", form);
        return QPoint(r.x, r.y);
    }
};

class BareDialog : public QDialog {
public:
    BareDialog(QWidget* parent, const Layout& layout)
        : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Bare Dialog"));
        setFixedSize(layout.client("GetColorForm"));
        preview = new QFrame(this);
        preview->setGeometry(layout.rect("GetColorForm", "ColorPanel"));
        preview->setFrameShape(QFrame::Panel);
        preview->setAutoFillBackground(true);
        const char* names[3] = { "tRed", "tGreen", "tBlue" };
        for (int i = 0; i < 3; ++i) {
            auto* track = new QSlider(Qt::Vertical, this);
            track->setGeometry(layout.rect("GetColorForm", names[i]));
            track->setRange(0, 20);
            track->setInvertedAppearance(true);
            track->setTickPosition(QSlider::TicksBothSides);
            connect(track, &QSlider::valueChanged, this, &BareDialog::Recolour);
            tracks[i] = track;
        }
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(layout.rect("GetColorForm", "BitBtn2"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(layout.rect("GetColorForm", "BitBtn1"));
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        Recolour();
    }

private:
    void Recolour()
    {
        const auto channel = [this](int i) { return 255 * (20 - tracks[i]->value()) / 20; };
        QPalette p = preview->palette();
        p.setColor(QPalette::Window, QColor(channel(0), channel(1), channel(2)));
        preview->setPalette(p);
    }

    QFrame* preview = nullptr;
    QSlider* tracks[3] = {};
};

QIcon Picture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::black);
    QPainter painter(&pixmap);
    for (int i = 0; i < 16; ++i)
        painter.fillRect(1 + (i % 4) * 4, 1 + (i / 4) * 4, 3, 3, QColor::fromHsv(i * 22, 255, 255));
    return QIcon(pixmap);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: bench_bare LAYOUT\n", stderr);
        return 2;
    }
    const Layout layout { argv[1] };
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* get = menu->addAction(QStringLiteral("&Get Color"));
    menu->addAction(QStringLiteral("Retain color setting"))->setCheckable(true);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Always on top"))->setCheckable(true);

    auto* client = new QWidget(&window);
    client->setFixedSize(layout.client("Form1"));
    auto* button = new QPushButton(client);
    button->setGeometry(layout.rect("Form1", "GetColorBtn"));
    button->setIcon(Picture());
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    BareDialog* dialog = nullptr;
    const auto open = [&] {
        if (!dialog) {
            dialog = new BareDialog(&window, layout);
            dialog->move(layout.place("GetColorForm"));
        }
        dialog->exec();
    };
    QObject::connect(button, &QPushButton::clicked, &window, open);
    QObject::connect(get, &QAction::triggered, &window, open);

    window.move(layout.place("Form1"));
    window.show();
    return QApplication::exec();
}
