// SPDX-License-Identifier: MIT
// TPanel: its click, its colour as set and as painted, bevels and caption,
// and what it is to a screen reader; TBevel, the line drawn across one.
#include "common/modal.h"
#include "platform/accessibility.h"
#include "platform/bevel.h"
#include "platform/panel.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

namespace {

// Counts paint events and otherwise paints as TPanel does, so a test can tell a repaint from none.
class CountingPanel : public TPanel {
public:
    using TPanel::TPanel;
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent* Event) override
    {
        ++Paints;
        TPanel::paintEvent(Event);
    }
};

// grab paints the widget even when it was never shown. RGB32 makes every pixel opaque, so pixel()
// can be compared directly with QColor::rgb(). The coordinates used by the tests assume one image
// pixel for each widget pixel.
QImage Render(QWidget& Widget)
{
    return Widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What ClickIsAPressAndReleaseInside does on the panel.
enum class Gesture { Click, ReleasedOutside, DoubleClick, RightButton };

} // namespace

// Tests about looks render a panel that stays hidden; a window is shown only where real mouse
// events, focus or repaints are needed.
class TestPanel : public QObject {
    Q_OBJECT

private slots:
    // A plain QApplication: the platform's interfaces as TApplication
    // installs them.
    void initTestCase() { InstallAccessibleInterfaces(); }

    // Runs after each data row as well, so a leftover window is blamed on the right row.
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void DefaultsAreThePlatforms()
    {
        TPanel Panel;
        QCOMPARE(Panel.BevelOuter(), TPanel::bvRaised);
        QCOMPARE(Panel.BevelInner(), TPanel::bvNone);
        // BevelsShadeTheEdges builds on this: it never sets the width and counts one pixel for
        // each bevel.
        QCOMPARE(Panel.BevelWidth(), 1);
        QCOMPARE(Panel.Color(), clBtnFace);
        QCOMPARE(Panel.Caption(), QString());
        QCOMPARE(Panel.Align(), TPanel::alNone);
        QCOMPARE(Panel.focusPolicy(), Qt::NoFocus);
    }

