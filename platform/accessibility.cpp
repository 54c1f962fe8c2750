// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include "platform/accessiblecontrols.h"
#include "platform/accessiblemenus.h"
#include "platform/announcements.h"

#include <QLibraryInfo>
#include <QVersionNumber>

namespace {

// Qt asks with the class names of Object from the most derived one up.
QAccessibleInterface* PlatformAccessibleFactory(const QString& ClassName, QObject* Object)
{
    if (QAccessibleInterface* Control = ControlInterface(ClassName, Object))
        return Control;
    if (QAccessibleInterface* Menu = MenuInterface(Object))
        return Menu;
    return AnnouncementInterface(Object);
}

} // namespace

void InstallAccessibleInterfaces()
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
