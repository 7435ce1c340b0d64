#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/pictures/pictures.h"

using orvanta::AllPatterns;
using orvanta::PatternKind;
using namespace orvanta::app;

Q_DECLARE_METATYPE(PatternKind)

namespace {

// Ink, as the diagrams use it: black or nearly so (antialiased edges are grey).
bool IsInk(QRgb pixel) {
  return qGray(pixel) < 40;
}

double Luminance(QRgb pixel) {
  return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

double MeanLuminance(const QImage& image, const QRect& area) {
  double sum = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) sum += Luminance(image.pixel(x, y));
  }
  return sum / (area.width() * area.height());
}

// The thick lines of a diagram, found as groups of at least three neighbouring columns (or
// rows) that each hold a long stretch of ink. The thin dimension, extension and centre lines are
// one pixel wide and the labels short, so only the welds qualify. Returns the centre of each
// group.
std::vector<int> ThickLines(const QImage& image, bool vertical) {
  const int count = vertical ? image.width() : image.height();
  const int along = vertical ? image.height() : image.width();
  std::vector<bool> heavy(count);
  for (int i = 0; i < count; ++i) {
    int ink = 0;
    for (int j = 0; j < along; ++j) {
      ink += IsInk(vertical ? image.pixel(i, j) : image.pixel(j, i)) ? 1 : 0;
    }
    heavy[i] = ink >= along * 0.18;
  }
  std::vector<int> centres;
  for (int i = 0; i < count;) {
    int end = i;
    while (end < count && heavy[end]) ++end;
    if (end - i >= 3) centres.push_back((i + end - 1) / 2);
    i = std::max(end, i + 1);
  }
  return centres;
}

// The head of the load arrow is the one solid patch of ink away from the welds: the corners of
// all 4 × 4 squares of ink that lie clear of every weld. The small arrowheads of the dimension
// lines and the strokes of the labels are too narrow to hold such a square.
std::vector<QPoint> SolidInkAwayFrom(const QImage& image, const std::vector<int>& columns,
                                     const std::vector<int>& rows) {
  const auto nearWeld = [&](int x, int y) {
    return std::any_of(columns.begin(), columns.end(),
                       [x](int c) { return std::abs(x - c) < 8; }) ||
           std::any_of(rows.begin(), rows.end(), [y](int r) { return std::abs(y - r) < 8; });
  };
  std::vector<QPoint> found;
  for (int y = 0; y + 3 < image.height(); ++y) {
    for (int x = 0; x + 3 < image.width(); ++x) {
      bool solid = true;
      for (int dy = 0; dy < 4 && solid; ++dy) {
        for (int dx = 0; dx < 4 && solid; ++dx) solid = IsInk(image.pixel(x + dx, y + dy));
      }
      if (solid && !nearWeld(x, y) && !nearWeld(x + 3, y + 3)) found.emplace_back(x, y);
    }
  }
  return found;
}

// The unbroken stretch of ink in `row` that passes through column `through`.
std::pair<int, int> InkRun(const QImage& image, int row, int through) {
  int first = through;
  int last = through;
  while (first > 0 && IsInk(image.pixel(first - 1, row))) --first;
  while (last + 1 < image.width() && IsInk(image.pixel(last + 1, row))) ++last;
  return {first, last};
}

// A picture covers the area it was asked for: exactly, or on a screen with a fractional pixel
// ratio, with less than a pixel to spare, never short of it.
bool Covers(const QPixmap& pixmap, QSize wanted) {
  const QSizeF size = pixmap.deviceIndependentSize();
  return size.width() >= wanted.width() && size.width() < wanted.width() + 1 &&
         size.height() >= wanted.height() && size.height() < wanted.height() + 1;
}

}  // namespace

class PicturesTest : public QObject {
  Q_OBJECT

 private slots:
  void diagramIsALineDrawingOnWhite_data();
  void diagramIsALineDrawingOnWhite();
  void diagramShowsItsWeldGroupAndLoadSide_data();
  void diagramShowsItsWeldGroupAndLoadSide();
  void diagramsDifferFromEachOther();
  void diagramHonoursDevicePixelRatio();
  void unknownPatternGivesABlankDiagram();
  void emptySizesGiveNullPictures();
  void headerBarIsGreenAndLightestInTheMiddle_data();
  void headerBarIsGreenAndLightestInTheMiddle();
  void bannerIsDarkWithABrightArc();
  void aboutBackgroundCarriesWhiteAndColouredText();
  void iconHasEveryUsualSize();
};

