// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include "platform/form.h"
#include "platform/menu.h"
#include "platform/panel.h"
#include "platform/trackbar.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QVersionNumber>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

// A TForm or a QDialog: a window, or a dialog, modal while shown modally,
// named by its caption (see the header).
class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(QWidget* Window)
        : QAccessibleWidget(Window)
    {
    }

    QString text(QAccessible::Text Text) const override
    {
        if (Text == QAccessible::Name && widget()->accessibleName().isEmpty())
            return widget()->windowTitle();
        return QAccessibleWidget::text(Text);
    }

    QAccessible::Role role() const override
    {
        if (const auto* Form = qobject_cast<const TForm*>(widget()))
            return Form->BorderStyle() == TForm::bsDialog ? QAccessible::Dialog : QAccessible::Window;
        return QAccessible::Dialog;
    }

    QAccessible::State state() const override
    {
        QAccessible::State State = QAccessibleWidget::state();
        State.modal = widget()->isVisible() && widget()->isModal();
        return State;
    }
};

// TPanel's own rules for its role and texts; a swatch's press clicks it.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(TPanel* Panel)
        : QAccessibleWidget(Panel)
    {
    }

    QAccessible::Role role() const override { return Panel()->AccessibleRole(); }

    QString text(QAccessible::Text Text) const override
    {
        const QString Own = Panel()->AccessibleText(Text);
        return Own.isNull() ? QAccessibleWidget::text(Text) : Own;
    }

    QStringList actionNames() const override
    {
        return Panel()->Swatch() && Panel()->isEnabled() ? QStringList { pressAction() } : QStringList {};
    }

    void doAction(const QString& Action) override
    {
        if (Action == pressAction() && Panel()->Swatch())
            Panel()->Click();
    }

private:
    TPanel* Panel() const { return static_cast<TPanel*>(widget()); }
};

// The text form of a value, for the bridges that carry one (see the header).
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
class TValueText : public QAccessibleAttributesInterface {
public:
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return { QAccessible::Attribute::Custom };
    }

    QVariant attributeValue(QAccessible::Attribute Key) const override
    {
        if (Key != QAccessible::Attribute::Custom)
            return {};
        return QVariant::fromValue(QHash<QString, QString> { { QStringLiteral("valuetext"), ValueText() } });
    }

protected:
    virtual QString ValueText() const = 0;
    void* CastValueText(QAccessible::InterfaceType Type)
    {
        return Type == QAccessible::AttributesInterface ? static_cast<QAccessibleAttributesInterface*>(this)
                                                        : nullptr;
    }
};
#else
class TValueText {
protected:
    virtual ~TValueText() = default;
    virtual QString ValueText() const = 0;
    void* CastValueText(QAccessible::InterfaceType) { return nullptr; }
};
#endif

// A track as its reading gives it (see TTrackBar).
class TTrackBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface, public TValueText {
public:
    explicit TTrackBarAccessible(TTrackBar* Track)
        : QAccessibleWidget(Track, QAccessible::Slider)
    {
    }

