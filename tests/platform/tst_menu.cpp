// SPDX-License-Identifier: MIT
// The main menu's rules: an item's OnClick names the handler on the menu's
// form, choosing an item leaves its check mark to the program, "-" is a
// separator, access keys open the menu and choose items.

#include "common/input.h"
#include "common/modal.h"
#include "platform/menu.h"

#include <QMainWindow>
#include <QMenu>
#include <QStyleOptionMenuItem>
#include <QtTest>

#include <memory>

namespace {

// A menu that tells what it hands the style to draw for an item.
class ProbeMenu : public QMenu {
public:
    using QMenu::QMenu;

    // QMenu keeps initStyleOption protected, so the step into this subclass is what lets a test
    // read the option. Nothing is painted and the menu need not be open.
    QStyleOptionMenuItem Drawn(QAction* Item) const
    {
        QStyleOptionMenuItem Option;
        initStyleOption(&Option, Item);
        return Option;
    }
};

// A window with the menu "&Edit": "&Get Color", "Retain color setting"
// (checkable), "-", "&Always on top" (checkable), built in the order uic
// uses: menu into the bar first, then the items, then the captions, then
// the handlers. With ItemsFirst the items, captions already set, are added
// before the menu joins the bar.
struct MenuWindow {
    // Owns the whole tree: the bar and the items are created with the window as parent and the
    // menu with the bar, so the raw pointers below are good only as long as this lives.
    std::unique_ptr<QMainWindow> Window;
    TMainMenu* Bar = nullptr;
    ProbeMenu* Edit = nullptr;
    TMenuItem* Get = nullptr;
    TMenuItem* Retain = nullptr;
    TMenuItem* Separator = nullptr;
    TMenuItem* OnTop = nullptr;

    // The form is taken over by value. A caller that wants to look at its own kind of form
    // afterwards must keep a raw pointer before moving it in, as the OnClick test does.
    explicit MenuWindow(
        bool ItemsFirst = false, std::unique_ptr<QMainWindow> Form = std::make_unique<QMainWindow>())
        : Window(std::move(Form))
    {
        Get = new TMenuItem(Window.get());
        Retain = new TMenuItem(Window.get());
        Retain->setCheckable(true);
        // Created like any other item. Nothing here marks it as a separator; that has to follow
        // from the caption it gets in SetCaptions.
        Separator = new TMenuItem(Window.get());
        OnTop = new TMenuItem(Window.get());
        OnTop->setCheckable(true);
        Bar = new TMainMenu(Window.get());
        Edit = new ProbeMenu(Bar);
        Window->setMenuBar(Bar);
        // The flag decides two orders at once. With it, captions are set first and the bar meets a
        // menu that is already filled; without it, the menu joins the bar empty, the items arrive
        // one by one with no text, and the captions change last. The menu's rules must hold for
        // both.
        if (ItemsFirst)
            SetCaptions();
        if (!ItemsFirst)
            Bar->addAction(Edit->menuAction());
        Edit->addAction(Get);
        Edit->addAction(Retain);
        Edit->addAction(Separator);
        Edit->addAction(OnTop);
        if (ItemsFirst)
            Bar->addAction(Edit->menuAction());
        else
            SetCaptions();
        Window->setCentralWidget(new QWidget(Window.get()));
        Window->resize(200, 80);
    }

    // The ampersands are the access keys the key test presses: E for the menu, G and A for two of
    // the items. "Retain color setting" has none.
    void SetCaptions()
    {
        Get->setText(QStringLiteral("&Get Color"));
        Retain->setText(QStringLiteral("Retain color setting"));
        Separator->setText(QStringLiteral("-"));
        OnTop->setText(QStringLiteral("&Always on top"));
        Edit->setTitle(QStringLiteral("&Edit"));
    }
};

} // namespace

// A form with click handlers of each shape, recording what they were given.
class HandlerForm : public QMainWindow {
    Q_OBJECT

public:
    // This list and the two after it grow together, one entry for each handler call, so the same
    // index speaks of the same call in all three.
    QStringList Calls;
    QList<QObject*> Senders;
    QList<bool> MarksSeen;
    // Must be set before a handler runs, because Record reads its mark without checking for null.
    QAction* Watched = nullptr;

public slots:
    void WithSender(QObject* Sender) { Record(QStringLiteral("WithSender(Sender)"), Sender); }
    void WithoutArguments() { Record(QStringLiteral("WithoutArguments()"), nullptr); }
    // The two overloads record different text, which is how the test tells which one was picked
    // when both exist.
    void Both(QObject* Sender) { Record(QStringLiteral("Both(Sender)"), Sender); }
    void Both() { Record(QStringLiteral("Both()"), nullptr); }

private:
    // A handler without arguments passes nullptr, so Senders keeps its place in step with Calls.
    void Record(const QString& Call, QObject* Sender)
    {
        Calls << Call;
        Senders << Sender;
        // Read during the call, not after it: once the trigger has returned, the mark could no
        // longer tell what the handler itself saw.
        MarksSeen << Watched->isChecked();
    }
};

