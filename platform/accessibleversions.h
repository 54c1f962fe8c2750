// SPDX-License-Identifier: MIT
// The one place that knows how the Qt versions the project builds on
// differ in what reaches assistive technology, shared by the interfaces of
// every kind and below them (the layer's map: platform/accessibility.h):
// their AT-SPI bridges (Debian's qt6-base 6.4.2, 6.8.2 and 6.11.2,
// src/gui/accessible/linux) and their widgets' interfaces
// (src/widgets/accessible):
//  - a window's name: Qt's own interface names a window otherwise from
//    version to version: 6.4 and 6.8 by its caption, but a minimised one by
//    its icon text, which is most often empty; 6.11 by the title that the
//    window system holds for it (QPlatformWindow::windowTitle), so not at
//    all before the window is first shown (the hidden dialog), and where the
//    application has a display name, with that name added. The platform's
//    windows are named by their captions (platform/accessiblecontrols.h),
//    which carry no "[*]" mark;
//  - the checkable state: 6.4's bridge drops it (spiStatesFromQState maps
//    checked but not checkable), so an unchecked option sounds like a
//    command; 6.8's passes it on. Neither maps a role to "check menu item".
//    Under a bridge that drops it, a checkable menu item takes the role
//    CheckBox, which says it all by itself (CheckableItemRole); Qt's menus
//    would not count a child of that role as theirs, hence the menus' own
//    interfaces;
//  - a text for a value: only Qt 6.8 has an attributes interface, whose
//    custom attributes its bridge passes on as they are; "valuetext" is the
//    one screen readers speak in place of the number (Orca does). Under
//    6.4 a screen reader writes the number itself; Orca writes as many
//    decimals as the increment has (TValueText);
//  - announcements: a description change carries its new text under 6.8's
//    bridge but only the object under 6.4's, which Orca 43 then drops;
//    6.8's announcement event is one that Orca 43 does not listen for. What
//    both bridges pass on alike, and Orca speaks wherever the focus is, is
//    a notification becoming shown: Announce uses that under every version,
//    so that no reader hears an announcement twice.
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// The role of a menu item that can be checked (see above): CheckBox under an
// AT-SPI bridge that drops the checkable state, else MenuItem.
QAccessible::Role CheckableItemRole();

// The text form of a value, for the bridges that carry one (above): an
// interface of a control with a value derives from it, gives its text as
// ValueText and answers Qt's cast with CastValueText.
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