    void* interface_cast(QAccessible::InterfaceType Type) override
    {
        if (Type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (void* Text = CastValueText(Type))
            return Text;
        return QAccessibleWidget::interface_cast(Type);
    }

    QString text(QAccessible::Text Text) const override
    {
        return Text == QAccessible::Value ? ValueText() : QAccessibleWidget::text(Text);
    }

    QVariant currentValue() const override { return Track()->ReadingValue(Track()->Position()); }
    QVariant minimumValue() const override { return std::min(Ends().first, Ends().second); }
    QVariant maximumValue() const override { return std::max(Ends().first, Ends().second); }
    QVariant minimumStepSize() const override
    {
        const int Steps = (Track()->Max() - Track()->Min()) / std::max(1, Track()->LineSize());
        return Steps > 0 ? std::abs(Ends().second - Ends().first) / Steps : 0.0;
    }

    // A value that is not a number moves nothing.
    void setCurrentValue(const QVariant& Value) override
    {
        bool IsNumber = false;
        const double Number = Value.toDouble(&IsNumber);
        if (IsNumber && std::isfinite(Number))
            Track()->UserMove(Track()->PositionOfReading(Number));
    }

protected:
    QString ValueText() const override { return Track()->ReadingText(Track()->Position()); }

private:
    TTrackBar* Track() const { return static_cast<TTrackBar*>(widget()); }
    std::pair<double, double> Ends() const
    {
        return { Track()->ReadingValue(Track()->Min()), Track()->ReadingValue(Track()->Max()) };
    }
};

// The main menu's menus (TMainMenu, at any depth), their items and the
// bar's items, in place of Qt's own: an item that can be checked takes
// CheckableItemRole, and Qt's menu finds among its children only the roles
// it gives itself. Otherwise
// they say what Qt's do: a menu is a popup menu named by its title; an item
// has the caption without its "&", the access key or shortcut, its place on
// the screen, the focus while the menu's keyboard is on it, its submenu as
// its child, and the press action (the show-menu action for a submenu).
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

// A window's notification (Announce); its text is its name.
class TAnnouncement : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    QString Text;
};

class TAnnouncementAccessible : public QAccessibleObject {
public:
    explicit TAnnouncementAccessible(TAnnouncement* Announcement)
        : QAccessibleObject(Announcement)
    {
    }

    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(qApp); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text Text) const override
    {
        return Text == QAccessible::Name ? static_cast<TAnnouncement*>(object())->Text : QString();
    }
};

// Qt asks with the class names of Object from the most derived one up; the
// plain QDialog is matched by its name, so that the dialogs Qt describes
// better itself (a message box) keep Qt's interface.
QAccessibleInterface* PlatformAccessibleFactory(const QString& ClassName, QObject* Object)
{
    if (auto* Form = qobject_cast<TForm*>(Object))
        return new TWindowAccessible(Form);
    if (ClassName == QLatin1StringView("QDialog"))
        if (auto* Dialog = qobject_cast<QDialog*>(Object))
            return new TWindowAccessible(Dialog);
    if (auto* Panel = qobject_cast<TPanel*>(Object))
        return new TPanelAccessible(Panel);
    if (auto* Track = qobject_cast<TTrackBar*>(Object))
        return new TTrackBarAccessible(Track);
    if (auto* Menu = qobject_cast<QMenu*>(Object); InMainMenu(Menu))
        return new TMenuAccessible(Menu);
    if (auto* Item = qobject_cast<QAction*>(Object))
        if (QWidget* Holder = MainMenuOf(Item))
            return new TMenuItemAccessible(Item, Holder);
    if (auto* Announcement = qobject_cast<TAnnouncement*>(Object))
        return new TAnnouncementAccessible(Announcement);
    return nullptr;
}

} // namespace

void InstallPlatformAccessibility()
{
    static const bool Installed = [] {
        QAccessible::installFactory(PlatformAccessibleFactory);
        return true;
    }();
    Q_UNUSED(Installed)
}

QAccessible::Role CheckableItemRole()
{
#if QT_CONFIG(accessibility_atspi_bridge)
    // The bridge that runs is the one of the Qt the program runs on.
    static const bool BridgeDropsCheckable = QLibraryInfo::version() < QVersionNumber(6, 8);
    if (BridgeDropsCheckable)
        return QAccessible::CheckBox;
#endif
    return QAccessible::MenuItem;
}

void Announce(QWidget* Window, const QString& Text)
{
    if (!QAccessible::isActive())
        return;
    auto* Announcement = Window->findChild<TAnnouncement*>(QString(), Qt::FindDirectChildrenOnly);
    if (!Announcement)
        Announcement = new TAnnouncement(Window);
    Announcement->Text = Text;
    // The new name first, for the readers that keep names.
    QAccessibleEvent Renamed(Announcement, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Renamed);
    QAccessibleEvent Shown(Announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&Shown);
}

#include "accessibility.moc"
