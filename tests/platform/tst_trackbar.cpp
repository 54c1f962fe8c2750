// SPDX-License-Identifier: MIT
// TTrackBar: changes from code are silent, every user scroll action raises
// OnChange after the thumb has moved, and a vertical track has 0 at the top;
// assistive technology reads it by its reading, and its moves are the
// user's.
// (Each key on a focused track is checked on the dialog's tracks.)
#include "common/modal.h"
#include "platform/accessibility.h"
#include "platform/accessiblecontrols.h"
#include "platform/trackbar.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

#include <cmath>

namespace {

// The dialog's track: vertical, 0 to 20, line 1, page 2, ticks both sides.
class Track : public TTrackBar {
public:
    Track()
    {
        SetOrientation(trVertical);
        SetMax(20);
        SetTickMarks(tmBoth);
        resize(45, 150);
    }
    QRect Handle() const { return Part(QStyle::SC_SliderHandle); }
    QRect Groove() const { return Part(QStyle::SC_SliderGroove); }

private:
    QRect Part(QStyle::SubControl Control) const
    {
        QStyleOptionSlider Option;
        initStyleOption(&Option);
        return style()->subControlRect(QStyle::CC_Slider, &Option, Control, this);
    }
};

} // namespace

class TestTrackBar : public QObject {
    Q_OBJECT

private slots:
    // A plain QApplication: the platform's interfaces as TApplication
    // installs them.
    void initTestCase() { InstallAccessibleInterfaces(); }

    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void DefaultsAreThePlatforms()
    {
        TTrackBar Bar;
        QCOMPARE(Bar.Orientation(), TTrackBar::trHorizontal);
        QCOMPARE(Bar.Min(), 0);
        QCOMPARE(Bar.Max(), 10);
        QCOMPARE(Bar.Position(), 0);
        QCOMPARE(Bar.LineSize(), 1);
        QCOMPARE(Bar.PageSize(), 2);
        QCOMPARE(Bar.Frequency(), 1);
        QVERIFY(Bar.focusPolicy() & Qt::TabFocus);
    }

    void SetPositionClampsAndRaisesNoOnChange_data()
    {
        QTest::addColumn<int>("Set");
        QTest::addColumn<int>("Position");
        QTest::newRow("inside") << 7 << 7;
        QTest::newRow("above Max") << 25 << 20;
        QTest::newRow("below Min") << -3 << 0;
    }
    void SetPositionClampsAndRaisesNoOnChange()
    {
        QFETCH(int, Set);
        QFETCH(int, Position);
        Track Bar;
        Bar.SetPosition(3);
        QSignalSpy Changes(&Bar, &TTrackBar::OnChange);
        QSignalSpy Values(&Bar, &QSlider::valueChanged);
        Bar.SetPosition(Set);
        QCOMPARE(Bar.Position(), Position);
        QCOMPARE(Bar.sliderPosition(), Position);
        QCOMPARE(Changes.count(), 0);
        // The QSlider's own signals are not blocked: others still hear it.
        QCOMPARE(Values.count(), 1);
    }

    void VerticalTrackHasZeroAtTheTopAndTicksBothSides()
    {
        Track Bar;
        Bar.SetPosition(0);
        const int Top = Bar.Handle().center().y();
        Bar.SetPosition(20);
        const int Bottom = Bar.Handle().center().y();
        QVERIFY2(Top < Bottom, qPrintable(QString("%1 %2").arg(Top).arg(Bottom)));
        QCOMPARE(Bar.tickPosition(), QSlider::TicksBothSides);
        QCOMPARE((Bar.Max() - Bar.Min()) / Bar.Frequency() + 1, 21);
    }

    void OnChangeComesAfterTheThumbHasMoved()
    {
        Track Bar;
        Bar.SetPosition(10);
        int Seen = -1;
        connect(&Bar, &TTrackBar::OnChange, &Bar, [&](QObject* Sender) {
            QCOMPARE(Sender, &Bar);
            Seen = Bar.Position();
        });
        QTest::keyClick(&Bar, Qt::Key_Down);
        QCOMPARE(Seen, 11);
    }

    void UnchangedPositionStillRaisesOnChange()
    {
        Track Bar;
        QSignalSpy Changes(&Bar, &TTrackBar::OnChange);
        QTest::keyClick(&Bar, Qt::Key_Home);
        QCOMPARE(Bar.Position(), 0);
        QCOMPARE(Changes.count(), 1);
    }

