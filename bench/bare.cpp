// SPDX-License-Identifier: MIT
// The toolkit's floor for the benchmark: the least a Qt 6 Widgets program
// of Tintbox's shape does. A main window "Bare Qt" with a menu of three items
// and one picture button filling its client area (designed 112 x 35 with a
// 4-pixel margin); the button opens "Bare Dialog", a plain QDialog of the
// dialog's size (448 x 381) with three vertical tracks at the same places and
// a preview that each track step recolours. The dialog is made at its first
// opening, so start-up carries none of it.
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

namespace {

class BareDialog : public QDialog {
public:
    explicit BareDialog(QWidget* parent)
        : QDialog(parent)
    {
        setWindowTitle(QStringLiteral("Bare Dialog"));
        setFixedSize(448, 381);
        preview = new QFrame(this);
        preview->setGeometry(153, 0, 295, 336);
        preview->setFrameShape(QFrame::Panel);
        preview->setAutoFillBackground(true);
        for (int i = 0; i < 3; ++i) {
            auto* track = new QSlider(Qt::Vertical, this);
            track->setGeometry(8 + 48 * i, 32, 45, 150);
            track->setRange(0, 20);
            track->setInvertedAppearance(true);
            track->setTickPosition(QSlider::TicksBothSides);
            connect(track, &QSlider::valueChanged, this, &BareDialog::Recolour);
            tracks[i] = track;
        }
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setGeometry(252, 344, 89, 29);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
        cancel->setGeometry(348, 344, 89, 29);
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
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare Qt"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction* get = menu->addAction(QStringLiteral("&Get Color"));
    menu->addAction(QStringLiteral("Retain color setting"))->setCheckable(true);
    menu->addSeparator();
    menu->addAction(QStringLiteral("&Always on top"))->setCheckable(true);

    auto* client = new QWidget(&window);
    client->setFixedSize(112, 35);
    auto* button = new QPushButton(client);
    button->setGeometry(4, 4, 101, 29);
    button->setIcon(Picture());
    window.setCentralWidget(client);
    window.layout()->setSizeConstraint(QLayout::SetFixedSize);

    BareDialog* dialog = nullptr;
    const auto open = [&] {
        if (!dialog) {
            dialog = new BareDialog(&window);
            dialog->move(185, 117);
        }
        dialog->exec();
    };
    QObject::connect(button, &QPushButton::clicked, &window, open);
    QObject::connect(get, &QAction::triggered, &window, open);

    window.move(346, 128);
    window.show();
    return QApplication::exec();
}
