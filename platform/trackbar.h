// SPDX-License-Identifier: MIT
// The platform's trackbar: an integer slider whose changes by the user are
// reported and whose changes from code are not.
#pragma once

#include <QSlider>
#include <QString>

// A QSlider whose value is the platform's Position. Vertical tracks have
// Min at the top: both the appearance and the controls of the QSlider are
// inverted, so that the thumb, the keys and the wheel agree with Position
// growing downwards.
//
// OnChange is raised after every scroll action of the user, once the
// position has moved: keys (Up/Left = Position - LineSize, Down/Right =
// + LineSize, Page Up/Page Down = -/+ PageSize, Home = Min, End = Max, on
// either orientation), a press in the channel beside the thumb (one page
// towards the press, repeated while held), dragging the thumb (at every
// move, at the press and at the release) and the wheel. It can come several
// times for one gesture and also when the position did not change. A move
// that assistive technology makes for the user (UserMove) raises it too.
//
// SetPosition (and every other change from code) raises no OnChange; the
// QSlider's own signals still report every change to whoever listens.
//
// What assistive technology reads of a track, and how a form gives its own
// reading: platform/accessiblecontrols.h.
class TTrackBar : public QSlider {
    Q_OBJECT
    // The settings a form definition gives (as dynamic properties, stdset 0).
    Q_PROPERTY(TTrackBarOrientation Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int Frequency READ Frequency WRITE SetFrequency)
    Q_PROPERTY(TTickMark TickMarks READ TickMarks WRITE SetTickMarks)
    Q_PROPERTY(TTickStyle TickStyle READ TickStyle WRITE SetTickStyle)
    Q_PROPERTY(int LineSize READ LineSize WRITE SetLineSize)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)

public:
    enum TTrackBarOrientation { trHorizontal, trVertical };
    Q_ENUM(TTrackBarOrientation)
    // Which sides carry the tick marks: the bottom or right one, or both.
    enum TTickMark { tmBottomRight, tmBoth };
    Q_ENUM(TTickMark)
    // tsAuto: a tick every Frequency positions, the one style the forms use.
    enum TTickStyle { tsAuto };
    Q_ENUM(TTickStyle)

    // The platform's defaults: horizontal, Min 0, Max 10, Position 0,
    // Frequency 1, ticks at the bottom/right, automatic, LineSize 1,
    // PageSize 2. Takes the focus by Tab and by click.
    explicit TTrackBar(QWidget* Parent = nullptr);

    TTrackBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TTrackBarOrientation Orientation);
    int Min() const { return minimum(); }
    void SetMin(int Min) { setMinimum(Min); }
    int Max() const { return maximum(); }
    void SetMax(int Max) { setMaximum(Max); }
    int Position() const { return value(); }
    // Clamps to Min..Max and moves the thumb; raises no OnChange.
    void SetPosition(int Position) { setValue(Position); }
    int Frequency() const { return tickInterval(); }
    void SetFrequency(int Frequency) { setTickInterval(Frequency); }
    TTickMark TickMarks() const { return FTickMarks; }
    void SetTickMarks(TTickMark Marks);
    TTickStyle TickStyle() const { return tsAuto; }
    void SetTickStyle(TTickStyle) { }
    int LineSize() const { return singleStep(); }
    void SetLineSize(int Size) { setSingleStep(Size); }
    int PageSize() const { return pageStep(); }
    void SetPageSize(int Size) { setPageStep(Size); }

    // A move that assistive technology makes for the user: the thumb goes to
    // Position (clamped to Min..Max) and OnChange is raised, as after the
    // user's own moves. A disabled track takes none, as it takes none from
    // the user.
    void UserMove(int Position);

signals:
    void OnChange(QObject* Sender);

protected:
    void keyPressEvent(QKeyEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void mouseMoveEvent(QMouseEvent* Event) override;
    void mouseReleaseEvent(QMouseEvent* Event) override;
    void wheelEvent(QWheelEvent* Event) override;
    void timerEvent(QTimerEvent* Event) override;

private:
    // Raises OnChange through the platform's exception boundary
    // (platform/events.h).
    void Change();
    bool Engaged() const { return isSliderDown() || repeatAction() != SliderNoAction; }

    TTrackBarOrientation FOrientation = trHorizontal;
    TTickMark FTickMarks = tmBottomRight;
};