    void ClickIsAPressAndReleaseInside_data()
    {
        // The gesture travels as an int, since the enum is not registered as a type for test data;
        // the test casts it back in its switch.
        QTest::addColumn<int>("Does");
        QTest::addColumn<int>("Clicks");
        QTest::newRow("press and release inside") << int(Gesture::Click) << 1;
        QTest::newRow("released outside") << int(Gesture::ReleasedOutside) << 0;
        // Two presses and two releases, yet a single click is expected.
        QTest::newRow("double click") << int(Gesture::DoubleClick) << 1;
        QTest::newRow("right button") << int(Gesture::RightButton) << 0;
    }
    void ClickIsAPressAndReleaseInside()
    {
        QFETCH(int, Does);
        QFETCH(int, Clicks);
        QWidget Window;
        Window.resize(100, 100);
        auto* Panel = new TPanel(&Window);
        Panel->setGeometry(10, 10, 29, 29);
        Window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Window));
        QSignalSpy Spy(Panel, &TPanel::OnClick);
        // The middle of the panel, whose pixels run from 0 to 28 each way.
        const QPoint Inside(14, 14);
        switch (Gesture(Does)) {
        case Gesture::Click:
            QTest::mouseClick(Panel, Qt::LeftButton, Qt::NoModifier, Inside);
            break;
        case Gesture::ReleasedOutside:
            QTest::mousePress(Panel, Qt::LeftButton, Qt::NoModifier, Inside);
            // Panel coordinates: (50, 50) is well beyond its 29 by 29 pixels, though still inside
            // the window, where it is (60, 60).
            QTest::mouseMove(Panel, QPoint(50, 50));
            QTest::mouseRelease(Panel, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
            break;
        case Gesture::DoubleClick: {
            // Through the window, as the window system delivers it: press,
            // release, press (a double click), release.
            QWindow* Handle = Window.windowHandle();
            // mapTo turns (14, 14) on the panel into (24, 24) in the window, the coordinates the
            // window handle expects.
            QTest::mouseDClick(Handle, Qt::LeftButton, Qt::NoModifier, Panel->mapTo(&Window, Inside));
            break;
        }
        case Gesture::RightButton:
            QTest::mouseClick(Panel, Qt::RightButton, Qt::NoModifier, Inside);
            break;
        }
        QCOMPARE(Spy.count(), Clicks);
        // Only looked at when a click was due, because first() must not be called on an empty spy.
        // The signal's argument is the panel itself.
        if (Clicks)
            QCOMPARE(Spy.first().first().value<QObject*>(), Panel);
    }

    void ColorReadsBackAsSetAndPaintsItsRedGreenBlue_data()
    {
        QTest::addColumn<uint>("Color");
        QTest::addColumn<QColor>("Painted");
        // Red is the lowest byte: 0xC0 is 192. In the next row BF, 3F and 0C give 191, 63 and 12,
        // and the leading 02 has no part in the painted colour.
        QTest::newRow("plain") << uint(0x0000C0) << QColor(192, 0, 0);
        QTest::newRow("palette-relative") << uint(0x020C3FBF) << QColor(191, 63, 12);
        QTest::newRow("system") << uint(clBtnFace)
                                << QApplication::palette().color(QPalette::Active, QPalette::Button);
    }
    void ColorReadsBackAsSetAndPaintsItsRedGreenBlue()
    {
        QFETCH(uint, Color);
        QFETCH(QColor, Painted);
        TPanel Panel;
        Panel.resize(29, 29);
        Panel.SetColor(Color);
        // The whole value must come back, with the leading 02 of the palette-relative row still in
        // place.
        QCOMPARE(Panel.Color(), Color);
        // The centre pixel is clear of the bevels, and no caption is set that could cover it.
        QCOMPARE(Render(Panel).pixel(14, 14), Painted.rgb());
    }

    void SettingADifferentColorRepaints()
    {
        CountingPanel Panel;
        Panel.resize(29, 29);
        Panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Panel));
        // The first paint must be over before the count is cleared, or it would be taken for a
        // repaint caused by SetColor.
        QTRY_VERIFY(Panel.Paints > 0);
        Panel.Paints = 0;
        Panel.SetColor(Panel.Color());
        // That nothing happens cannot be waited for, so the event loop gets a short while in which
        // a wrongly requested paint would arrive.
        QTest::qWait(20);
        QCOMPARE(Panel.Paints, 0);
        Panel.SetColor(clRed);
        QTRY_VERIFY(Panel.Paints > 0);
        Panel.close();
    }

    void BevelsShadeTheEdges_data()
    {
        QTest::addColumn<int>("Outer");
        QTest::addColumn<int>("Inner");
        QTest::addColumn<bool>("TopLeftLight");
        // How many pixels the bevels take at each edge: one for the outer alone, two for outer and
        // inner together.
        QTest::addColumn<int>("Width");
        QTest::newRow("raised outer by default") << int(TPanel::bvRaised) << int(TPanel::bvNone) << true << 1;
        QTest::newRow("lowered inner and outer")
            << int(TPanel::bvLowered) << int(TPanel::bvLowered) << false << 2;
    }
    void BevelsShadeTheEdges()
    {
        QFETCH(int, Outer);
        QFETCH(int, Inner);
        QFETCH(bool, TopLeftLight);
        QFETCH(int, Width);
        TPanel Panel;
        Panel.resize(33, 25);
        Panel.SetColor(clRed);
        Panel.SetBevelOuter(static_cast<TPanel::TBevelCut>(Outer));
        Panel.SetBevelInner(static_cast<TPanel::TBevelCut>(Inner));
        const QImage Image = Render(Panel);
        const QRgb Light = ToQColor(clBtnHighlight, Panel.palette()).rgb();
        const QRgb Dark = ToQColor(clBtnShadow, Panel.palette()).rgb();
        // If the palette gave both shades the same colour, the edge checks below would pass
        // whichever way the bevel was drawn.
        QVERIFY(Light != Dark);
        // Walks inwards from all four edges at once. In the 33 by 25 image, I = 0 reads column 0,
        // row 0, column 32 and row 24. The samples sit at the middle of each edge, away from the
        // corners where light and dark meet.
        for (int I = 0; I < Width; ++I) {
            QCOMPARE(Image.pixel(I, 12), TopLeftLight ? Light : Dark);
            QCOMPARE(Image.pixel(16, I), TopLeftLight ? Light : Dark);
            QCOMPARE(Image.pixel(32 - I, 12), TopLeftLight ? Dark : Light);
            QCOMPARE(Image.pixel(16, 24 - I), TopLeftLight ? Dark : Light);
        }
        // The first pixel past the bevels must already be the panel's own red, so the bevels are
        // no wider than stated.
        QCOMPARE(Image.pixel(Width, 12), qRgb(255, 0, 0));
        // With two bevels this is the rectangle at (2, 2), 29 wide and 21 high.
        QCOMPARE(Panel.InnerRect(), QRect(Width, Width, 33 - 2 * Width, 25 - 2 * Width));
    }

    // A bevel is a lowered line along its top edge, over whatever lies
    // beneath, and a click on it goes to the panel beneath.
    void BevelIsALoweredLineAlongTheTop()
    {
        TPanel Panel;
        Panel.resize(40, 20);
        Panel.SetColor(clRed);
        // Without a bevel of its own the panel is plain red, so other shades can only come from
        // the line.
        Panel.SetBevelOuter(TPanel::bvNone);
        auto* Bevel = new TBevel(&Panel);
        Bevel->setGeometry(5, 5, 30, 10);
        const QImage Image = Render(Panel);
        const QRgb Light = ToQColor(clBtnHighlight, Panel.palette()).rgb();
        const QRgb Dark = ToQColor(clBtnShadow, Panel.palette()).rgb();
        const QRgb Red = qRgb(255, 0, 0);
        // The bevel covers columns 5 to 34: its first, a middle and its last column are read here,
        // and 4 and 35 just outside it below. Row 7 is still within its height of 10 but must show
        // the panel's red.
        for (const int X : { 5, 20, 34 }) {
            QCOMPARE(Image.pixel(X, 5), Dark);
            QCOMPARE(Image.pixel(X, 6), Light);
            QCOMPARE(Image.pixel(X, 7), Red);
        }
        QCOMPARE(Image.pixel(4, 5), Red);
        QCOMPARE(Image.pixel(35, 5), Red);
        QSignalSpy Clicks(&Panel, &TPanel::OnClick);
        Panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Panel));
        // The point lies on the bevel, below its line. The click goes to the window handle so that
        // Qt finds the widget under the pointer; sent straight to the panel, it would bypass the
        // bevel and prove nothing.
        QTest::mouseClick(Panel.windowHandle(), Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(Clicks.count(), 1);
        QCOMPARE(Bevel->focusPolicy(), Qt::NoFocus);
        Panel.close();
    }

    void CaptionIsCentredAndCutOffAtTheInnerArea()
    {
        TPanel Panel;
        QFont Font = Panel.font();
        // A size in pixels keeps the caption's extent from depending on the screen's resolution.
        Font.setPixelSize(13);
        Panel.setFont(Font);
        Panel.SetColor(clWhite);
        QPalette Palette = Panel.palette();
        Palette.setColor(QPalette::WindowText, Qt::black);
        // With the edge shades as white as the panel, the black caption is left as the one source
        // of dark pixels, which the search below takes for ink.
        Palette.setColor(QPalette::Light, Qt::white);
        Palette.setColor(QPalette::Dark, Qt::white);
        Panel.setPalette(Palette);

        // Wide enough: the ink is centred.
        Panel.resize(120, 29);
        Panel.SetCaption("Panel9");
        QImage Image = Render(Panel);
        // The bounds start inside out, so the first dark pixel sets all four. If none is found
        // Right stays at -1, which the check after the loop catches.
        int Left = Image.width(), Right = -1, Top = Image.height(), Bottom = -1;
        for (int Y = 0; Y < Image.height(); ++Y)
            for (int X = 0; X < Image.width(); ++X)
                if (qGray(Image.pixel(X, Y)) < 128) {
                    Left = qMin(Left, X);
                    Right = qMax(Right, X);
                    Top = qMin(Top, Y);
                    Bottom = qMax(Bottom, Y);
                }
        QVERIFY(Right >= 0);
        // 119 is the last column, so 119 - Right is the margin on the right. Ink from column 38 to
        // 80 would leave 38 and 39, a difference of 1. Some slack is needed because letters do not
        // fill their line box evenly.
        QVERIFY(qAbs(Left - (119 - Right)) <= 3);
        QVERIFY(qAbs(Top - (28 - Bottom)) <= 4);

        // Too narrow: nothing is drawn over the bevels.
        Panel.resize(12, 29);
        Image = Render(Panel);
        for (int Y = 0; Y < 29; ++Y) {
            // Compared with pure white rather than by the ink threshold, so even a faint smoothed
            // edge of a letter on the bevel fails.
            QCOMPARE(Image.pixelColor(0, Y), QColor(Qt::white));
            QCOMPARE(Image.pixelColor(11, Y), QColor(Qt::white));
        }
        // White edges alone would also be met by a panel that drops its caption, so some ink must
        // remain in the inner columns 1 to 10.
        bool Ink = false;
        for (int Y = 1; Y < 28; ++Y)
            for (int X = 1; X < 11; ++X)
                Ink = Ink || qGray(Image.pixel(X, Y)) < 128;
        QVERIFY(Ink);
    }

    void NeverTakesTheFocus()
    {
        QWidget Window;
        Window.resize(100, 100);
        auto* Edit = new QWidget(&Window);
        // StrongFocus accepts focus by click and by Tab, so the widget can hold the focus that the
        // panel must leave alone.
        Edit->setFocusPolicy(Qt::StrongFocus);
        Edit->setGeometry(50, 50, 20, 20);
        auto* Panel = new TPanel(&Window);
        Panel->setGeometry(10, 10, 29, 29);
        Window.show();
        // Qt names a focus widget only while a window is active, so the comparison below depends
        // on this wait.
        QVERIFY(testing::WaitActive(&Window));
        Edit->setFocus();
        QTest::mouseClick(Panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), Edit);
        Window.close();
    }

    // What a panel is to a screen reader is its definition's: a swatch is a
    // button to press; any other panel stays a picture, whatever listens to
    // its click (a test's spy, a connection made while debugging).
    void SwatchIsAButtonByItsDefinitionNotByItsListeners_data()
    {
        // The rows cross both flags, and the expected role changes with Swatch alone.
        QTest::addColumn<bool>("Swatch");
        QTest::addColumn<bool>("Listened");
        QTest::addColumn<int>("Role");
        QTest::newRow("swatch") << true << false << int(QAccessible::Button);
        QTest::newRow("swatch listened to") << true << true << int(QAccessible::Button);
        QTest::newRow("plain panel listened to") << false << true << int(QAccessible::Graphic);
        QTest::newRow("plain panel") << false << false << int(QAccessible::Graphic);
    }
    void SwatchIsAButtonByItsDefinitionNotByItsListeners()
    {
        QFETCH(bool, Swatch);
        QFETCH(bool, Listened);
        QFETCH(int, Role);
        TPanel Panel;
        // setProperty returns true only for a property the class declares, so this also fails if
        // Swatch were merely added to the object at run time.
        QVERIFY(Panel.setProperty("Swatch", Swatch));
        // A spy connects as soon as it is constructed, so it is built only in the rows that want a
        // listener.
        std::optional<QSignalSpy> Spy;
        if (Listened)
            Spy.emplace(&Panel, &TPanel::OnClick);
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(&Panel);
        // A plain panel must have an action interface too; the last check tells the two kinds
        // apart by whether it offers the press action.
        QVERIFY(Accessible && Accessible->actionInterface());
        QCOMPARE(int(Accessible->role()), Role);
        QCOMPARE(
            Accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()),
            Swatch);
    }

    // A disabled panel (its window disabled while another runs modally)
    // raises nothing, also when pressed through accessibility.
    void DisabledPanelRaisesNoClick()
    {
        QWidget Window;
        auto* Panel = new TPanel(&Window);
        // A swatch offers the press action, so the attempt through accessibility is a real one.
        Panel->SetSwatch(true);
        QSignalSpy Spy(Panel, &TPanel::OnClick);
        // Disabling the window disables its children, so the panel is reached the way a modal
        // window would reach it.
        Window.setEnabled(false);
        Panel->Click();
        QAccessible::queryAccessibleInterface(Panel)->actionInterface()->doAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(Spy.count(), 0);
        // The counterpart: the same call raises the signal once the window is enabled, so the zero
        // above came from the disabled state and not from a spy that hears nothing.
        Window.setEnabled(true);
        Panel->Click();
        QCOMPARE(Spy.count(), 1);
    }

    void DefinitionNamesSetTheColor()
    {
        TPanel Panel;
        // The property takes the colour as text, here a dollar sign and hex digits, and must yield
        // the same number as the literal below.
        QVERIFY(Panel.setProperty("Color", QString("$0000C0")));
        QCOMPARE(Panel.Color(), TColor(0x0000C0));
        // A name that is not known must leave the colour set before it in place rather than reset
        // it.
        Panel.setProperty("Color", QString("clNoSuchColour"));
        QCOMPARE(Panel.Color(), TColor(0x0000C0));
    }
};

// Makes a plain QApplication rather than a TApplication, which is why initTestCase has to install
// the accessible interfaces itself.
QTEST_MAIN(TestPanel)
#include "tst_panel.moc"
