#include "app/window/main_frm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <algorithm>
#include <exception>
#include <initializer_list>

#include "app/about/about_frm.h"
#include "app/pictures/pictures.h"
#include "app/platform/message_box.h"
#include "app/platform/stay_on_top.h"
#include "app/window/dimension_field.h"
#include "app/window/log_view.h"
#include "app/window/panels.h"
#include "app/window/vector_state.h"
#include "app/window/window_style.h"
#include "format/number_format.h"
#include "presentation/centroid_display.h"
#include "presentation/texts.h"
#include "solver/coefficient.h"

namespace orvanta::app {
namespace {

// The search calls Yield after every element, some ten million times a second. Only every
// kYieldCheckEvery-th call looks at the clock, and the window serves its event queue (repaints,
// the Stop button, close requests) when kServeEventsMs have passed since it last did.
constexpr unsigned kYieldCheckEvery = 64;
constexpr qint64 kServeEventsMs = 20;

// ProgLab's design box in the message board.
const QRect kStatusRect = TwipsRect(45, 585, 3345, 330);

// The diagrams are square; WeldImage is 3720 twips high, so they are drawn at that height.
constexpr int kDiagramSize = 248;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double ReadField(const QLineEdit& field) {
  return ReadNumber(field.text().toStdString());
}

QString FieldStyle(const QColor& background) {
  return QStringLiteral(
             "QLineEdit { background-color: %1; border: 1px solid rgb(96, 96, 96); "
             "padding: 0px 1px; }")
      .arg(background.name());
}

QLabel* MakeLabel(const QString& text, const QRect& geometry, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(geometry);
  return label;
}

}  // namespace

MainFrm::MainFrm(MessageBoxService& messages, Clock* clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      ownClock_(clock == nullptr ? std::make_unique<SystemClock>() : nullptr),
      clock_(clock == nullptr ? ownClock_.get() : clock) {
  setObjectName(QStringLiteral("MainFrm"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowIcon(AppIcon());
  setFont(WindowFont());
  // Client area 7875 x 9435 twips; the window cannot be resized.
  setFixedSize(TwipsRect(0, 0, 7875, 9435).size());
  // The pointing hand over the window's own background; every region sets the arrow again.
  setCursor(Qt::PointingHandCursor);

  for (PatternKind kind : AllPatterns()) {
    wImage_[static_cast<std::size_t>(kind)] = PatternDiagram(kind, kDiagramSize);
  }

  BuildBanner();
  BuildDiagram();
  BuildPatternBar();
  BuildGeometry();
  BuildLog();
  BuildStatus();
  BuildResult();
  BuildButtons();
  SetFocusOrder();
  LDimBox->setFocus();
}

MainFrm::MainFrm(MessageBoxService& messages, PlatformServices platform, Clock* clock,
                 QWidget* parent)
    : MainFrm(messages, clock, parent) {
  platform_.emplace(platform);
  stayOnTop_ = new StayOnTopController(this, mnuOnTop, platform.settings, platform.topmost, this);
  connect(this, &MainFrm::aboutRequested, this, &MainFrm::ShowAbout);
}

bool MainFrm::StayOnTop() const {
  return stayOnTop_ != nullptr && stayOnTop_->stayOnTop();
}

void MainFrm::ShowAbout() {
  if (!platform_) return;
  ShowAboutFromBanner(
      this, [this] { return StayOnTop(); },
      AboutServices{platform_->topmost, platform_->urls, messages_});
}

MainFrm::~MainFrm() {
  // Closing the window takes the focus from a field, whose leave reaction could still write its
  // text: no reaction may reach the window once it is being taken apart.
  for (QObject* source :
       std::initializer_list<QObject*>{LDimBox, kLDimBox, aLDimBox, AngDimBox, PatternList}) {
    disconnect(source, nullptr, this, nullptr);
  }
}

void MainFrm::BuildBanner() {
  AboutPic = new Banner(this);
  AboutPic->setObjectName(QStringLiteral("AboutPic"));
  AboutPic->setGeometry(TwipsRect(90, 105, 7710, 1620));
  AboutPic->setCursor(Qt::ArrowCursor);

  const QString title = QStringLiteral("ORVANTA Instantaneous Center of Rotation Method ");
  auto makeBannerLabel = [this](const QString& text, const char* name, const QRect& geometry,
                                int pixelSize, const QColor& color) {
    auto* label = new ClickableLabel(text, AboutPic);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFont(BannerFont(pixelSize));
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
  };
  // The shadow first, so that the title is drawn over it.
  Label12 = makeBannerLabel(title, "Label12", TwipsRect(180, 225, 7395, 690), 21, kShadowGrey);
  Label1 = makeBannerLabel(title, "Label1", TwipsRect(135, 180, 7395, 690), 21, Qt::white);
  Label5 = makeBannerLabel(
      QStringLiteral(" [Based on American Institute of Steel Construction Manual, 13th Edition]"),
      "Label5", TwipsRect(90, 1260, 7395, 915), 12, Qt::white);

  connect(AboutPic, &Banner::clicked, this, &MainFrm::aboutRequested);
  connect(Label1, &ClickableLabel::clicked, this, &MainFrm::aboutRequested);
  connect(Label5, &ClickableLabel::clicked, this, &MainFrm::aboutRequested);
}

void MainFrm::BuildDiagram() {
  Picture3 = new Panel(Panel::Style::Framed, QString(), this);
  Picture3->setObjectName(QStringLiteral("Picture3"));
  Picture3->setGeometry(TwipsRect(90, 1755, 4200, 3885));
  Picture3->setCursor(Qt::ArrowCursor);
  QPalette white = Picture3->palette();
  white.setColor(QPalette::Window, Qt::white);
  Picture3->setPalette(white);
  Picture3->setAutoFillBackground(true);

  WeldImage = new QLabel(Picture3);
  WeldImage->setObjectName(QStringLiteral("WeldImage"));
  // At (180, 0) twips, moved down by the panel's one-pixel border so that it stays visible.
  WeldImage->setGeometry(TwipsRect(180, 0, 3900, 3720).translated(0, 1));
  WeldImage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void MainFrm::BuildPatternBar() {
  Picture33 = new Panel(Panel::Style::HeaderBar, QStringLiteral("Weld  Pattern"), this);
  Picture33->setObjectName(QStringLiteral("Picture33"));
  Picture33->setGeometry(TwipsRect(90, 5670, 4200, 398));
  Picture33->setCursor(Qt::ArrowCursor);

  PatternList = new QComboBox(Picture33);
  PatternList->setObjectName(QStringLiteral("PatternList"));
  PatternList->setEditable(false);
  const QRect across = TwipsRect(1835, 23, 2315, 315);
  PatternList->setGeometry(across);
  PatternList->setCursor(Qt::PointingHandCursor);
  connect(PatternList, &QComboBox::currentIndexChanged, this, &MainFrm::OnPatternSelected);
}

void MainFrm::BuildGeometry() {
  Picture4 = new Panel(Panel::Style::WithHeader, QStringLiteral("Weld Geometry"), this);
  Picture4->setObjectName(QStringLiteral("Picture4"));
  Picture4->setGeometry(TwipsRect(90, 6120, 4200, 2400));
  Picture4->setCursor(Qt::ArrowCursor);

  // Each row: a symbol at 135 twips, a description at 495 and a field at 3105, 1005 x 285; the
  // labels stand 45 twips lower than the field.
  auto symbolRect = [](int top) { return TwipsRect(135, top + 45, 360, 240); };
  auto captionRect = [](int top) { return TwipsRect(495, top + 45, 2610, 240); };
  auto fieldRect = [](int top) { return TwipsRect(3105, top, 1005, 285); };

  auto makeInput = [&](const char* name, const QString& symbol, const QString& caption, int top) {
    MakeLabel(symbol, symbolRect(top), Picture4);
    MakeLabel(caption, captionRect(top), Picture4);
    auto* field = new DimensionField(Picture4);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(fieldRect(top));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setStyleSheet(FieldStyle(kInputCyan));
    connect(field, &QLineEdit::textChanged, this, [this, field] { OnDimensionChanged(field); });
    return field;
  };
  LDimBox =
      makeInput("LDimBox", QStringLiteral("L "), QStringLiteral("\u00ab  Main Dimension"), 450);
  kLDimBox = makeInput("kLDimBox", QStringLiteral("kL"),
                       QStringLiteral("\u00ab  Secondary Dimension"), 765);
  aLDimBox = makeInput("aLDimBox", QStringLiteral("aL"),
                       QStringLiteral("\u00ab  Load Eccentricity"), 1080);
  AngDimBox = makeInput("AngDimBox", QStringLiteral("\u00d8"),
                        QStringLiteral("\u00ab  Load Rotation Angle"), 1395);

  auto makeOutput = [&](const char* name, const QRect& geometry) {
    auto* box = new QLineEdit(Picture4);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(true);
    box->setStyleSheet(FieldStyle(kOutputYellow));
    return box;
  };
  xL = MakeLabel(QStringLiteral("xL"), symbolRect(1710), Picture4);
  xL->setObjectName(QStringLiteral("xL"));
  xLCap = MakeLabel(QStringLiteral("\u00ab  Horizontal Centroidal Dimension"), captionRect(1710),
                    Picture4);
  xLCap->setObjectName(QStringLiteral("xLCap"));
  xLLab = makeOutput("xLLab", fieldRect(1710));
  yL = MakeLabel(QStringLiteral("yL"), symbolRect(2025), Picture4);
  yL->setObjectName(QStringLiteral("yL"));
  yLCap = MakeLabel(QStringLiteral("\u00ab  Vertical Centroidal Dimension"), captionRect(2025),
                    Picture4);
  yLCap->setObjectName(QStringLiteral("yLCap"));
  yLLab = makeOutput("yLLab", fieldRect(2025));
}

void MainFrm::BuildLog() {
  Picture2 = new Panel(Panel::Style::WithHeader, QStringLiteral("Instantaneous Center"), this);
  Picture2->setObjectName(QStringLiteral("Picture2"));
  Picture2->setGeometry(TwipsRect(4320, 1755, 3480, 4920));
  Picture2->setCursor(Qt::ArrowCursor);

  IterationBox = new QPlainTextEdit(Picture2);
  IterationBox->setObjectName(QStringLiteral("IterationBox"));
  IterationBox->setGeometry(TwipsRect(225, 495, 3195, 4290));
  IterationBox->setReadOnly(true);
  IterationBox->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  IterationBox->setFocusPolicy(Qt::StrongFocus);
  IterationBox->setTabChangesFocus(true);
  IterationBox->setUndoRedoEnabled(false);
  logView_ = std::make_unique<LogView>(*IterationBox);
}

void MainFrm::BuildStatus() {
  Picture7 = new Panel(Panel::Style::WithHeader, QStringLiteral("Message Board"), this);
  Picture7->setObjectName(QStringLiteral("Picture7"));
  Picture7->setGeometry(TwipsRect(4320, 6705, 3480, 1005));
  Picture7->setCursor(Qt::ArrowCursor);

  ProgLab = MakeLabel(QStringLiteral("*****"), kStatusRect, Picture7);
  ProgLab->setObjectName(QStringLiteral("ProgLab"));
  ProgLab->setAlignment(Qt::AlignCenter);
  ProgLab->setWordWrap(true);
}

void MainFrm::SetStatus(const QString& text) {
  if (ProgLab->text() == text) return;
  ProgLab->setText(text);
  // A center far from the group makes the found text longer than the board: it then wraps to a
  // second line, and the label grows about the middle of its design box to show it.
  const int needed = ProgLab->fontMetrics()
                         .boundingRect(QRect(0, 0, kStatusRect.width(), 1000),
                                       Qt::AlignHCenter | Qt::TextWordWrap, text)
                         .height();
  const int height = std::max(kStatusRect.height(), needed);
  ProgLab->setGeometry(kStatusRect.x(), kStatusRect.center().y() + 1 - (height + 1) / 2,
                       kStatusRect.width(), height);
}

void MainFrm::BuildResult() {
  Picture10 = new Panel(Panel::Style::WithHeader, QStringLiteral("Result"), this);
  Picture10->setObjectName(QStringLiteral("Picture10"));
  Picture10->setGeometry(TwipsRect(4320, 7740, 3480, 780));
  Picture10->setCursor(Qt::ArrowCursor);

  Label19 = MakeLabel(QStringLiteral("Bolt Group Coefficient, C"), TwipsRect(90, 450, 2040, 240),
                      Picture10);
  Label19->setObjectName(QStringLiteral("Label19"));

  CValueBox = new QLineEdit(Picture10);
  CValueBox->setObjectName(QStringLiteral("CValueBox"));
  CValueBox->setGeometry(TwipsRect(2130, 405, 1275, 285));
  CValueBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  CValueBox->setReadOnly(true);
  CValueBox->setStyleSheet(FieldStyle(kOutputYellow));
}

void MainFrm::BuildButtons() {
  Picture12 = new Panel(Panel::Style::Plain, QString(), this);
  Picture12->setObjectName(QStringLiteral("Picture12"));
  Picture12->setGeometry(TwipsRect(3150, 8865, 4645, 465));
  Picture12->setCursor(Qt::ArrowCursor);

  auto makeButton = [this](const QString& text, const char* name, const QRect& geometry) {
    auto* button = new QPushButton(text, Picture12);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
  };
  ClearButton = makeButton(QStringLiteral("Clear"), "ClearButton", TwipsRect(0, 0, 1110, 405));
  StopButton = makeButton(QStringLiteral("Stop"), "StopButton", TwipsRect(1115, 0, 1110, 405));
  CalculateButton =
      makeButton(QStringLiteral("Calculate"), "CalculateButton", TwipsRect(2225, 0, 1250, 405));
  ExitButton = makeButton(QStringLiteral("E&xit"), "ExitButton", TwipsRect(3475, 0, 1110, 405));
  connect(ClearButton, &QPushButton::clicked, this, &MainFrm::ClearInputs);
  connect(StopButton, &QPushButton::clicked, this, &MainFrm::StopCalculation);
  connect(CalculateButton, &QPushButton::clicked, this, &MainFrm::RunCalculation);
  connect(ExitButton, &QPushButton::clicked, this, &MainFrm::ExitProgram);

  mnuOnTop = new QCheckBox(QStringLiteral(" Always Stay On Top"), this);
  mnuOnTop->setObjectName(QStringLiteral("mnuOnTop"));
  mnuOnTop->setGeometry(TwipsRect(90, 8910, 1905, 285));
  mnuOnTop->setCursor(Qt::ArrowCursor);
}

void MainFrm::SetFocusOrder() {
  const std::array<QWidget*, 14> order = {
      LDimBox,     kLDimBox,     aLDimBox, AngDimBox,  xLLab,       yLLab,      CValueBox,
      PatternList, IterationBox, mnuOnTop, ExitButton, ClearButton, StopButton, CalculateButton,
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->setFocusPolicy(i == 7 ? Qt::WheelFocus : Qt::StrongFocus);
    if (i + 1 < order.size()) setTabOrder(order[i], order[i + 1]);
  }
}

void MainFrm::InitializeWindow() {
  if (stayOnTop_ != nullptr) stayOnTop_->Initialize();
  {
    const QSignalBlocker blocker(PatternList);
    PatternList->clear();
    for (PatternKind kind : AllPatterns()) PatternList->addItem(ToQString(PatternItemText(kind)));
    PatternList->setCurrentIndex(-1);
  }
  // The selection shows the diagram and refreshes the centroid rows.
  PatternList->setCurrentIndex(0);
  SetStatus(ToQString(kStatusIdle));
}

void MainFrm::CenterOnScreen() {
  QScreen* target = screen();
  if (target == nullptr) target = QGuiApplication::primaryScreen();
  if (target == nullptr) return;
  const QRect area = target->availableGeometry();
  const QRect frame = frameGeometry();
  QPoint topLeft = area.center() - QPoint(frame.width() / 2, frame.height() / 2);
  // On a screen smaller than the window the caption stays on the screen.
  topLeft.setX(std::max(topLeft.x(), area.left()));
  topLeft.setY(std::max(topLeft.y(), area.top()));
  move(topLeft);
}

void MainFrm::OnPatternSelected() {
  const int index = PatternList->currentIndex();
  if (index >= 0 && index < kPatternCount) {
    WeldImage->setPixmap(wImage_[static_cast<std::size_t>(index)]);
    displayedDiagram_ = index;
  }
  PutCentroidDim();
}

void MainFrm::PutCentroidDim() {
  const double L = ReadField(*LDimBox);
  const double kL = ReadField(*kLDimBox);
  yLLab->clear();
  xLLab->clear();
  const std::array<QWidget*, 6> row = {xL, yL, xLCap, yLCap, xLLab, yLLab};
  for (QWidget* control : row) control->setEnabled(true);

  const int index = PatternList->currentIndex();
  if (index < 0 || index >= kPatternCount) return;
  // Dimensions too large to square show "Too large" instead of a number.
  const CentroidDisplay display =
      ComputeCentroidDisplay(static_cast<PatternKind>(index), L, kL, DisplayDecimalSeparator());
  if (!display.enabled) {
    for (QWidget* control : row) control->setEnabled(false);
    return;
  }
  xLLab->setText(ToQString(display.xText));
  yLLab->setText(ToQString(display.yText));
}

void MainFrm::OnDimensionChanged(const QLineEdit* field) {
  SetStatus(ToQString(kStatusIdle));
  CValueBox->clear();
  logView_->Clear();
  if (field == LDimBox || field == kLDimBox) PutCentroidDim();
}

void MainFrm::SetRunning(bool running) {
  PatternList->setEnabled(!running);
  for (DimensionField* field : {LDimBox, kLDimBox, aLDimBox, AngDimBox}) {
    field->setReadOnly(running);
  }
  CalculateButton->setEnabled(!running);
  ExitButton->setEnabled(!running);
  ClearButton->setEnabled(!running);
}

void MainFrm::EndRun() {
  run_.InProgress = false;
  SetRunning(false);
}

void MainFrm::RunCalculation() {
  if (calculating_) return;
  calculating_ = true;
  // The command's click takes the focus, so that a field being left is reformatted first.
  if (CalculateButton->isEnabled()) CalculateButton->setFocus(Qt::OtherFocusReason);

  // Start the run: the log's StartTime and ClearCount, then StopRequested and InProgress.
  decimalSeparator_ = DisplayDecimalSeparator();
  log_ = std::make_unique<IterationLog>(*clock_, *logView_, decimalSeparator_);
  log_->StartRun();
  run_.StopRequested = false;
  run_.InProgress = true;

  const double L = ReadField(*LDimBox);
  const double kL = ReadField(*kLDimBox);
  const double aL = ReadField(*aLDimBox);
  const double angle = ReadField(*AngDimBox);
  // Each write that changes a field runs its change reaction.
  LDimBox->setText(ToQString(FormatDimension(L)));
  kLDimBox->setText(ToQString(FormatDimension(kL)));
  aLDimBox->setText(ToQString(FormatDimension(aL)));
  AngDimBox->setText(ToQString(FormatDimension(angle)));

  SetRunning(true);

  if (L == 0) {
    EndRun();
    messages_.Show(this, ToQString(kMessageZeroL), ToQString(kTitleZeroL), MessageIcon::Critical);
  } else {
    failure_.clear();
    estimatePending_ = false;
    statusPending_ = false;
    yieldCalls_ = 0;
    sinceEvents_.start();
    ClearUpperVectorState();

    bool solved = false;
    double C = 0.0;
    const int index = PatternList->currentIndex();
    if (index >= 0 && index < kPatternCount) {
      try {
        const CoefficientResult result =
            ComputeCoefficient(static_cast<PatternKind>(index), L, kL, aL, angle, *this);
        solved = result.search.status == SearchStatus::Converged ||
                 result.search.status == SearchStatus::Concentric;
        C = result.C;
        if (!solved && result.search.status != SearchStatus::Stopped && failure_.empty()) {
          failure_ = FailureMessage(result.search.failure);
        }
      } catch (const std::exception& error) {
        failure_ = std::string("The calculation failed: ") + error.what();
      }
    }
    FlushRunDisplay();

    if (run_.StopRequested || !solved) {
      CValueBox->clear();
      SetStatus(ToQString(kStatusIdle));
      EndRun();
      if (!run_.StopRequested && !failure_.empty()) {
        messages_.Show(this, ToQString(failure_), ToQString(kTitleZeroL), MessageIcon::Exclamation);
      }
    } else {
      ShowResult(C);
      EndRun();
    }
  }

  calculating_ = false;
  // A close that came after Stop while the search was finishing its trial.
  if (closePending_) {
    closePending_ = false;
    close();
  }
}

void MainFrm::ShowResult(double C) {
  CValueBox->setFocus(Qt::OtherFocusReason);
  const QString text = ToQString(FormatCoefficient(C, decimalSeparator_));
  CValueBox->setText(text);
  // The number is selected without its trailing space.
  CValueBox->setSelection(0, static_cast<int>(text.trimmed().size()));
}

void MainFrm::StopCalculation() {
  run_.StopRequested = true;
  run_.InProgress = false;
}

void MainFrm::ClearInputs() {
  logView_->Clear();
  for (DimensionField* field : {LDimBox, kLDimBox, aLDimBox, AngDimBox}) field->clear();
}

void MainFrm::ExitProgram() {
  StopCalculation();
  close();
}

QString MainFrm::IterationLogText() const {
  return logView_->Text();
}

void MainFrm::closeEvent(QCloseEvent* event) {
  if (run_.InProgress) {
    messages_.Show(this, QString::fromLatin1(kMessageCannotClose),
                   QString::fromLatin1(kApplicationTitle) + QStringLiteral(" Warning"),
                   MessageIcon::Exclamation);
    event->ignore();
    return;
  }
  if (calculating_) {
    // Stopped, but the search is still finishing its trial inside the Calculate command: the
    // window closes when the command has ended.
    closePending_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

void MainFrm::OnTrial(const TrialReport& report) {
  if (log_ != nullptr) log_->LogIteration(report.centerX, report.centerY);
  pendingEstimate_ = report.estimateC;
  estimatePending_ = true;
  statusPending_ = true;
}

void MainFrm::OnStopped() {
  FlushRunDisplay();
  CValueBox->clear();
  messages_.Show(this, ToQString(kMessageAborted), ToQString(kTitleAborted),
                 MessageIcon::Exclamation);
}

void MainFrm::OnConverged(const TrialReport& report) {
  FlushRunDisplay();
  if (!run_.StopRequested) {
    SetStatus(ToQString(kStatusFoundPrefix) +
              ToQString(CenterText(report.centerX, report.centerY, decimalSeparator_)));
  }
}

void MainFrm::OnConcentric(double /*P*/) {
  FlushRunDisplay();
  SetStatus(ToQString(kStatusConcentric));
}

void MainFrm::OnFailed(const SearchFailure& failure) {
  failure_ = FailureMessage(failure);
}

void MainFrm::Yield() {
  if (++yieldCalls_ < kYieldCheckEvery) return;
  yieldCalls_ = 0;
  if (sinceEvents_.isValid() && sinceEvents_.elapsed() < kServeEventsMs) return;
  ServeEvents();
}

void MainFrm::ServeEvents() {
  FlushRunDisplay();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // The search goes on with scalar arithmetic: leave it no vector state to pay for.
  ClearUpperVectorState();
  sinceEvents_.restart();
}

void MainFrm::FlushRunDisplay() {
  logView_->Flush();
  if (estimatePending_) {
    CValueBox->setText(ToQString(FormatCoefficient(pendingEstimate_, decimalSeparator_)));
    estimatePending_ = false;
  }
  if (statusPending_) {
    SetStatus(ToQString(kStatusCalculating));
    statusPending_ = false;
  }
}

}  // namespace orvanta::app