void PicturesTest::diagramIsALineDrawingOnWhite_data() {
  QTest::addColumn<PatternKind>("kind");
  for (const PatternKind kind : AllPatterns()) {
    QTest::addRow("%d", static_cast<int>(kind)) << kind;
  }
}

void PicturesTest::diagramIsALineDrawingOnWhite() {
  QFETCH(PatternKind, kind);
  const QPixmap pixmap = PatternDiagram(kind, 260);
  QVERIFY(!pixmap.isNull());
  QVERIFY(Covers(pixmap, QSize(260, 260)));
  const QImage image = pixmap.toImage();

  int white = 0;
  int ink = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb pixel = image.pixel(x, y);
      // Black on white: every pixel is a grey, with no tint.
      QVERIFY2(
          std::abs(qRed(pixel) - qGreen(pixel)) <= 2 && std::abs(qGreen(pixel) - qBlue(pixel)) <= 2,
          qPrintable(QStringLiteral("tinted pixel at %1, %2").arg(x).arg(y)));
      white += pixel == qRgb(255, 255, 255) ? 1 : 0;
      ink += IsInk(pixel) ? 1 : 0;
      // Nothing runs into the frame of the picture.
      const bool border = x < 3 || y < 3 || x >= image.width() - 3 || y >= image.height() - 3;
      if (border) QCOMPARE(pixel, qRgb(255, 255, 255));
    }
  }
  QVERIFY2(white > image.width() * image.height() * 0.8, "the background is white");
  QVERIFY2(ink > 1200, qPrintable(QStringLiteral("only %1 pixels of ink").arg(ink)));
}

void PicturesTest::diagramShowsItsWeldGroupAndLoadSide_data() {
  QTest::addColumn<PatternKind>("kind");
  QTest::addColumn<int>("verticalWelds");
  QTest::addColumn<int>("horizontalWelds");
  QTest::addColumn<bool>("loadAtLeft");
  QTest::newRow("vertical parallel") << PatternKind::ParallelVertical << 2 << 0 << false;
  QTest::newRow("horizontal parallel") << PatternKind::ParallelHorizontal << 0 << 2 << false;
  QTest::newRow("vertical rectangle") << PatternKind::RectangleVertical << 2 << 2 << false;
  QTest::newRow("horizontal rectangle") << PatternKind::RectangleHorizontal << 2 << 2 << false;
  QTest::newRow("C, load at right") << PatternKind::CLoadRight << 1 << 2 << false;
  QTest::newRow("C, load at left") << PatternKind::CLoadLeft << 1 << 2 << true;
  QTest::newRow("inverted L, load at right") << PatternKind::InvertedLRight << 1 << 1 << false;
  QTest::newRow("inverted L, load at left") << PatternKind::InvertedLLeft << 1 << 1 << true;
}

void PicturesTest::diagramShowsItsWeldGroupAndLoadSide() {
  QFETCH(PatternKind, kind);
  QFETCH(int, verticalWelds);
  QFETCH(int, horizontalWelds);
  QFETCH(bool, loadAtLeft);
  const QImage image = PatternDiagramImage(kind, 260);

  const std::vector<int> columns = ThickLines(image, true);
  const std::vector<int> rows = ThickLines(image, false);
  QCOMPARE(static_cast<int>(columns.size()), verticalWelds);
  QCOMPARE(static_cast<int>(rows.size()), horizontalWelds);

  // The C and the inverted L keep their shape whichever side the load is on: the flanges, or
  // the top leg, run from the vertical weld to the right.
  if (verticalWelds == 1) {
    const int web = columns.front();
    for (const int row : rows) {
      QVERIFY(IsInk(image.pixel(web, row)));
      const auto [first, last] = InkRun(image, row, web);
      QVERIFY2(std::abs(first - web) <= 4, "the horizontal weld starts at the vertical one");
      QVERIFY2(last > web + 40, "the horizontal weld points right");
    }
  }

  // The load arrow stands on the load side of every weld, at about the middle height.
  const std::vector<QPoint> head = SolidInkAwayFrom(image, columns, rows);
  QVERIFY2(!head.empty(), "the load arrow has a head");
  for (const QPoint& point : head) {
    QVERIFY(point.y() > image.height() * 0.3 && point.y() < image.height() * 0.6);
    for (const int weld : columns) {
      if (loadAtLeft) {
        QVERIFY2(point.x() < weld - 20, "the load is left of the welds");
      } else {
        QVERIFY2(point.x() > weld + 20, "the load is right of the welds");
      }
    }
    if (columns.empty()) QVERIFY(point.x() > image.width() * 0.7);
  }
}

