// SPDX-License-Identifier: MIT
#include "platform/menu.h"

#include "platform/announcements.h"
#include "platform/events.h"

#include <QAccessible>
#include <QActionEvent>
#include <QMenu>
#include <QMetaMethod>

TMainMenu::TMainMenu(QWidget* Parent)
    : QMenuBar(Parent)
{
}

void TMainMenu::actionEvent(QActionEvent* Event)
{
    QMenuBar::actionEvent(Event);
    if (Event->type() == QEvent::ActionAdded || Event->type() == QEvent::ActionChanged)
        AdoptItem(Event->action());
}

bool TMainMenu::eventFilter(QObject* Watched, QEvent* Event)
{
    // uic sets the captions after adding the items: a change of caption
    // is looked at again.
    if (Event->type() == QEvent::ActionAdded || Event->type() == QEvent::ActionChanged)
        AdoptItem(static_cast<QActionEvent*>(Event)->action());
    return QMenuBar::eventFilter(Watched, Event);
}

void TMainMenu::AdoptItem(QAction* Item)
{
    if (Item == nullptr)
        return;
    if (Item->text() == QLatin1String("-")) {
        Item->setSeparator(true);
        // Qt's styles draw a separator's text beside its line.
        Item->setText(QString());
    }
    // Qt toggles a checkable action before it emits triggered; this
    // connection, made before the handler's, undoes that toggle.
    connect(Item, &QAction::triggered, this, &TMainMenu::ItemTriggered, Qt::UniqueConnection);
    if (QMenu* Sub = Item->menu())
        WatchMenu(Sub);
}

void TMainMenu::WatchMenu(QMenu* Menu)
{
    // installEventFilter moves an existing filter to the front instead of
    // doubling it, so watching a menu twice is harmless.
    Menu->installEventFilter(this);
    const QList<QAction*> Items = Menu->actions();
    for (QAction* Item : Items)
        AdoptItem(Item);
}

void TMainMenu::ItemTriggered(bool Checked)
{
    auto* Item = qobject_cast<QAction*>(sender());
    if (Item == nullptr)
        return;
    // Radio items (in an action group) keep Qt's own rule.
    const bool OwnMark = Item->isCheckable() && Item->actionGroup() == nullptr;
    // Qt toggled the mark just before: it was the other way round when the
    // item was chosen.
    const bool MarkBefore = OwnMark ? !Checked : Item->isChecked();
    if (OwnMark && Item->isChecked() == Checked)
        Item->setChecked(!Checked);
    // QAction::trigger asks only whether the item itself was disabled.
    if (!isEnabled() || !Item->isEnabled())
        return;
    RaiseClick(Item);
    if (Item->isChecked() != MarkBefore)
        ReportMark(Item);
}

void TMainMenu::ReportMark(QAction* Item)
{
    if (!QAccessible::isActive())
        return;
    QAccessible::State Changed;
    Changed.checked = true;
    QAccessibleStateChangeEvent Event(Item, Changed);
    QAccessible::updateAccessibility(&Event);
    QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Item);
    const QString Name = Accessible ? Accessible->text(QAccessible::Name) : Item->text();
    Announce(
        window(), Name + (Item->isChecked() ? QStringLiteral(", checked") : QStringLiteral(", not checked")));
}

void TMainMenu::RaiseClick(QAction* Item)
{
    const QByteArray Name = Item->property("OnClick").toByteArray();
    if (Name.isEmpty())
        return;
    QObject* Form = window();
    const QMetaObject* Meta = Form->metaObject();
    int Index = Meta->indexOfSlot(Name + "(QObject*)");
    const bool WithSender = Index >= 0;
    if (!WithSender)
        Index = Meta->indexOfSlot(Name + "()");
    if (Index < 0) {
        qWarning("TMainMenu: %s has no slot %s for the OnClick of %s", Meta->className(), Name.constData(),
            qUtf8Printable(Item->objectName()));
        return;
    }
    const QMetaMethod Handler = Meta->method(Index);
    QObject* Sender = Item;
    RaiseEvent([&] {
        if (WithSender)
            Handler.invoke(Form, Qt::DirectConnection, Q_ARG(QObject*, Sender));
        else
            Handler.invoke(Form, Qt::DirectConnection);
    });
}
