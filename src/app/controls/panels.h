#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace orvanta::app {

// A label that reports a click of the left mouse button (press and release on the label).
class ClickableLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool pressed_ = false;
};

// One region of the window: a bordered panel whose top edge may carry a header bar with a white
// caption. The bar is dark blue beneath a green picture drawn unscaled from its top-left corner.
class Panel : public QWidget {
  Q_OBJECT

 public:
  enum class Style {
    Plain,       // no border, no header (the button bar)
    Framed,      // a border, no header (the diagram)
    WithHeader,  // a border and a header bar across the top
    HeaderBar,   // the whole panel is a header bar (the pattern bar)
  };

  Panel(Style style, const QString& caption, QWidget* parent = nullptr);

  QLabel* captionLabel() const { return caption_; }
  // A new caption, its label sized to it.
  void SetCaption(const QString& caption);
  QRect headerRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceCaption();

  Style style_;
  QLabel* caption_ = nullptr;
  QPixmap headerPicture_;
};

// The banner across the top of the window: the welding photograph with a white rule under the
// title. A click on the banner itself is reported; its labels report their own clicks.
class Banner : public QWidget {
  Q_OBJECT

 public:
  explicit Banner(QWidget* parent = nullptr);

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QPixmap picture_;
  bool pressed_ = false;
};

}  // namespace orvanta::app
