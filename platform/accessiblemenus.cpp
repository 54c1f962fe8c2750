// SPDX-License-Identifier: MIT
#include "platform/accessiblemenus.h"

#include "platform/accessibleversions.h"
#include "platform/menu.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

// Whether Menu is one of a main menu's, at any depth.
bool InMainMenu(const QMenu* Menu, int Depth = 0)
{
    if (Menu == nullptr || Depth > 8)
        return false;
    if (qobject_cast<const TMainMenu*>(Menu->parentWidget()))
        return true;
    for (QObject* Shown : Menu->menuAction()->associatedObjects())
        if (qobject_cast<TMainMenu*>(Shown) || InMainMenu(qobject_cast<QMenu*>(Shown), Depth + 1))
            return true;
    return false;
}

// The first main menu bar or menu of a main menu that shows Item, if any.
QWidget* MainMenuOf(QAction* Item)
{
    for (QObject* Shown : Item->associatedObjects()) {
        if (auto* Bar = qobject_cast<TMainMenu*>(Shown))
            return Bar;
        if (auto* Menu = qobject_cast<QMenu*>(Shown); InMainMenu(Menu))
            return Menu;
    }
    return nullptr;
}

// What a menu and a menu bar both have, without a common base class: an
// item's place, the item the keyboard is on, and moving it there (which
// opens the item's submenu from a bar).
QRect ItemGeometry(const QWidget* Holder, QAction* Item)
{
    if (const auto* Menu = qobject_cast<const QMenu*>(Holder))
        return Menu->actionGeometry(Item);
    return static_cast<const QMenuBar*>(Holder)->actionGeometry(Item);
}

QAction* ActiveItem(const QWidget* Holder)
{
    if (const auto* Menu = qobject_cast<const QMenu*>(Holder))
        return Menu->activeAction();
    return static_cast<const QMenuBar*>(Holder)->activeAction();
}

void SetActiveItem(QWidget* Holder, QAction* Item)
{
    if (auto* Menu = qobject_cast<QMenu*>(Holder))
        Menu->setActiveAction(Item);
    else
        static_cast<QMenuBar*>(Holder)->setActiveAction(Item);
}

class TMenuAccessible : public QAccessibleWidget {
public:
    explicit TMenuAccessible(QMenu* Menu)
        : QAccessibleWidget(Menu, QAccessible::PopupMenu)
    {
    }

    QString text(QAccessible::Text Text) const override
    {
        const QString Own = QAccessibleWidget::text(Text);
        return Own.isEmpty() && Text == QAccessible::Name ? Menu()->windowTitle() : Own;
    }

    int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
    QAccessibleInterface* child(int Index) const override
    {
        const QList<QAction*> Items = Menu()->actions();
        return Index >= 0 && Index < Items.size() ? QAccessible::queryAccessibleInterface(Items[Index])
                                                  : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        return Child ? static_cast<int>(Menu()->actions().indexOf(qobject_cast<QAction*>(Child->object())))
                     : -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override
    {
        QAction* Item = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(X, Y)));
        return Item && !Item->isSeparator() ? QAccessible::queryAccessibleInterface(Item) : nullptr;
    }

    // The item in the bar or menu above that opens this menu.
    QAccessibleInterface* parent() const override
    {
        QAction* Opener = Menu()->menuAction();
        for (QObject* Shown : Opener->associatedObjects()) {
            auto* Above = qobject_cast<QWidget*>(Shown);
            if (!Above || !(qobject_cast<QMenuBar*>(Above) || qobject_cast<QMenu*>(Above)))
                continue;
            if (QAccessibleInterface* Holder = QAccessible::queryAccessibleInterface(Above))
                if (QAccessibleInterface* Item
                    = Holder->child(static_cast<int>(Above->actions().indexOf(Opener))))
                    return Item;
        }
        return QAccessibleWidget::parent();
    }

private:
    QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
};

// An item of a main menu's bar or of one of its menus (Holder). While its
// holder is disabled (its form disabled while another window runs modally,
// TModalBlock in platform/modal.h) it says so and offers no action, as Qt's
// own controls do, which Qt's interface for a bar's item does not.
class TMenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TMenuItemAccessible(QAction* Item, QWidget* Holder)
        : FItem(Item)
        , FHolder(Holder)
    {
    }

    bool isValid() const override { return FItem && FHolder; }
    QObject* object() const override { return FItem; }
    QWindow* window() const override { return FHolder ? FHolder->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FHolder); }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return Submenu() ? 1 : 0; }
    QAccessibleInterface* child(int Index) const override
    {
        return Index == 0 && Submenu() ? QAccessible::queryAccessibleInterface(Submenu()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override
    {
        return Child && Submenu() && Child->object() == Submenu() ? 0 : -1;
    }
    void setText(QAccessible::Text, const QString&) override { }

    QAccessible::Role role() const override
    {
        if (FItem && FItem->isSeparator())
            return QAccessible::Separator;
        return FItem && FItem->isCheckable() ? CheckableItemRole() : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text Text) const override
    {
        if (!FItem)
            return {};
        switch (Text) {
        case QAccessible::Name:
            return WithoutAccessKeyMark(FItem->text());
        case QAccessible::Accelerator:
            return (FItem->shortcut().isEmpty() ? QKeySequence::mnemonic(FItem->text()) : FItem->shortcut())
                .toString(QKeySequence::NativeText);
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!FItem || !FHolder)
            return {};
        return ItemGeometry(FHolder, FItem).translated(FHolder->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State State;
        if (!FItem || !FHolder)
            return State;
        State.invisible = !FHolder->isVisible() || !FItem->isVisible();
        State.focused = ActiveItem(FHolder) == FItem;
        State.disabled = FItem->isSeparator() || !Enabled();
        State.checkable = FItem->isCheckable();
        State.checked = FItem->isChecked();
        return State;
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        return Type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override
    {
        if (!FItem || !FHolder || FItem->isSeparator() || !Enabled())
            return {};
        return { Submenu() ? showMenuAction() : pressAction() };
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
    void doAction(const QString& Action) override
    {
        if (!actionNames().contains(Action))
            return;
        // Chosen from the event loop, so that the reader's call returns at
        // once, also when the item opens a modal window (like Qt's buttons,
        // which click a moment later).
        if (Action == pressAction())
            QMetaObject::invokeMethod(FItem, &QAction::trigger, Qt::QueuedConnection);
        else if (Submenu()->isVisible())
            Submenu()->hide();
        else
            SetActiveItem(FHolder, FItem);
    }

private:
    QMenu* Submenu() const { return FItem ? FItem->menu() : nullptr; }
    bool Enabled() const { return FItem->isEnabled() && FHolder->isEnabled(); }

    // "&&" stands for "&"; a single "&" marks the access key.
    static QString WithoutAccessKeyMark(const QString& Caption)
    {
        QString Plain;
        for (qsizetype I = 0; I < Caption.size(); ++I) {
            if (Caption[I] == u'&' && ++I == Caption.size())
                break;
            Plain += Caption[I];
        }
        return Plain;
    }

    QPointer<QAction> FItem;
    QPointer<QWidget> FHolder;
};

} // namespace

QAccessibleInterface* MenuInterface(QObject* Object)
{
    if (auto* Menu = qobject_cast<QMenu*>(Object); InMainMenu(Menu))
        return new TMenuAccessible(Menu);
    if (auto* Item = qobject_cast<QAction*>(Object))
        if (QWidget* Holder = MainMenuOf(Item))
            return new TMenuItemAccessible(Item, Holder);
    return nullptr;
}