void PicturesTest::diagramsDifferFromEachOther() {
  std::vector<QImage> images;
  for (const PatternKind kind : AllPatterns()) images.push_back(PatternDiagramImage(kind, 260));
  for (size_t a = 0; a < images.size(); ++a) {
    for (size_t b = a + 1; b < images.size(); ++b) {
      int different = 0;
      for (int y = 0; y < 260; ++y) {
        for (int x = 0; x < 260; ++x) {
          different += std::abs(qGray(images[a].pixel(x, y)) - qGray(images[b].pixel(x, y))) > 100;
        }
      }
      QVERIFY2(different > 400, qPrintable(QStringLiteral("diagrams %1 and %2 differ in %3 pixels")
                                               .arg(a)
                                               .arg(b)
                                               .arg(different)));
    }
  }
}

void PicturesTest::diagramHonoursDevicePixelRatio() {
  // On a screen with two device pixels per pixel the diagram has four times the pixels and the
  // same drawing, not an enlarged one: its lines are found just as at the normal ratio.
  const QImage sharp = PatternDiagramImage(PatternKind::CLoadLeft, 260, 2.0);
  QCOMPARE(sharp.size(), QSize(520, 520));
  QCOMPARE(sharp.devicePixelRatio(), 2.0);
  QCOMPARE(sharp.deviceIndependentSize(), QSizeF(260, 260));
  QCOMPARE(ThickLines(sharp, true).size(), size_t{1});
  QCOMPARE(ThickLines(sharp, false).size(), size_t{2});
  // Thin lines stay thin: a row through the middle of the picture crosses the dimension line of
  // L right of the flanges with a line of one or two device pixels, not four.
  const QImage plain = PatternDiagramImage(PatternKind::CLoadLeft, 260, 1.0);
  const auto darkRuns = [](const QImage& image, int row) {
    int longest = 0;
    int run = 0;
    for (int x = image.width() * 3 / 4; x < image.width(); ++x) {
      run = qGray(image.pixel(x, row)) < 200 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    return longest;
  };
  QVERIFY(darkRuns(plain, 150) >= 1);
  QVERIFY(darkRuns(sharp, 300) >= 1);
  QVERIFY(darkRuns(sharp, 300) <= 3);
}

void PicturesTest::unknownPatternGivesABlankDiagram() {
  const QImage image = PatternDiagramImage(static_cast<PatternKind>(orvanta::kPatternCount), 260);
  QCOMPARE(image.size(), QSize(260, 260));
  for (int y = 0; y < 260; ++y) {
    for (int x = 0; x < 260; ++x) QCOMPARE(image.pixel(x, y), qRgb(255, 255, 255));
  }
}

void PicturesTest::emptySizesGiveNullPictures() {
  for (const QSize size : {QSize(0, 0), QSize(0, 24), QSize(300, 0), QSize(-5, 24), QSize()}) {
    QVERIFY(HeaderBarPicture(size).isNull());
    QVERIFY(BannerPicture(size).isNull());
    QVERIFY(AboutBackground(size).isNull());
  }
  QVERIFY(PatternDiagram(PatternKind::ParallelVertical, 0).isNull());
  QVERIFY(PatternDiagram(PatternKind::ParallelVertical, -260).isNull());
}

void PicturesTest::headerBarIsGreenAndLightestInTheMiddle_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("narrowest") << QSize(210, 22);
  QTest::newRow("log panel") << QSize(232, 22);
  QTest::newRow("pattern bar") << QSize(266, 26);
  QTest::newRow("widest") << QSize(499, 26);
}