class TestMenu : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row too, so a window left behind is reported against the
    // row that left it.
    void cleanup() { testing::VerifyNoLeakedWindows(); }

    void ChoosingAnItemLeavesTheCheckMarkToTheHandler_data()
    {
        QTest::addColumn<bool>("ItemsFirst");
        QTest::addColumn<bool>("CheckedBefore");
        QTest::addColumn<bool>("HandlerToggles");
        // Two values for each of three flags give eight rows, named for instance "items first
        // checked handler toggles".
        for (const bool ItemsFirst : { false, true })
            for (const bool Before : { false, true })
                for (const bool Toggles : { false, true })
                    QTest::addRow("%s %s handler %s", ItemsFirst ? "items first" : "menu first",
                        Before ? "checked" : "unchecked", Toggles ? "toggles" : "does nothing")
                        << ItemsFirst << Before << Toggles;
    }
    void ChoosingAnItemLeavesTheCheckMarkToTheHandler()
    {
        QFETCH(bool, ItemsFirst);
        QFETCH(bool, CheckedBefore);
        QFETCH(bool, HandlerToggles);
        MenuWindow W(ItemsFirst);
        // setChecked emits toggled but not triggered, so preparing the mark does not count as
        // choosing the item.
        W.Retain->setChecked(CheckedBefore);
        QList<bool> SeenByHandler;
        QObject::connect(W.Retain, &QAction::triggered, W.Window.get(), [&] {
            SeenByHandler << W.Retain->isChecked();
            if (HandlerToggles)
                W.Retain->setChecked(!W.Retain->isChecked());
        });
        // Qt flips a checkable action before it emits triggered. Starting unchecked, the handler
        // must still see false; the mark then ends true if the handler toggles it and false if it
        // does nothing.
        W.Retain->trigger();
        // Comparing with a list of one entry also shows that the handler ran exactly once.
        QCOMPARE(SeenByHandler, QList<bool> { CheckedBefore });
        QCOMPARE(W.Retain->isChecked(), HandlerToggles ? !CheckedBefore : CheckedBefore);
        // The mark must not be kept by the simple means of making the item uncheckable.
        QVERIFY(W.Retain->isCheckable());
    }

    void OnClickNamesTheHandlerOnTheMenusForm_data()
    {
        QTest::addColumn<QByteArray>("OnClick");
        // An empty Called stands for a row in which no handler may run.
        QTest::addColumn<QString>("Called");
        QTest::addColumn<bool>("GetsSender");
        QTest::newRow("a handler taking the sender")
            << QByteArray("WithSender") << QStringLiteral("WithSender(Sender)") << true;
        QTest::newRow("a handler without arguments")
            << QByteArray("WithoutArguments") << QStringLiteral("WithoutArguments()") << false;
        QTest::newRow("both shapes the one taking the sender")
            << QByteArray("Both") << QStringLiteral("Both(Sender)") << true;
        QTest::newRow("no such slot") << QByteArray("Missing") << QString() << false;
        QTest::newRow("no OnClick") << QByteArray() << QString() << false;
    }
    void OnClickNamesTheHandlerOnTheMenusForm()
    {
        QFETCH(QByteArray, OnClick);
        QFETCH(QString, Called);
        QFETCH(bool, GetsSender);
        auto Owned = std::make_unique<HandlerForm>();
        HandlerForm* Form = Owned.get();
        MenuWindow W(false, std::move(Owned));
        Form->Watched = W.Retain;
        // The name is given only after the menu is complete, so it cannot be looked up while the
        // item is being added. An empty name leaves the property untouched.
        if (!OnClick.isEmpty())
            W.Retain->setProperty("OnClick", OnClick);
        // The expected warning quotes this object name.
        W.Retain->setObjectName(QStringLiteral("Retain"));
        // One round from each state of the mark, which is where the false and true in MarksSeen
        // come from.
        for (const bool Checked : { false, true }) {
            // ignoreMessage covers a single message and fails the test if it never comes, so it is
            // set up again in each round: every trigger has to warn, not just the first.
            if (OnClick == "Missing")
                QTest::ignoreMessage(QtWarningMsg,
                    "TMainMenu: HandlerForm has no slot Missing for "
                    "the OnClick of Retain");
            W.Retain->setChecked(Checked);
            W.Retain->trigger();
            // The handler decides the mark; these handlers leave it.
            QCOMPARE(W.Retain->isChecked(), Checked);
        }
        const QStringList Expected = Called.isEmpty() ? QStringList() : QStringList({ Called, Called });
        QCOMPARE(Form->Calls, Expected);
        if (!Called.isEmpty()) {
            // Raised after the menu has undone Qt's toggle.
            QCOMPARE(Form->MarksSeen, QList<bool>({ false, true }));
            // The sender is the chosen item itself, not the menu or the form.
            QObject* Sender = GetsSender ? W.Retain : nullptr;
            QCOMPARE(Form->Senders, QList<QObject*>({ Sender, Sender }));
        }
    }

    void DashCaptionIsASeparator()
    {
        for (const bool ItemsFirst : { false, true }) {
            MenuWindow W(ItemsFirst);
            QVERIFY(W.Separator->isSeparator());
            // A line only: Qt's styles would draw a caption beside it.
            QVERIFY2(W.Separator->text().isEmpty(), qPrintable(W.Separator->text()));
            // The style draws from this option rather than from the item, so the option is checked
            // as well.
            const QStyleOptionMenuItem Drawn = W.Edit->Drawn(W.Separator);
            QCOMPARE(Drawn.menuItemType, QStyleOptionMenuItem::Separator);
            QVERIFY2(Drawn.text.isEmpty(), qPrintable(Drawn.text));
            // The neighbours are checked so that a rule matching more than the lone dash would
            // show.
            QVERIFY(!W.Get->isSeparator());
            QVERIFY(!W.Retain->isSeparator());
            QVERIFY(!W.OnTop->isSeparator());
            QVERIFY(!W.Edit->menuAction()->isSeparator());
        }
    }

    void AccessKeysOpenTheMenuAndChooseAnItem_data()
    {
        QTest::addColumn<int>("Key");
        // Holds the caption with its ampersand, because text() returns it unstripped.
        QTest::addColumn<QString>("Chosen");
        QTest::newRow("G chooses Get Color") << int(Qt::Key_G) << QStringLiteral("&Get Color");
        QTest::newRow("A chooses Always on top") << int(Qt::Key_A) << QStringLiteral("&Always on top");
    }
    void AccessKeysOpenTheMenuAndChooseAnItem()
    {
        QFETCH(int, Key);
        QFETCH(QString, Chosen);
        MenuWindow W;
        QStringList Triggered;
        // All three items report into one list, so a single entry at the end also proves that no
        // other item was chosen. Item is captured by value because the loop variable is gone when
        // the lambda runs.
        for (QAction* Item : { W.Get, W.Retain, W.OnTop })
            QObject::connect(
                Item, &QAction::triggered, W.Window.get(), [&Triggered, Item] { Triggered << Item->text(); });
        W.Window->show();
        // Alt+E is matched as a shortcut, which needs the window to be active.
        QVERIFY(QTest::qWaitForWindowActive(W.Window.get()));
        QTest::keyClick(W.Window.get(), Qt::Key_E, Qt::AltModifier);
        // The next key goes to the menu itself, so it must be open first.
        QTRY_COMPARE(QApplication::activePopupWidget(), W.Edit);
        QTest::keyClick(W.Edit, Qt::Key(Key));
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(Triggered, QStringList { Chosen });
        // In the A row this shows that the chosen item did not keep Qt's toggle.
        QCOMPARE(W.OnTop->isChecked(), false);
        W.Window->hide();
    }

    void ClickingACheckableItemInTheOpenMenuKeepsItsMark()
    {
        MenuWindow W;
        int Clicks = 0;
        QObject::connect(W.OnTop, &QAction::triggered, W.Window.get(), [&] { ++Clicks; });
        W.Window->show();
        QVERIFY(QTest::qWaitForWindowActive(W.Window.get()));
        // The menu opens where the pointer is, as a context menu does.
        testing::PointAt(W.Window.get(), QPoint(1, 1));
        // popup returns at once, unlike exec, which leaves the test free to drive the open menu.
        W.Edit->popup(W.Window->mapToGlobal(QPoint(1, 1)));
        QTRY_COMPARE(QApplication::activePopupWidget(), W.Edit);
        testing::ChooseByMouse(W.Edit, W.OnTop);
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(Clicks, 1);
        // The item starts unchecked and was clicked once, so Qt's toggle alone would have left it
        // checked.
        QCOMPARE(W.OnTop->isChecked(), false);
        W.Window->hide();
    }
};

QTEST_MAIN(TestMenu)
#include "tst_menu.moc"
