// SPDX-License-Identifier: MIT
#include "platform/announcements.h"

#include <QAccessibleObject>
#include <QApplication>
#include <QWidget>

namespace {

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

} // namespace

QAccessibleInterface* AnnouncementInterface(QObject* Object)
{
    if (auto* Announcement = qobject_cast<TAnnouncement*>(Object))
        return new TAnnouncementAccessible(Announcement);
    return nullptr;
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

#include "announcements.moc"
