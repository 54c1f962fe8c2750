// SPDX-License-Identifier: MIT
// What a screen reader gets from the main window "Tintbox 1.1", read through
// QAccessible, the layer every platform's bridge reads (the Windows build
// runs these too), where the screen-reader suite through AT-SPI
// (atspi_checks.py) does not look: the picture button by its command, which
// items of the menu can be checked, and the menu's access key.
#include "common/forms.h"
#include "platform/bitbtn.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QAccessible>
#include <QMenu>
#include <QVersionNumber>
#include <QtTest>

namespace {

// The role a checkable item must have: under an AT-SPI bridge that drops
// the checkable state (Qt's before 6.8, the version running now) a check
// box, else a menu item (CheckableItemRole, platform/accessibleversions.h).
QAccessible::Role CheckableRoleExpected()
{
#if QT_CONFIG(accessibility_atspi_bridge)
    if (QVersionNumber::fromString(QString::fromLatin1(qVersion())) < QVersionNumber(6, 8, 0))
        return QAccessible::CheckBox;
#endif
    return QAccessible::MenuItem;
}

QAccessibleInterface* Accessible(QObject* Object)
{
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    if (!Interface)
        qFatal("no accessible interface for %s", qPrintable(Object->objectName()));
    return Interface;
}

// The accessible child of Menu whose name is Name, or null.
QAccessibleInterface* MenuEntry(QMenu* Menu, const QString& Name)
{
    QAccessibleInterface* Interface = Accessible(Menu);
    for (int I = 0; I < Interface->childCount(); ++I)
        if (QAccessibleInterface* Child = Interface->child(I);
            Child && Child->text(QAccessible::Name) == Name)
            return Child;
    return nullptr;
}

} // namespace

class TestAccessibilityMain : public QObject {
    Q_OBJECT

    testing::ProgramForms FForms;

public:
    enum Showing { Never, Normal, Minimised };
    Q_ENUM(Showing)

private slots:
    void init() { FForms.Create(); }
    void cleanup()
    {
        FForms.Destroy();
        for (QWidget* W : QApplication::topLevelWidgets())
            QVERIFY2(!W->isVisible(), qPrintable(W->objectName() + " left open"));
    }

    void PictureButtonIsNamedByItsCommand()
    {
        QAccessibleInterface* Button = Accessible(Form1->GetColorBtn);
        QCOMPARE(Button->role(), QAccessible::Button);
        QCOMPARE(Button->text(QAccessible::Name), QString("Get Color"));
        QVERIFY(Button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // A reader names a window by its caption whenever it reads it: the
    // dialog before it ever opens, and the main window minimised too.
    void WindowsAreNamedByTheirCaptions_data()
    {
        QTest::addColumn<bool>("Main");
        QTest::addColumn<Showing>("Shown");
        QTest::addColumn<QString>("Name");
        QTest::newRow("main window never shown") << true << Never << "Tintbox 1.1";
        QTest::newRow("main window shown") << true << Normal << "Tintbox 1.1";
        QTest::newRow("main window minimised") << true << Minimised << "Tintbox 1.1";
        QTest::newRow("dialog never shown") << false << Never << "Light Color Selection";
    }
    void WindowsAreNamedByTheirCaptions()
    {
        QFETCH(bool, Main);
        QFETCH(Showing, Shown);
        QFETCH(QString, Name);
        QWidget* Window = Main ? static_cast<QWidget*>(Form1) : GetColorForm;
        if (Shown == Normal) {
            Window->show();
            QVERIFY(QTest::qWaitForWindowExposed(Window));
        } else if (Shown == Minimised) {
            Window->showMinimized();
            QVERIFY(Window->isMinimized());
        }
        QCOMPARE(Accessible(Window)->text(QAccessible::Name), Name);
        Window->hide();
    }

    void MenuItemsAreNamedWithTheirCheckMarks_data()
    {
        QTest::addColumn<QString>("Name");
        QTest::addColumn<bool>("Checkable");
        QTest::newRow("Get Color") << "Get Color" << false;
        QTest::newRow("Retain color setting") << "Retain color setting" << true;
        QTest::newRow("Always on top") << "Always on top" << true;
    }
    void MenuItemsAreNamedWithTheirCheckMarks()
    {
        QFETCH(QString, Name);
        QFETCH(bool, Checkable);
        QAccessibleInterface* Entry = MenuEntry(Form1->File1, Name);
        QVERIFY2(Entry, qPrintable(Name));
        QCOMPARE(Entry->role(), Checkable ? CheckableRoleExpected() : QAccessible::MenuItem);
        QCOMPARE(Entry->state().checkable, Checkable);
        QVERIFY(!Entry->state().checked);
        QVERIFY(Entry->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    }

    // The "Edit" menu has its access key, which a screen reader announces.
    void EditMenuHasItsAccessKey()
    {
        QAccessibleInterface* Bar = Accessible(Form1->menuBar());
        QCOMPARE(Bar->role(), QAccessible::MenuBar);
        QAccessibleInterface* Edit = nullptr;
        for (int I = 0; I < Bar->childCount(); ++I)
            if (Bar->child(I)->text(QAccessible::Name) == "Edit")
                Edit = Bar->child(I);
        QVERIFY(Edit);
        QCOMPARE(Edit->text(QAccessible::Accelerator), QString("Alt+E"));
    }
};

TINTBOX_TEST_MAIN(TestAccessibilityMain)
#include "tst_accessibility_main.moc"
