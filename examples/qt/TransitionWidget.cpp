#include "TransitionWidget.h"

#include <QPainter>

#include <cmath>
#include <stdexcept>

namespace {

// A QImage of Format_ARGB32 holds B, G, R, A bytes on a little-endian machine, straight alpha:
// the library's own layout, so that it composes straight into the image's rows.
ombrix_image ImageOf(QImage& image) {
    return {image.bits(), image.width(), image.height(), static_cast<int>(image.bytesPerLine())};
}

} // namespace

TransitionWidget::TransitionWidget(const QImage& from, const QImage& to, const QString& effect,
                                   int durationMs, const QString& easing, QWidget* parent)
    : QWidget(parent), FFrom(from.convertToFormat(QImage::Format_ARGB32)),
      FTo(to.convertToFormat(QImage::Format_ARGB32)), FFrame(FFrom.copy()),
      FEasing(easing.toUtf8()),
      FTransition(
          ombrix_transition_new(effect.toUtf8().constData(), FFrom.width(), FFrom.height(), 5)) {
    if (!FTransition) throw std::runtime_error(ombrix_last_error());
    if (std::isnan(ombrix_ease(FEasing.constData(), 0))) {
        ombrix_transition_free(FTransition);
        throw std::runtime_error(ombrix_last_error());
    }
    setFixedSize(FFrom.size());
    // The animation runs the time fraction from 0 to 1; the library's CSS easing maps it.
    FAnimation.setStartValue(0.0);
    FAnimation.setEndValue(1.0);
    FAnimation.setDuration(durationMs);
    connect(&FAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { ShowAt(value.toDouble()); });
}

TransitionWidget::~TransitionWidget() {
    ombrix_transition_free(FTransition);
}

void TransitionWidget::ShowAt(double fraction) {
    ombrix_image from = ImageOf(FFrom), to = ImageOf(FTo), frame = ImageOf(FFrame);
    const double progress = ombrix_ease(FEasing.constData(), fraction);
    if (ombrix_transition_update(FTransition, progress, &from, &to, &frame) != 0)
        throw std::runtime_error(ombrix_last_error());
    for (int i = 0; i < ombrix_transition_changed_count(FTransition); ++i) {
        ombrix_rect r;
        ombrix_transition_changed_rect(FTransition, i, &r);
        update(r.x, r.y, r.width, r.height);
    }
}

void TransitionWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, FFrame);
}
