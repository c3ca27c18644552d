#pragma once
// TransitionWidget: a QWidget that plays a transition of the library between two QImages,
// driven by a QVariantAnimation, and paints the current frame in paintEvent.

#include <ombrix/ombrix.h>

#include <QImage>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

class TransitionWidget : public QWidget {
public:
    // from and to of one size; easing: a CSS easing text. Throws std::runtime_error with the
    // library's text on a bad effect or easing.
    TransitionWidget(const QImage& from, const QImage& to, const QString& effect, int durationMs,
                     const QString& easing, QWidget* parent = nullptr);
    ~TransitionWidget() override;

    QVariantAnimation& Animation() { return FAnimation; }
    // The frame at a time fraction of the animation, composed into the image paintEvent shows.
    void ShowAt(double fraction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage FFrom;
    QImage FTo;
    QImage FFrame;
    QByteArray FEasing;
    ombrix_transition* FTransition = nullptr;
    QVariantAnimation FAnimation;
};