void PicturesTest::headerBarIsGreenAndLightestInTheMiddle() {
  QFETCH(QSize, size);
  const QPixmap pixmap = HeaderBarPicture(size);
  QVERIFY(Covers(pixmap, size));
  const QImage image = pixmap.toImage();
  const int w = image.width();
  const int h = image.height();

  const double middle = Luminance(image.pixel(w / 2, h / 2));
  for (const QPoint edge : {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, 0),
                            QPoint(w / 2, h - 1), QPoint(0, 0), QPoint(w - 1, h - 1)}) {
    QVERIFY2(Luminance(image.pixel(edge)) < middle - 20,
             qPrintable(QStringLiteral("edge %1, %2 is not darker").arg(edge.x()).arg(edge.y())));
  }
  // Lightness falls steadily from the middle to the ends.
  QVERIFY(Luminance(image.pixel(w / 4, h / 2)) < middle);
  QVERIFY(Luminance(image.pixel(w / 8, h / 2)) < Luminance(image.pixel(w / 4, h / 2)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const QRgb pixel = image.pixel(x, y);
      QVERIFY(qGreen(pixel) > qRed(pixel) && qGreen(pixel) > qBlue(pixel));
    }
  }
  // White captions at the left end stay readable: the bar there is a mid to dark green.
  QVERIFY(MeanLuminance(image, QRect(4, 2, w / 3, h - 4)) < 150);
}

void PicturesTest::bannerIsDarkWithABrightArc() {
  QVERIFY(Covers(BannerPicture(QSize(514, 108)), QSize(514, 108)));
  const QImage image = BannerImage(QSize(514, 108));
  QCOMPARE(image.size(), QSize(514, 108));
  // The title and the sub-title are white over the middle of the banner.
  QVERIFY(MeanLuminance(image, QRect(60, 0, 394, 108)) < 30);
  QVERIFY(MeanLuminance(image, image.rect()) < 50);
  double brightest = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x)
      brightest = std::max(brightest, Luminance(image.pixel(x, y)));
  }
  QVERIFY2(brightest > 240, "the welding arc shines");
  // The scene is the same every time it is drawn.
  QCOMPARE(BannerImage(QSize(514, 108)), BannerImage(QSize(514, 108)));
}

void PicturesTest::aboutBackgroundCarriesWhiteAndColouredText() {
  QVERIFY(Covers(AboutBackground(QSize(442, 337)), QSize(442, 337)));
  const QImage image = AboutBackgroundImage(QSize(442, 337));
  QCOMPARE(image.size(), QSize(442, 337));
  // Dark enough for white text everywhere, but not black.
  QVERIFY(MeanLuminance(image, QRect(0, 0, 442, 100)) < 90);
  QVERIFY(MeanLuminance(image, QRect(0, 270, 442, 67)) < 60);
  // The band of the red and blue contact line: dark, without going to black.
  const double band = MeanLuminance(image, QRect(0, 240, 442, 28));
  QVERIFY2(band > 15 && band < 60, qPrintable(QString::number(band)));
}

void PicturesTest::iconHasEveryUsualSize() {
  const QIcon icon = AppIcon();
  QVERIFY(!icon.isNull());
  const QList<QSize> sizes = icon.availableSizes();
  for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
    QVERIFY2(sizes.contains(QSize(side, side)), qPrintable(QString::number(side)));
    const QImage image = icon.pixmap(QSize(side, side), 1.0).toImage();
    QCOMPARE(image.size(), QSize(side, side));
    // A rounded tile: clear corners, solid middle.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(side / 2, side / 2)), 255);
    // The mark is there at every size: white weld lines and the orange turn.
    int white = 0;
    int orange = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const QRgb pixel = image.pixel(x, y);
        white += qRed(pixel) > 220 && qGreen(pixel) > 220 && qBlue(pixel) > 220;
        orange +=
            qRed(pixel) > 200 && qGreen(pixel) > 110 && qGreen(pixel) < 200 && qBlue(pixel) < 90;
      }
    }
    QVERIFY2(white >= side * side / 20,
             qPrintable(QStringLiteral("white %1 at %2").arg(white).arg(side)));
    QVERIFY2(orange >= side * side / 40,
             qPrintable(QStringLiteral("orange %1 at %2").arg(orange).arg(side)));
  }
}

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
