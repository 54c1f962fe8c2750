// SPDX-License-Identifier: MIT
#include "platform/querybox.h"

#include "platform/design.h"
#include "platform/modal.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

bool InputQuery(const QString& Caption, const QString& Prompt, QString& Value)
{
    // No parent: the box is nobody's transient; on Windows the application
    // window owns it (platform/appwindow.h).
    QDialog Box(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint);
    Box.setObjectName(QStringLiteral("InputQueryBox"));
    Box.setWindowTitle(Caption);
    Box.setWindowModality(Qt::ApplicationModal);
    QScreen* Screen = WorkScreen();
    Box.setFont(DesignFont(ScreenPixelsPerInch(Screen)));

    auto* Label = new QLabel(Prompt, &Box);
    Label->setObjectName(QStringLiteral("Prompt"));
    auto* Edit = new QLineEdit(&Box);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setMaxLength(InputQueryMaxLength);
    Edit->setText(Value);
    Label->setBuddy(Edit);

    auto* Buttons = new QDialogButtonBox(&Box);
    QPushButton* Ok = Buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    QPushButton* Cancel = Buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    Ok->setObjectName(QStringLiteral("OkButton"));
    Cancel->setObjectName(QStringLiteral("CancelButton"));
    Buttons->setCenterButtons(true);
    QObject::connect(Buttons, &QDialogButtonBox::accepted, &Box, &QDialog::accept);
    QObject::connect(Buttons, &QDialogButtonBox::rejected, &Box, &QDialog::reject);
    // Enter presses OK wherever the focus is in the box, also on the edit
    // field; Esc rejects (QDialog's own key handling).
    Ok->setDefault(true);

    auto* Layout = new QVBoxLayout(&Box);
    Layout->addWidget(Label);
    Layout->addWidget(Edit);
    Layout->addWidget(Buttons);
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wide enough for the prompt and a whole colour string side by side.
    const int TextWidth = Edit->fontMetrics().horizontalAdvance(Prompt);
    Edit->setMinimumWidth(qMax(TextWidth, Edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30));

    Layout->activate();
    Box.adjustSize();
    CentreOnScreen(&Box, Screen);

    Edit->selectAll();
    Edit->setFocus(Qt::OtherFocusReason);

    // Where the box is nobody's transient the window system need not give
    // the focus back to the window that had it: the box does.
    const TModalReturn Previous;
    bool Accepted = false;
    {
        const TModalBlock Block(&Box);
        Accepted = Box.exec() == QDialog::Accepted;
        Box.hide();
    }
    Previous.Restore();
    if (!Accepted)
        return false;
    Value = Edit->text();
    return true;
}
