// SPDX-License-Identifier: MIT
// TTrackBar: changes from code are silent, every user scroll action raises
// OnChange after the thumb has moved, and a vertical track has 0 at the top.
// (Each key on a focused track is checked on the dialog's tracks.)
#include "common/modal.h"
#include "platform/trackbar.h"

#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QtTest>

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
};

QTEST_MAIN(TestTrackBar)
#include "tst_trackbar.moc"
