// SPDX-License-Identifier: MIT
#include "platform/accessibleversions.h"

#include <QLibraryInfo>
#include <QVersionNumber>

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
