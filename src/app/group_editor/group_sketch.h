#pragma once

#include <QImage>
#include <QWidget>

#include "geometry/custom_group.h"

namespace orvanta::app {

// The live drawing of a custom weld group: its welds to scale (arcs as the chords the solver
// takes), the centroid (a circled cross) and the load's line of action (dashed) with its arrow P,
// on white; y up, as in the file. A group without length draws the words that say so.
class GroupSketch final : public QWidget {
  Q_OBJECT

 public:
  explicit GroupSketch(QWidget* parent = nullptr);

  void SetGroup(const CustomGroup& group);
  const CustomGroup& Group() const { return group_; }

  QSize sizeHint() const override { return {300, 300}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  CustomGroup group_;
};

// The same drawing as an image of `size` × `size` pixels (the main window's diagram box).
QImage GroupSketchImage(const CustomGroup& group, int size);

}  // namespace orvanta::app
