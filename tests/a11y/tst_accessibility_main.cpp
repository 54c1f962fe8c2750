// SPDX-License-Identifier: MIT
// What a screen reader gets from the main window "Tintbox 1.1" and from the
// result box: the picture button by its command, the menu's items with their
// check marks, and the result's edit field named by its prompt.
#include "common/forms.h"
#include "platform/bitbtn.h"
#include "platform/querybox.h"
#include "ui/Unit1.h"
#include "ui/getcolor.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace {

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
        QCOMPARE(Accessible(Form1)->text(QAccessible::Name), QString("Tintbox 1.1"));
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
        QCOMPARE(Entry->role(), QAccessible::MenuItem);
        QCOMPARE(Entry->state().checkable, Checkable);
        QVERIFY(!Entry->state().checked);
    }

    // The check mark a screen reader reports follows the option.
    void RetainCheckMarkIsReported()
    {
        Form1->Retaincolorsetting1Click(Form1->Retaincolorsetting1);
        QVERIFY(MenuEntry(Form1->File1, "Retain color setting")->state().checked);
        Form1->Retaincolorsetting1Click(Form1->Retaincolorsetting1);
        QVERIFY(!MenuEntry(Form1->File1, "Retain color setting")->state().checked);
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

    // The result box's field is named by its prompt and holds the string.
    void ResultFieldIsNamedByThePrompt()
    {
        QString Seen[3];
        QAccessible::Role Role = QAccessible::NoRole;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            QWidget* Box = QApplication::activeModalWidget();
            QLineEdit* Edit = Box->findChild<QLineEdit*>();
            QVERIFY(Edit);
            QAccessibleInterface* Field = Accessible(Edit);
            Role = Field->role();
            Seen[0] = Field->text(QAccessible::Name);
            Seen[1] = Field->text(QAccessible::Value);
            Seen[2] = Accessible(Box)->text(QAccessible::Name);
            QTest::keyClick(Edit, Qt::Key_Escape);
        });
        QString S = "1.000000 0.500000 0.000000";
        InputQuery("Quake color string", "This is the _color string that represents your color", S);
        QCOMPARE(Role, QAccessible::EditableText);
        QCOMPARE(Seen[0], QString("This is the _color string that represents your color"));
        QCOMPARE(Seen[1], QString("1.000000 0.500000 0.000000"));
        QCOMPARE(Seen[2], QString("Quake color string"));
    }
};

TINTBOX_TEST_MAIN(TestAccessibilityMain)
#include "tst_accessibility_main.moc"
