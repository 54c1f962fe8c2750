// SPDX-License-Identifier: MIT
#include "platform/accessiblecontrols.h"

#include "platform/accessibleversions.h"
#include "platform/form.h"
#include "platform/panel.h"
#include "platform/trackbar.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <utility>

Q_DECLARE_METATYPE(TTrackReading)

namespace {

// The dynamic property of a track that holds its reading.
constexpr char ReadingProperty[] = "TrackReading";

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

// A track as its reading gives it (see the header).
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

    QVariant currentValue() const override { return Value(Track()->Position()); }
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
            Track()->UserMove(PositionOf(Number));
    }

protected:
    QString ValueText() const override
    {
        const TTrackReading Own = Reading();
        const int Position = Track()->Position();
        return Own.Text ? Own.Text(Position, Track()->Max()) : QString::number(Position);
    }

private:
    TTrackBar* Track() const { return static_cast<TTrackBar*>(widget()); }
    TTrackReading Reading() const { return Track()->property(ReadingProperty).value<TTrackReading>(); }

    double Value(int Position) const
    {
        const TTrackReading Own = Reading();
        return Own.Value ? Own.Value(Position, Track()->Max()) : Position;
    }

    std::pair<double, double> Ends() const { return { Value(Track()->Min()), Value(Track()->Max()) }; }

    // The position between Min and Max whose reading is nearest Wanted (of
    // two equally near, the one nearer Min).
    int PositionOf(double Wanted) const
    {
        int Nearest = Track()->Min();
        for (int Position = Track()->Min() + 1; Position <= Track()->Max(); ++Position)
            if (std::abs(Value(Position) - Wanted) < std::abs(Value(Nearest) - Wanted))
                Nearest = Position;
        return Nearest;
    }
};

} // namespace

void SetTrackReading(TTrackBar& Track, TTrackReading Reading)
{
    Track.setProperty(ReadingProperty, QVariant::fromValue(std::move(Reading)));
}

// The plain QDialog is matched by its name, so that the dialogs Qt describes
// better itself (a message box) keep Qt's interface.
QAccessibleInterface* ControlInterface(const QString& ClassName, QObject* Object)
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
    return nullptr;
}
