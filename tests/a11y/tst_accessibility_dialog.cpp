// SPDX-License-Identifier: MIT
// What a screen reader gets from the "Light Color Selection" dialog, read
// through QAccessible, the layer every platform's bridge reads (the Windows
// build runs these too): what the screen-reader suite through AT-SPI
// (atspi_checks.py) does not see there, the tracks' text for each position
// and their values set out of range, each swatch's name and its press, the
// default button, and that every control a user acts on is named.
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/tracks.h"
#include "platform/modal.h"
#include "ui/getcolor.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

namespace {

TGetColorForm* Form()
{
    return GetColorForm;
}

QAccessibleInterface* Accessible(QObject* Object)
{
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    if (!Interface)
        qFatal("no accessible interface for %s", qPrintable(Object->objectName()));
    return Interface;
}

template <class T> T* Named(const QString& Name)
{
    return testing::Named<T>(Form(), Name);
}

} // namespace

class TestAccessibilityDialog : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

private slots:
    void initTestCase() { FForms.Create(); }
    void cleanupTestCase() { FForms.Destroy(); }
    // Each test looks at the dialog shown and active, as a user meets it.
    void init()
    {
        testing::SetTracks({ 0, 0, 0 });
        Form()->ColorPanel->SetColor(Form()->GetColorValue());
        Form()->show();
        ActivateForm(Form());
        QVERIFY(testing::WaitActive(Form()));
    }
    void cleanup()
    {
        Form()->hide();
        testing::VerifyNoLeakedWindows();
    }

    // Each position's value and text (which some bridges carry, Windows'
    // among them) is the intensity that the _color text writes for it.
    void TracksReadAsTheIntensityOfTheColourText_data()
    {
        QTest::addColumn<int>("Position");
        QTest::addColumn<double>("Value");
        QTest::addColumn<QString>("Text");
        // clang-format off
        QTest::newRow("full") << 0 << 1.0 << "1.00";
        QTest::newRow("one step down") << 1 << 0.95 << "0.95";
        QTest::newRow("half") << 10 << 0.5 << "0.50";
        QTest::newRow("one step up from none") << 19 << 0.05 << "0.05";
        QTest::newRow("none") << 20 << 0.0 << "0.00";
        // clang-format on
    }
    void TracksReadAsTheIntensityOfTheColourText()
    {
        QFETCH(int, Position);
        QFETCH(double, Value);
        QFETCH(QString, Text);
        for (TTrackBar* Track : { Form()->tRed, Form()->tGreen, Form()->tBlue }) {
            Track->SetPosition(Position);
            QAccessibleInterface* Interface = Accessible(Track);
            QCOMPARE(Interface->valueInterface()->currentValue().toDouble(), Value);
            QCOMPARE(Interface->text(QAccessible::Value), Text);
        }
    }

    // A value out of range goes to the nearest end and is the user's move:
    // the preview follows; a value that is no number moves nothing.
    void TrackValueOutOfRangeGoesToTheEnd_data()
    {
        QTest::addColumn<QVariant>("Value");
        QTest::addColumn<int>("Position");
        QTest::addColumn<QString>("Preview");
        // clang-format off
        QTest::newRow("above full") << QVariant(1.7) << 0 << "Red 255, green 191, blue 191";
        QTest::newRow("below none") << QVariant(-0.2) << 20 << "Red 0, green 191, blue 191";
        QTest::newRow("not a number") << QVariant(QStringLiteral("bright")) << 7 << "Silver";
        // clang-format on
    }
    void TrackValueOutOfRangeGoesToTheEnd()
    {
        QFETCH(QVariant, Value);
        QFETCH(int, Position);
        QFETCH(QString, Preview);
        Form()->QuickColorValue(Named<TPanel>("Panel7"));
        Form()->tRed->SetPosition(7);
        Accessible(Form()->tRed)->valueInterface()->setCurrentValue(Value);
        QCOMPARE(Form()->tRed->Position(), Position);
        QCOMPARE(Accessible(Form()->ColorPanel)->text(QAccessible::Description), Preview);
    }

    void SwatchesAreButtonsNamedByColour_data()
    {
        QTest::addColumn<QString>("Swatch");
        QTest::addColumn<QString>("Name");
        // clang-format off
        QTest::newRow("Panel3") << "Panel3" << "Red, above the tracks";
        QTest::newRow("Panel4") << "Panel4" << "Lime, above the tracks";
        QTest::newRow("Panel5") << "Panel5" << "Blue, above the tracks";
        QTest::newRow("Panel6") << "Panel6" << "White";
        QTest::newRow("Panel7") << "Panel7" << "Silver";
        QTest::newRow("Panel8") << "Panel8" << "Gray";
        QTest::newRow("Panel9") << "Panel9" << "Black";
        QTest::newRow("Panel10") << "Panel10" << "Red";
        QTest::newRow("Panel11") << "Panel11" << "Lime";
        QTest::newRow("Panel12") << "Panel12" << "Blue";
        QTest::newRow("Panel13") << "Panel13" << "Yellow";
        QTest::newRow("Panel14") << "Panel14" << "Dark red";
        QTest::newRow("Panel15") << "Panel15" << "Dark green";
        QTest::newRow("Panel16") << "Panel16" << "Dark blue";
        QTest::newRow("Panel17") << "Panel17" << "Fuchsia";
        QTest::newRow("Panel18") << "Panel18" << "Maroon";
        QTest::newRow("Panel19") << "Panel19" << "Green";
        QTest::newRow("Panel20") << "Panel20" << "Navy";
        QTest::newRow("Panel21") << "Panel21" << "Teal";
        // clang-format on
    }
    // Pressing a swatch through accessibility does what a click does.
    void SwatchesAreButtonsNamedByColour()
    {
        QFETCH(QString, Swatch);
        QFETCH(QString, Name);
        TPanel* Panel = Named<TPanel>(Swatch);
        QAccessibleInterface* Interface = Accessible(Panel);
        QCOMPARE(Interface->role(), QAccessible::Button);
        QCOMPARE(Interface->text(QAccessible::Name), Name);
        QAccessibleActionInterface* Actions = Interface->actionInterface();
        QVERIFY(Actions);
        QCOMPARE(Actions->actionNames(), QStringList { QAccessibleActionInterface::pressAction() });
        QSignalSpy Clicks(Panel, &TPanel::OnClick);
        Actions->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(Clicks.count(), 1);
        QCOMPARE(Form()->ColorPanel->Color(), Panel->Color());
    }

    // "Default" is said of the button that Enter presses: the focused
    // button, or OK while a track has the focus.
    void DefaultStateIsOnTheButtonEnterPresses_data()
    {
        QTest::addColumn<QString>("Focus");
        QTest::addColumn<QString>("Default");
        // clang-format off
        QTest::newRow("OK focused") << "BitBtn2" << "BitBtn2";
        QTest::newRow("Cancel focused") << "BitBtn1" << "BitBtn1";
        QTest::newRow("Color Dialog focused") << "BitBtn3" << "BitBtn3";
        QTest::newRow("track focused after Cancel") << "tRed" << "BitBtn2";
        // clang-format on
    }
    void DefaultStateIsOnTheButtonEnterPresses()
    {
        QFETCH(QString, Focus);
        QFETCH(QString, Default);
        // Through Cancel first, so that a look left behind would show.
        Form()->BitBtn1->setFocus(Qt::TabFocusReason);
        QWidget* Target = Named<QWidget>(Focus);
        Target->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), Target);
        for (const char* Button : { "BitBtn2", "BitBtn1", "BitBtn3" })
            QCOMPARE(Accessible(Named<TBitBtn>(Button))->state().defaultButton,
                Default == QLatin1StringView(Button));
    }

    // Whatever a user can reach with Tab or the mouse says what it is.
    void EveryControlAUserActsOnHasANameAndRole()
    {
        int Controls = 0;
        for (QWidget* Widget : Form()->findChildren<QWidget*>()) {
            const auto* Panel = qobject_cast<TPanel*>(Widget);
            const bool ActedOn = Widget->focusPolicy() != Qt::NoFocus || (Panel && Panel->Swatch());
            if (!ActedOn || !Widget->isVisible())
                continue;
            ++Controls;
            QAccessibleInterface* Interface = Accessible(Widget);
            QVERIFY2(!Interface->text(QAccessible::Name).isEmpty(), qPrintable(Widget->objectName()));
            QVERIFY2(Interface->role() == QAccessible::Button || Interface->role() == QAccessible::Slider,
                qPrintable(Widget->objectName()));
        }
        // 3 buttons, 3 tracks, 19 swatches.
        QCOMPARE(Controls, 25);
    }

    // The panels that only hold controls are unnamed panes, so a screen reader
    // does not read them out as if they were something to press.
    void ContainerPanelsArePanes()
    {
        for (const char* Name : { "Panel1", "Panel2" }) {
            QAccessibleInterface* Interface = Accessible(Named<TPanel>(Name));
            QCOMPARE(Interface->role(), QAccessible::Pane);
            QVERIFY(Interface->text(QAccessible::Name).isEmpty());
        }
    }
};

TINTBOX_TEST_MAIN(TestAccessibilityDialog)
#include "tst_accessibility_dialog.moc"
