// SPDX-License-Identifier: MIT
// What a screen reader gets from the "Light Color Selection" dialog: every
// control a user acts on, by its accessible role, name and value, read
// through QAccessible as an assistive technology reads them.
#include "common/forms.h"
#include "common/input.h"
#include "common/modal.h"
#include "common/tracks.h"
#include "platform/modal.h"
#include "ui/getcolor.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>

#include <vector>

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

    void DialogIsAWindowNamedByItsCaption()
    {
        QAccessibleInterface* Window = Accessible(Form());
        QCOMPARE(Window->role(), QAccessible::Window);
        QCOMPARE(Window->text(QAccessible::Name), QString("Light Color Selection"));
    }

    void TracksAreSlidersNamedByColourWithTheirPosition_data()
    {
        QTest::addColumn<QString>("Track");
        QTest::addColumn<QString>("Name");
        // clang-format off
        QTest::newRow("red") << "tRed" << "Red";
        QTest::newRow("green") << "tGreen" << "Green";
        QTest::newRow("blue") << "tBlue" << "Blue";
        // clang-format on
    }
    void TracksAreSlidersNamedByColourWithTheirPosition()
    {
        QFETCH(QString, Track);
        QFETCH(QString, Name);
        TTrackBar* Bar = Named<TTrackBar>(Track);
        QAccessibleInterface* Interface = Accessible(Bar);
        QCOMPARE(Interface->role(), QAccessible::Slider);
        QCOMPARE(Interface->text(QAccessible::Name), Name);
        QVERIFY(Interface->text(QAccessible::Description).contains("0 is full"));
        QVERIFY(Interface->state().focusable);

        QAccessibleValueInterface* Value = Interface->valueInterface();
        QVERIFY(Value);
        QCOMPARE(Value->minimumValue().toInt(), 0);
        QCOMPARE(Value->maximumValue().toInt(), 20);
        QCOMPARE(Value->currentValue().toInt(), 0);

        // The user's keys move the value a screen reader reads.
        Bar->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Bar);
        QTest::keyClick(Bar, Qt::Key_PageDown);
        QTest::keyClick(Bar, Qt::Key_Down);
        QCOMPARE(Value->currentValue().toInt(), 3);
        QCOMPARE(Interface->text(QAccessible::Value), QString("3"));
        QVERIFY(Interface->state().focused);
    }

    // What a screen reader reads of the preview follows the user's moves.
    void TrackMoveChangesTheSpokenPreviewColour()
    {
        QAccessibleInterface* Preview = Accessible(Form()->ColorPanel);
        QCOMPARE(Preview->text(QAccessible::Description), QString("White"));
        Form()->tGreen->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), Form()->tGreen);
        QTest::keyClick(Form()->tGreen, Qt::Key_End);
        QCOMPARE(Preview->text(QAccessible::Description), QString("Fuchsia"));
        QTest::keyClick(Form()->tGreen, Qt::Key_Up);
        QCOMPARE(Preview->text(QAccessible::Description), QString("Red 255, green 12, blue 255"));
    }

    // A value set from outside (a screen reader's "set value") moves the track
    // as a user would not, but within Min..Max.
    void SliderValueSetFromAssistiveTechnologyIsClamped()
    {
        QAccessibleValueInterface* Value = Accessible(Form()->tBlue)->valueInterface();
        Value->setCurrentValue(25);
        QCOMPARE(Form()->tBlue->Position(), 20);
        Value->setCurrentValue(7);
        QCOMPARE(Form()->tBlue->Position(), 7);
    }

    void SwatchesAreButtonsNamedByColour_data()
    {
        QTest::addColumn<QString>("Swatch");
        QTest::addColumn<QString>("Name");
        // clang-format off
        QTest::newRow("Panel3") << "Panel3" << "Red";
        QTest::newRow("Panel4") << "Panel4" << "Lime";
        QTest::newRow("Panel5") << "Panel5" << "Blue";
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

    void ButtonsAreNamedByCaption_data()
    {
        QTest::addColumn<QString>("Button");
        QTest::addColumn<QString>("Name");
        // clang-format off
        QTest::newRow("OK") << "BitBtn2" << "OK";
        QTest::newRow("Cancel") << "BitBtn1" << "Cancel";
        QTest::newRow("Color Dialog") << "BitBtn3" << "Color Dialog";
        // clang-format on
    }
    void ButtonsAreNamedByCaption()
    {
        QFETCH(QString, Button);
        QFETCH(QString, Name);
        QAccessibleInterface* Interface = Accessible(Named<TBitBtn>(Button));
        QCOMPARE(Interface->role(), QAccessible::Button);
        QCOMPARE(Interface->text(QAccessible::Name), Name);
        QVERIFY(Interface->actionInterface());
        QVERIFY(
            Interface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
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

    void PreviewIsAPictureDescribedByItsColour_data()
    {
        QTest::addColumn<lightcolor::Positions>("Tracks");
        QTest::addColumn<QString>("Colour");
        // clang-format off
        QTest::newRow("full intensity") << lightcolor::Positions { 0, 0, 0 } << "White";
        QTest::newRow("no intensity") << lightcolor::Positions { 20, 20, 20 } << "Black";
        QTest::newRow("red alone and lower") << lightcolor::Positions { 4, 20, 20 } << "Dark red";
        QTest::newRow("mixed") << lightcolor::Positions { 1, 4, 10 } << "Red 242, green 204, blue 127";
        // clang-format on
    }
    void PreviewIsAPictureDescribedByItsColour()
    {
        QFETCH(lightcolor::Positions, Tracks);
        QFETCH(QString, Colour);
        testing::SetTracks(Tracks);
        Form()->UpdateColorValue(Form()->tRed);
        QAccessibleInterface* Interface = Accessible(Form()->ColorPanel);
        QCOMPARE(Interface->role(), QAccessible::Graphic);
        QCOMPARE(Interface->text(QAccessible::Name), QString("Preview"));
        QCOMPARE(Interface->text(QAccessible::Description), Colour);
        QVERIFY(!Interface->state().focusable);
        QVERIFY(!Interface->actionInterface() || Interface->actionInterface()->actionNames().isEmpty());
    }

    // Whatever a user can reach with Tab or the mouse says what it is.
    void EveryControlAUserActsOnHasANameAndRole()
    {
        int Controls = 0;
        for (QWidget* Widget : Form()->findChildren<QWidget*>()) {
            const auto* Panel = qobject_cast<TPanel*>(Widget);
            const bool ActedOn = Widget->focusPolicy() != Qt::NoFocus || (Panel && Panel->Clickable());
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
