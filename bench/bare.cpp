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
// this program lays itself out whatever the density. The table is read
// before the application starts, as Tintbox reads its form definitions;
// the dialog is made at its first opening, so start-up carries none of it.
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
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// The table's lines by what they describe: "form FORM" the client area's
// size (at 0, 0) and the window's place, "FORM NAME" a control's rectangle
// in its form's client area. A fact the table lacks ends the program.
struct Layout {
    std::map<std::string, QRect> rects;
    std::map<std::string, QPoint> places;

    template <typename Value>
    static Value find(const std::map<std::string, Value>& facts, const std::string& key)
    {
        const auto found = facts.find(key);
        if (found == facts.end()) {
            std::fprintf(stderr, "bench_bare: no %s in the layout table\n", key.c_str());
            std::exit(1);
        }
        return found->second;
    }
    QRect rect(const std::string& key) const { return find(rects, key); }
    QPoint place(const std::string& form) const { return find(places, form); }
};

Layout readLayout(const char* file)
{
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "bench_bare: cannot read %s\n", file);
        std::exit(1);
    }
    Layout layout;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string kind, form, name;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(fields >> kind >> form))
            continue;
        if (kind == "form" && fields >> w >> h >> x >> y) {
            layout.rects["form " + form] = QRect(0, 0, w, h);
            layout.places[form] = QPoint(x, y);
        } else if (kind == "control" && fields >> name >> x >> y >> w >> h) {
            layout.rects[form + ' ' + name] = QRect(x, y, w, h);
        }
    }
    return layout;
}

class BareDialog : public QDialog {
public:
    BareDialog(QWidget* parent, const Layout& layout)
        : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Bare Dialog"));
        setFixedSize(layout.rect("form GetColorForm").size());
        preview = new QFrame(this);
        preview->setGeometry(layout.rect("GetColorForm ColorPanel"));
        preview->setFrameShape(QFrame::Panel);
        preview->setAutoFillBackground(true);
        const char* names[3] = { "GetColorForm tRed", "GetColorForm tGreen", "GetColorForm tBlue" };
        for (int i = 0; i < 3; ++i) {
            auto* track = new QSlider(Qt::Vertical, this);
            track->setGeometry(layout.rect(names[i]));
            track->setRange(0, 20);
            track->setInvertedAppearance(true);
            track->setTickPosition(QSlider::TicksBothSides);
            connect(track, &QSlider::valueChanged, this, &BareDialog::Recolour);
            tracks[i] = track;
        }
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(layout.rect("GetColorForm BitBtn2"));
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(layout.rect("GetColorForm BitBtn1"));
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
    const Layout layout = readLayout(argv[1]);
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* get = menu->addAction(QStringLiteral("&Get Color"));
    menu->addAction(QStringLiteral("Retain color setting"))->setCheckable(true);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Always on top"))->setCheckable(true);

    auto* client = new QWidget(&window);
    client->setFixedSize(layout.rect("form Form1").size());
    auto* button = new QPushButton(client);
    button->setGeometry(layout.rect("Form1 GetColorBtn"));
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
