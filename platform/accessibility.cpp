// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include "platform/accessiblecontrols.h"
#include "platform/accessiblemenus.h"
#include "platform/announcements.h"

#include <QAccessible>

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
