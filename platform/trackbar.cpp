// SPDX-License-Identifier: MIT
#include "platform/trackbar.h"

#include "platform/events.h"

#include <QKeyEvent>
#include <QMouseEvent>

TTrackBar::TTrackBar(QWidget* Parent)
    : QSlider(Parent)
{
    setRange(0, 10);
    setValue(0);
    setTickInterval(1);
    setSingleStep(1);
    setPageStep(2);
    setFocusPolicy(Qt::StrongFocus);
    SetOrientation(trHorizontal);
    SetTickMarks(tmBottomRight);
}

void TTrackBar::UserMove(int Position)
{
    if (!isEnabled())
        return;
    SetPosition(Position);
    Change();
}

void TTrackBar::SetOrientation(TTrackBarOrientation Orientation)
{
    FOrientation = Orientation;
    const bool Vertical = Orientation == trVertical;
    setOrientation(Vertical ? Qt::Vertical : Qt::Horizontal);
    setInvertedAppearance(Vertical);
    setInvertedControls(Vertical);
}

void TTrackBar::SetTickMarks(TTickMark Marks)
{
    FTickMarks = Marks;
    setTickPosition(Marks == tmBoth ? TicksBothSides : TicksBelow);
}

void TTrackBar::keyPressEvent(QKeyEvent* Event)
{
    SliderAction Action = SliderNoAction;
    if ((Event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (Event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            Action = SliderSingleStepSub;
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            Action = SliderSingleStepAdd;
            break;
        case Qt::Key_PageUp:
            Action = SliderPageStepSub;
            break;
        case Qt::Key_PageDown:
            Action = SliderPageStepAdd;
            break;
        case Qt::Key_Home:
            Action = SliderToMinimum;
            break;
        case Qt::Key_End:
            Action = SliderToMaximum;
            break;
        default:
            break;
        }
    }
    if (Action == SliderNoAction) {
        // Not a scroll key: let it travel on to the form (Enter, Esc, ...).
        Event->ignore();
        return;
    }
    triggerAction(Action);
    Event->accept();
    Change();
}

// OnChange is a signal of its own, emitted only from the input handlers, so
// that changes from code stay silent without blocking the QSlider's signals
// (which would also silence everyone else listening).
void TTrackBar::Change()
{
    RaiseEvent([this] { emit OnChange(this); });
}

void TTrackBar::mousePressEvent(QMouseEvent* Event)
{
    QSlider::mousePressEvent(Event);
    if (Engaged())
        Change();
}

void TTrackBar::mouseMoveEvent(QMouseEvent* Event)
{
    QSlider::mouseMoveEvent(Event);
    if (isSliderDown())
        Change();
}

void TTrackBar::mouseReleaseEvent(QMouseEvent* Event)
{
    const bool WasEngaged = Engaged();
    QSlider::mouseReleaseEvent(Event);
    if (WasEngaged)
        Change();
}

void TTrackBar::wheelEvent(QWheelEvent* Event)
{
    const int Before = value();
    QSlider::wheelEvent(Event);
    if (Event->isAccepted() || value() != Before)
        Change();
}

// The repeat of a press held in the channel.
void TTrackBar::timerEvent(QTimerEvent* Event)
{
    const bool Repeating = repeatAction() != SliderNoAction;
    QSlider::timerEvent(Event);
    if (Repeating)
        Change();
}