    void OtherKeysTravelOn()
    {
        Track Bar;
        QKeyEvent Enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&Bar, &Enter);
        QVERIFY(!Enter.isAccepted());
    }

    void ClickInTheChannelMovesOnePageTowardsIt_data()
    {
        QTest::addColumn<bool>("Below");
        QTest::addColumn<int>("Position");
        QTest::newRow("below the thumb") << true << 12;
        QTest::newRow("above the thumb") << false << 8;
    }
    void ClickInTheChannelMovesOnePageTowardsIt()
    {
        QFETCH(bool, Below);
        QFETCH(int, Position);
        Track Bar;
        Bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Bar));
        Bar.SetPosition(10);
        QSignalSpy Changes(&Bar, &TTrackBar::OnChange);
        const QRect Handle = Bar.Handle();
        const QRect Groove = Bar.Groove();
        const QPoint Target(Handle.center().x(), Below ? Groove.bottom() - 2 : Groove.top() + 2);
        QVERIFY(!Handle.contains(Target));
        QTest::mouseClick(&Bar, Qt::LeftButton, Qt::NoModifier, Target);
        QCOMPARE(Bar.Position(), Position);
        QVERIFY(Changes.count() >= 1);
    }

    void DraggingMovesStepByStepAndReportsEachMove()
    {
        Track Bar;
        Bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Bar));
        Bar.SetPosition(0);
        QList<int> Seen;
        connect(&Bar, &TTrackBar::OnChange, &Bar, [&] { Seen << Bar.Position(); });
        const QPoint Start = Bar.Handle().center();
        Bar.SetPosition(5);
        const QPoint Five = Bar.Handle().center();
        Bar.SetPosition(0);
        QTest::mousePress(&Bar, Qt::LeftButton, Qt::NoModifier, Start);
        for (int Y = Start.y() + 1; Y <= Five.y(); ++Y)
            QTest::mouseMove(&Bar, QPoint(Start.x(), Y));
        QTest::mouseRelease(&Bar, Qt::LeftButton, Qt::NoModifier, Five);
        QCOMPARE(Bar.Position(), 5);
        QVERIFY(Seen.size() >= 5);
        for (int Step = 1; Step <= 5; ++Step)
            QVERIFY2(Seen.contains(Step), qPrintable(QString("never at %1").arg(Step)));
        for (qsizetype I = 1; I < Seen.size(); ++I)
            QVERIFY(Seen[I] >= Seen[I - 1]);
    }

    void WheelDownMovesTheThumbDownAndRaisesOnChange()
    {
        Track Bar;
        Bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&Bar));
        Bar.SetPosition(10);
        QSignalSpy Changes(&Bar, &TTrackBar::OnChange);
        const QPointF At = Bar.rect().center();
        QWheelEvent Down(At, Bar.mapToGlobal(At), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Bar, &Down);
        QCOMPARE(Changes.count(), 1);
        QVERIFY(Bar.Position() > 10);
    }

    // Assistive technology reads the track through its reading (here 100 at
    // the top, 0 at the bottom, 5 a step) and sets it by a value: the
    // position whose reading is nearest, raised as the user's move.
    void ValueSetFromOutsideIsTheNearestPositionAndTheUsersMove_data()
    {
        QTest::addColumn<double>("Value");
        QTest::addColumn<int>("Position");
        QTest::addColumn<int>("Changes");
        QTest::newRow("a step's reading") << 45.0 << 11 << 1;
        QTest::newRow("between two steps") << 47.4 << 11 << 1;
        QTest::newRow("above the top") << 130.0 << 0 << 1;
        QTest::newRow("below the bottom") << -7.0 << 20 << 1;
        QTest::newRow("not a number") << std::nan("") << 3 << 0;
        QTest::newRow("infinite") << HUGE_VAL << 3 << 0;
    }
    void ValueSetFromOutsideIsTheNearestPositionAndTheUsersMove()
    {
        QFETCH(double, Value);
        QFETCH(int, Position);
        QFETCH(int, Changes);
        Track Bar;
        SetTrackReading(Bar,
            { [](int At, int) { return 100.0 - 5.0 * At; },
                [](int At, int) { return QString("%1 %").arg(100 - 5 * At); } });
        Bar.SetPosition(3);
        QSignalSpy Raised(&Bar, &TTrackBar::OnChange);
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(&Bar);
        QAccessibleValueInterface* Reading = Accessible->valueInterface();
        QCOMPARE(Reading->currentValue().toDouble(), 85.0);
        QCOMPARE(Accessible->text(QAccessible::Value), QString("85 %"));
        QCOMPARE(Reading->minimumValue().toDouble(), 0.0);
        QCOMPARE(Reading->maximumValue().toDouble(), 100.0);
        QCOMPARE(Reading->minimumStepSize().toDouble(), 5.0);
        Reading->setCurrentValue(Value);
        QCOMPARE(Bar.Position(), Position);
        QCOMPARE(Raised.count(), Changes);
    }

    // Without a reading of its own a track reads as its Position.
    void ByDefaultTheValueIsThePosition()
    {
        Track Bar;
        Bar.SetPosition(7);
        QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(&Bar);
        QCOMPARE(Accessible->role(), QAccessible::Slider);
        QCOMPARE(Accessible->valueInterface()->currentValue().toDouble(), 7.0);
        QCOMPARE(Accessible->text(QAccessible::Value), QString("7"));
        QCOMPARE(Accessible->valueInterface()->maximumValue().toDouble(), 20.0);
        QCOMPARE(Accessible->valueInterface()->minimumStepSize().toDouble(), 1.0);
    }
};

QTEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
