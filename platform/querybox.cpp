// SPDX-License-Identifier: MIT
#include "platform/querybox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The screen the user is working on: that of the active window, else the
// primary one.
QScreen* WorkScreen()
{
    if (const QWindow* Active = QGuiApplication::focusWindow())
        if (QScreen* S = Active->screen())
            return S;
    return QGuiApplication::primaryScreen();
}

} // namespace

bool InputQuery(const QString& ACaption, const QString& APrompt, QString& Value)
{
    // No parent: the box must not become a transient of the main window.
    QDialog Box(nullptr,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint);
    Box.setObjectName(QStringLiteral("InputQueryBox"));
    Box.setWindowTitle(ACaption);
    Box.setWindowModality(Qt::ApplicationModal);

    auto* Prompt = new QLabel(APrompt, &Box);
    Prompt->setObjectName(QStringLiteral("Prompt"));
    auto* Edit = new QLineEdit(&Box);
    Edit->setObjectName(QStringLiteral("Edit"));
    Edit->setMaxLength(InputQueryMaxLength);
    Edit->setText(Value);
    Prompt->setBuddy(Edit);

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
    Layout->addWidget(Prompt);
    Layout->addWidget(Edit);
    Layout->addWidget(Buttons);
    Layout->setSizeConstraint(QLayout::SetFixedSize);

    // Wide enough for the prompt and a whole colour string side by side.
    const int TextWidth = Edit->fontMetrics().horizontalAdvance(APrompt);
    Edit->setMinimumWidth(qMax(TextWidth, Edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30));

    // The frame is not known before the box is shown: the box is centred
    // as if it had none, which is off by at most the frame's own width.
    Layout->activate();
    Box.adjustSize();
    const QRect Area = WorkScreen()->availableGeometry();
    QRect Frame(QPoint(0, 0), Box.size());
    Frame.moveCenter(Area.center());
    Box.move(Frame.topLeft());

    Edit->selectAll();
    Edit->setFocus(Qt::OtherFocusReason);

    // The box is nobody's transient, so the window system need not give
    // the focus back to the window that had it: the box does.
    const QPointer<QWidget> Previous = QApplication::activeWindow();
    const bool Accepted = Box.exec() == QDialog::Accepted;
    Box.hide();
    // One read of the guarded pointer for the check and the use.
    if (QWidget* Back = Previous.data(); Back && Back->isVisible())
        Back->activateWindow();
    if (!Accepted)
        return false;
    Value = Edit->text();
    return true;
}
