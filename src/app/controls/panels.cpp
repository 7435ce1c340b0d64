#include "app/controls/panels.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/pictures/pictures.h"
#include "app/controls/window_style.h"

namespace orvanta::app {
namespace {

bool IsLeftClickInside(const QWidget& widget, const QMouseEvent& event) {
  return event.button() == Qt::LeftButton && widget.rect().contains(event.position().toPoint());
}

}  // namespace

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ClickableLabel::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && IsLeftClickInside(*this, *event);
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

Panel::Panel(Style style, const QString& caption, QWidget* parent)
    : QWidget(parent), style_(style) {
  if (style_ == Style::WithHeader || style_ == Style::HeaderBar) {
    caption_ = new QLabel(caption, this);
    QPalette palette = caption_->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    caption_->setPalette(palette);
    PlaceCaption();
  }
}

void Panel::PlaceCaption() {
  if (caption_ == nullptr) return;
  // The caption stands at (105, 60) twips in a panel, at (120, 90) in the pattern bar.
  const QPoint at = style_ == Style::HeaderBar ? QPoint(TwipsToPixels(120), TwipsToPixels(90))
                                               : QPoint(TwipsToPixels(105), TwipsToPixels(60));
  caption_->adjustSize();
  caption_->move(at);
}

void Panel::SetCaption(const QString& caption) {
  if (caption_ == nullptr) return;
  caption_->setText(caption);
  PlaceCaption();
}

void Panel::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::FontChange) PlaceCaption();
}

QRect Panel::headerRect() const {
  switch (style_) {
    case Style::WithHeader: {
      // At (10, 10) twips, 330 twips high and 20 twips narrower than the panel.
      const int left = TwipsToPixels(10);
      const int right = width() - left;
      return QRect(left, left, right - left, TwipsToPixels(10 + 330) - left);
    }
    case Style::HeaderBar:
      return rect();
    case Style::Plain:
    case Style::Framed:
      break;
  }
  return QRect();
}

void Panel::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const QRect bar = headerRect();
  headerPicture_ = bar.isEmpty() ? QPixmap() : HeaderBarPicture(bar.size());
}

void Panel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QRect bar = headerRect();
  if (!bar.isEmpty()) {
    painter.fillRect(bar, kHeaderBlue);
    painter.save();
    painter.setClipRect(bar);
    painter.drawPixmap(bar.topLeft(), headerPicture_);
    painter.restore();
  }
  if (style_ == Style::Framed || style_ == Style::WithHeader) {
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

Banner::Banner(QWidget* parent) : QWidget(parent) {}

void Banner::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  picture_ = BannerPicture(size());
}

void Banner::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  painter.drawPixmap(0, 0, picture_);
  // The white rule under the title, from (170, 990) to (7515, 990) twips.
  painter.setPen(Qt::white);
  const int y = TwipsToPixels(990);
  painter.drawLine(TwipsToPixels(170), y, TwipsToPixels(7515), y);
}

void Banner::mousePressEvent(QMouseEvent* event) {
  pressed_ = event->button() == Qt::LeftButton;
  event->accept();
}

void Banner::mouseReleaseEvent(QMouseEvent* event) {
  const bool click = pressed_ && IsLeftClickInside(*this, *event);
  pressed_ = false;
  event->accept();
  if (click) emit clicked();
}

}  // namespace orvanta::app
