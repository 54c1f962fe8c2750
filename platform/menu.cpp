// SPDX-License-Identifier: MIT
#include "platform/menu.h"

#include "platform/events.h"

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
    // Radio items (in an action group) keep Qt's own rule.
    if (Item != nullptr && Item->isCheckable() && Item->actionGroup() == nullptr
        && Item->isChecked() == Checked)
        Item->setChecked(!Checked);
    if (Item != nullptr)
        RaiseClick(Item);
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
