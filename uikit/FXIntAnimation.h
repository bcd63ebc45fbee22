#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>

namespace quillet {

// How an animation moves from its start to its end value over time.
enum class FXAnimationKind {
    Linear,
    Square,        // slow start, fast end
    ReverseSquare, // fast start, slow end
    Exponential,
    ReverseExpo, // rushes in, settles softly
    Sinus,       // eases in and out
};

// Share of the way from start to end (0..1) after the share t (0..1) of the duration.
double AnimationProgress(FXAnimationKind kind, double t);

// The kit's integer property animation: drives one whole-number property of a component from
// a start value to an end value. The property is a Qt property of the component, or one of
// the geometry names "Left", "Top", "Width", "Height" of a widget.
class FXIntAnimation : public QObject {
    Q_OBJECT
public:
    explicit FXIntAnimation(QObject* parent = nullptr);

    QObject* Component() const { return component_; }
    void SetComponent(QObject* component) { component_ = component; }
    QByteArray PropertyName() const { return property_; }
    void SetPropertyName(const QByteArray& name) { property_ = name; }

    int StartValue() const { return startValue_; }
    void SetStartValue(int value) { startValue_ = value; }
    int EndValue() const { return endValue_; }
    void SetEndValue(int value) { endValue_ = value; }
    // Start from the property's value at the moment Start is called instead of StartValue.
    bool StartFromCurrent() const { return startFromCurrent_; }
    void SetStartFromCurrent(bool value) { startFromCurrent_ = value; }

    double Duration() const { return durationSeconds_; }
    void SetDuration(double seconds) { durationSeconds_ = qMax(0.0, seconds); }
    FXAnimationKind Kind() const { return kind_; }
    void SetKind(FXAnimationKind kind) { kind_ = kind; }

    bool Running() const { return timer_.isActive(); }
    // Begins from the start; a running animation starts over.
    void Start();
    // Stops where it is; OnFinish is not raised.
    void Stop();
    // Jumps to the end value and finishes (raising OnFinish).
    void Finish();

    // The property's value at the share t (0..1) of the duration.
    int ValueAt(double t) const;

    // The component's current value of the property (0 when it cannot be read).
    int CurrentValue() const;

Q_SIGNALS:
    void OnStart();
    void OnStep(int value);
    void OnFinish();

private:
    void Tick();
    void Apply(int value);

    QPointer<QObject> component_;
    QByteArray property_;
    int startValue_ = 0;
    int endValue_ = 0;
    int from_ = 0;
    bool startFromCurrent_ = false;
    double durationSeconds_ = 0.5;
    FXAnimationKind kind_ = FXAnimationKind::Linear;
    QTimer timer_;
    QElapsedTimer clock_;
};

} // namespace quillet
