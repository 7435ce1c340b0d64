#include "app/window/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <initializer_list>

#include "app/about/about_dialog.h"
#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "app/group_editor/group_sketch.h"
#include "app/pictures/pictures.h"
#include "app/platform/file_dialog.h"
#include "app/platform/file_saving.h"
#include "app/platform/message_box.h"
#include "app/platform/stay_on_top.h"
#include "app/platform/thread_handoff.h"
#include "app/solution/calculation_report.h"
#include "app/window/dimension_field.h"
#include "app/window/log_view.h"
#include "app/window/number_box.h"
#include "app/window/panels.h"
#include "app/window/window_style.h"
#include "format/number_format.h"
#include "presentation/centroid_display.h"
#include "presentation/design_texts.h"
#include "presentation/drawing_texts.h"
#include "presentation/group_texts.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "solver/input_range.h"
#include "weld_file/weld_group_file.h"

namespace orvanta::app {
namespace {

// statusLabel_'s design box in the message board.
const QRect kStatusRect = TwipsRect(45, 585, 3345, 330);

// The result box of a C that has a second equilibrium: amber, not the ordinary yellow.
const QColor kSecondEquilibriumAmber(255, 204, 128);

// The diagrams are square; patternDiagram_ is 3720 twips high, so they are drawn at that height.
constexpr int kDiagramSize = 248;

// The picture's toggle and its larger view's button, in the picture box's lower left corner, and
// the record's button (in the message board's header bar, right of its caption).
const QRect kSolutionCheckRect(6, 232, 104, 20);
const QRect kViewButtonRect(112, 230, 44, 24);
const QRect kRecordButtonRect = TwipsRect(2100, 30, 1350, 300);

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

MainWindow::MainWindow(MessageBoxService& messages, Clock* clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      ownClock_(clock == nullptr ? std::make_unique<SystemClock>() : nullptr),
      clock_(clock == nullptr ? ownClock_.get() : clock),
      ownFileDialogs_(std::make_unique<QtFileDialogService>()),
      fileDialogs_(ownFileDialogs_.get()) {
  setObjectName(QStringLiteral("mainWindow"));
  setWindowTitle(QString::fromLatin1(kApplicationTitle));
  setWindowIcon(AppIcon());
  setFont(WindowFont());
  // Client area 7875 x 9435 twips; the window cannot be resized.
  setFixedSize(TwipsRect(0, 0, 7875, 9435).size());
  // The pointing hand over the window's own background; every region sets the arrow again.
  setCursor(Qt::PointingHandCursor);

  for (PatternKind kind : AllPatterns()) {
    diagrams_[static_cast<std::size_t>(kind)] = PatternDiagram(kind, kDiagramSize);
  }

  BuildBanner();
  BuildDiagram();
  BuildPatternBar();
  BuildGeometry();
  BuildLog();
  BuildStatus();
  BuildResult();
  BuildButtons();
  BuildModelList();
  BuildEquilibriumNote();
  BuildDesignPanel();
  BuildSolutionControls();
  BuildRecordCommands();
  SetFocusOrder();
  lengthField_->setFocus();

  displayTimer_.setInterval(kDisplayIntervalMs);
  connect(&displayTimer_, &QTimer::timeout, this, &MainWindow::ShowProgress);
  connect(&worker_, &QFutureWatcher<void>::finished, this, &MainWindow::FinishRun);
}

MainWindow::MainWindow(MessageBoxService& messages, PlatformServices platform, Clock* clock,
                       QWidget* parent)
    : MainWindow(messages, clock, parent) {
  platform_.emplace(platform);
  stayOnTop_ =
      new StayOnTopController(this, stayOnTopCheck_, platform.settings, platform.topmost, this);
  connect(this, &MainWindow::aboutRequested, this, &MainWindow::ShowAbout);
}

bool MainWindow::StayOnTop() const {
  return stayOnTop_ != nullptr && stayOnTop_->stayOnTop();
}

void MainWindow::ShowAbout() {
  if (!platform_) return;
  ShowAboutFromBanner(
      this, [this] { return StayOnTop(); },
      AboutServices{platform_->topmost, platform_->urls, messages_});
}

MainWindow::~MainWindow() {
  // The search's observer and log belong to the window: the worker ends first.
  if (search_ != nullptr) search_->RequestStop();
  worker_.waitForFinished();
  if (search_ != nullptr) TakeOver(search_.get());
  // Closing the window takes the focus from a field, whose leave reaction could still write its
  // text: no reaction may reach the window once it is being taken apart.
  for (QObject* source : std::initializer_list<QObject*>{
           lengthField_, secondDimensionField_, eccentricityField_, angleField_, patternList_}) {
    disconnect(source, nullptr, this, nullptr);
  }
}

void MainWindow::BuildBanner() {
  banner_ = new Banner(this);
  banner_->setObjectName(QStringLiteral("banner"));
  banner_->setGeometry(TwipsRect(90, 105, 7710, 1620));
  banner_->setCursor(Qt::ArrowCursor);

  const QString title = QStringLiteral("ORVANTA Instantaneous Center of Rotation Method ");
  auto makeBannerLabel = [this](const QString& text, const char* name, const QRect& geometry,
                                int pixelSize, const QColor& color) {
    auto* label = new ClickableLabel(text, banner_);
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
  bannerTitleShadow_ =
      makeBannerLabel(title, "bannerTitleShadow", TwipsRect(180, 225, 7395, 690), 21, kShadowGrey);
  bannerTitle_ =
      makeBannerLabel(title, "bannerTitle", TwipsRect(135, 180, 7395, 690), 21, Qt::white);
  bannerSubtitle_ = makeBannerLabel(
      QStringLiteral(" [Based on American Institute of Steel Construction Manual, 13th Edition]"),
      "bannerSubtitle", TwipsRect(90, 1260, 7395, 915), 12, Qt::white);

  connect(banner_, &Banner::clicked, this, &MainWindow::aboutRequested);
  connect(bannerTitle_, &ClickableLabel::clicked, this, &MainWindow::aboutRequested);
  connect(bannerSubtitle_, &ClickableLabel::clicked, this, &MainWindow::aboutRequested);
}

void MainWindow::BuildDiagram() {
  diagramPanel_ = new Panel(Panel::Style::Framed, QString(), this);
  diagramPanel_->setObjectName(QStringLiteral("diagramPanel"));
  diagramPanel_->setGeometry(TwipsRect(90, 1755, 4200, 3885));
  diagramPanel_->setCursor(Qt::ArrowCursor);
  QPalette white = diagramPanel_->palette();
  white.setColor(QPalette::Window, Qt::white);
  diagramPanel_->setPalette(white);
  diagramPanel_->setAutoFillBackground(true);

  patternDiagram_ = new QLabel(diagramPanel_);
  patternDiagram_->setObjectName(QStringLiteral("patternDiagram"));
  // At (180, 0) twips, moved down by the panel's one-pixel border so that it stays visible.
  patternDiagram_->setGeometry(TwipsRect(180, 0, 3900, 3720).translated(0, 1));
  patternDiagram_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void MainWindow::BuildPatternBar() {
  patternBar_ = new Panel(Panel::Style::HeaderBar, QStringLiteral("Weld  Pattern"), this);
  patternBar_->setObjectName(QStringLiteral("patternBar"));
  patternBar_->setGeometry(TwipsRect(90, 5670, 4200, 398));
  patternBar_->setCursor(Qt::ArrowCursor);

  patternList_ = new QComboBox(patternBar_);
  patternList_->setObjectName(QStringLiteral("patternList"));
  patternList_->setEditable(false);
  const QRect across = TwipsRect(1835, 23, 2315, 315);
  patternList_->setGeometry(across);
  patternList_->setCursor(Qt::PointingHandCursor);
  connect(patternList_, &QComboBox::currentIndexChanged, this, &MainWindow::OnPatternSelected);
}

void MainWindow::BuildGeometry() {
  geometryPanel_ = new Panel(Panel::Style::WithHeader, QStringLiteral("Weld Geometry"), this);
  geometryPanel_->setObjectName(QStringLiteral("geometryPanel"));
  geometryPanel_->setGeometry(TwipsRect(90, 6120, 4200, 2400));
  geometryPanel_->setCursor(Qt::ArrowCursor);

  // Each row: a symbol at 135 twips, a description at 495 and a field at 3105, 1005 x 285; the
  // labels stand 45 twips lower than the field.
  auto symbolRect = [](int top) { return TwipsRect(135, top + 45, 360, 240); };
  auto captionRect = [](int top) { return TwipsRect(495, top + 45, 2610, 240); };
  auto fieldRect = [](int top) { return TwipsRect(3105, top, 1005, 285); };

  auto makeInput = [&](const char* name, const QString& symbol, const QString& caption, int top) {
    MakeLabel(symbol, symbolRect(top), geometryPanel_);
    MakeLabel(caption, captionRect(top), geometryPanel_);
    auto* field = new DimensionField(geometryPanel_);
    field->setObjectName(QString::fromLatin1(name));
    field->setGeometry(fieldRect(top));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setStyleSheet(FieldStyle(kInputCyan));
    connect(field, &QLineEdit::textChanged, this, [this, field] { OnDimensionChanged(field); });
    return field;
  };
  lengthField_ =
      makeInput("lengthField", QStringLiteral("L "), QStringLiteral("\u00ab  Main Dimension"), 450);
  secondDimensionField_ = makeInput("secondDimensionField", QStringLiteral("kL"),
                                    QStringLiteral("\u00ab  Secondary Dimension"), 765);
  eccentricityField_ = makeInput("eccentricityField", QStringLiteral("aL"),
                                 QStringLiteral("\u00ab  Load Eccentricity"), 1080);
  angleField_ = makeInput("angleField", QStringLiteral("\u00d8"),
                          QStringLiteral("\u00ab  Load Rotation Angle"), 1395);

  auto makeOutput = [&](const char* name, const QRect& geometry) {
    auto* box = new NumberBox(geometryPanel_);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    box->setReadOnly(true);
    box->setStyleSheet(FieldStyle(kOutputYellow));
    return box;
  };
  centroidXSymbol_ = MakeLabel(QStringLiteral("xL"), symbolRect(1710), geometryPanel_);
  centroidXSymbol_->setObjectName(QStringLiteral("centroidXSymbol"));
  centroidXCaption_ = MakeLabel(QStringLiteral("\u00ab  Horizontal Centroidal Dimension"),
                                captionRect(1710), geometryPanel_);
  centroidXCaption_->setObjectName(QStringLiteral("centroidXCaption"));
  centroidXField_ = makeOutput("centroidXField", fieldRect(1710));
  centroidYSymbol_ = MakeLabel(QStringLiteral("yL"), symbolRect(2025), geometryPanel_);
  centroidYSymbol_->setObjectName(QStringLiteral("centroidYSymbol"));
  centroidYCaption_ = MakeLabel(QStringLiteral("\u00ab  Vertical Centroidal Dimension"),
                                captionRect(2025), geometryPanel_);
  centroidYCaption_->setObjectName(QStringLiteral("centroidYCaption"));
  centroidYField_ = makeOutput("centroidYField", fieldRect(2025));
}

void MainWindow::BuildLog() {
  logPanel_ = new Panel(Panel::Style::WithHeader, QStringLiteral("Instantaneous Center"), this);
  logPanel_->setObjectName(QStringLiteral("logPanel"));
  logPanel_->setGeometry(TwipsRect(4320, 1755, 3480, 4920));
  logPanel_->setCursor(Qt::ArrowCursor);

  iterationLog_ = new QPlainTextEdit(logPanel_);
  iterationLog_->setObjectName(QStringLiteral("iterationLog"));
  iterationLog_->setGeometry(TwipsRect(225, 495, 3195, 4290));
  iterationLog_->setReadOnly(true);
  iterationLog_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  iterationLog_->setFocusPolicy(Qt::StrongFocus);
  iterationLog_->setTabChangesFocus(true);
  iterationLog_->setUndoRedoEnabled(false);
  logView_ = std::make_unique<LogView>(*iterationLog_);
}

void MainWindow::BuildStatus() {
  messageBoard_ = new Panel(Panel::Style::WithHeader, QStringLiteral("Message Board"), this);
  messageBoard_->setObjectName(QStringLiteral("messageBoard"));
  messageBoard_->setGeometry(TwipsRect(4320, 6705, 3480, 1005));
  messageBoard_->setCursor(Qt::ArrowCursor);

  statusLabel_ = MakeLabel(QStringLiteral("*****"), kStatusRect, messageBoard_);
  statusLabel_->setObjectName(QStringLiteral("statusLabel"));
  statusLabel_->setAlignment(Qt::AlignCenter);
  statusLabel_->setWordWrap(true);
}

void MainWindow::SetStatus(const QString& text) {
  if (statusLabel_->text() == text) return;
  statusLabel_->setText(text);
  // A center far from the group makes the found text longer than the board: it then wraps to a
  // second line, and the label grows about the middle of its design box to show it.
  const int needed = statusLabel_->fontMetrics()
                         .boundingRect(QRect(0, 0, kStatusRect.width(), 1000),
                                       Qt::AlignHCenter | Qt::TextWordWrap, text)
                         .height();
  const int height = std::max(kStatusRect.height(), needed);
  // A third line (a far center's long text and its place) is moved up as far as the header bar,
  // so that it stays on the board.
  const int below = messageBoard_->headerRect().bottom() + 1;
  const int top = std::max(below, std::min(kStatusRect.center().y() + 1 - (height + 1) / 2,
                                           messageBoard_->height() - 1 - height));
  statusLabel_->setGeometry(kStatusRect.x(), top, kStatusRect.width(), height);
}

void MainWindow::BuildResult() {
  resultPanel_ = new Panel(Panel::Style::WithHeader, QStringLiteral("Result"), this);
  resultPanel_->setObjectName(QStringLiteral("resultPanel"));
  resultPanel_->setGeometry(TwipsRect(4320, 7740, 3480, 780));
  resultPanel_->setCursor(Qt::ArrowCursor);

  resultCaption_ = MakeLabel(QStringLiteral("Weld Group Coefficient, C"),
                             TwipsRect(90, 450, 2040, 240), resultPanel_);
  resultCaption_->setObjectName(QStringLiteral("resultCaption"));

  resultField_ = new NumberBox(resultPanel_);
  resultField_->setObjectName(QStringLiteral("resultField"));
  resultField_->setGeometry(TwipsRect(2130, 405, 1275, 285));
  resultField_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  resultField_->setReadOnly(true);
  resultField_->setStyleSheet(FieldStyle(kOutputYellow));
}

void MainWindow::BuildButtons() {
  buttonBar_ = new Panel(Panel::Style::Plain, QString(), this);
  buttonBar_->setObjectName(QStringLiteral("buttonBar"));
  buttonBar_->setGeometry(TwipsRect(3150, 8865, 4645, 465));
  buttonBar_->setCursor(Qt::ArrowCursor);

  auto makeButton = [this](const QString& text, const char* name, const QRect& geometry) {
    auto* button = new QPushButton(text, buttonBar_);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(geometry);
    button->setAutoDefault(false);
    return button;
  };
  clearButton_ = makeButton(QStringLiteral("Clear"), "clearButton", TwipsRect(0, 0, 1110, 405));
  stopButton_ = makeButton(QStringLiteral("Stop"), "stopButton", TwipsRect(1115, 0, 1110, 405));
  calculateButton_ =
      makeButton(QStringLiteral("Calculate"), "calculateButton", TwipsRect(2225, 0, 1250, 405));
  exitButton_ = makeButton(QStringLiteral("E&xit"), "exitButton", TwipsRect(3475, 0, 1110, 405));
  connect(clearButton_, &QPushButton::clicked, this, &MainWindow::ClearInputs);
  connect(stopButton_, &QPushButton::clicked, this, &MainWindow::StopCalculation);
  connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::RunCalculation);
  connect(exitButton_, &QPushButton::clicked, this, &MainWindow::ExitProgram);

  stayOnTopCheck_ = new QCheckBox(QStringLiteral(" Always Stay On Top"), this);
  stayOnTopCheck_->setObjectName(QStringLiteral("stayOnTopCheck"));
  stayOnTopCheck_->setGeometry(TwipsRect(90, 8910, 1905, 285));
  stayOnTopCheck_->setCursor(Qt::ArrowCursor);
}

void MainWindow::BuildModelList() {
  // In the result panel's header bar, right of its caption: the model that gives C.
  modelList_ = new QComboBox(resultPanel_);
  modelList_->setObjectName(QStringLiteral("modelList"));
  modelList_->setEditable(false);
  modelList_->addItem(QStringLiteral("Reference model"));
  modelList_->addItem(QStringLiteral("Refined model"));
  modelList_->setGeometry(TwipsRect(1680, 30, 1770, 300));
  modelList_->setCursor(Qt::PointingHandCursor);
  // Reached by a click; the keyboard's Tab order of the window stays as it was.
  modelList_->setFocusPolicy(Qt::ClickFocus);
  modelList_->setToolTip(QStringLiteral(
      "The model of the weld group that gives C: the reference model (one element per unit, "
      "as the window has always computed) or the refined model"));
  connect(modelList_, &QComboBox::currentIndexChanged, this,
          [this] { OnDimensionChanged(nullptr); });
}

ElementModel MainWindow::SelectedModel() const {
  return modelList_->currentIndex() == 1 ? ElementModel::Refined() : ElementModel::Reference();
}

void MainWindow::BuildEquilibriumNote() {
  // Across the strip between the panels and the buttons, shown only with a second equilibrium.
  equilibriumNote_ = new QLabel(this);
  equilibriumNote_->setObjectName(QStringLiteral("equilibriumNote"));
  equilibriumNote_->setGeometry(TwipsRect(90, 8535, 7710, 300));
  equilibriumNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  equilibriumNote_->setStyleSheet(QStringLiteral("color: rgb(176, 0, 32); font-weight: bold;"));
  equilibriumNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  equilibriumNote_->setCursor(Qt::ArrowCursor);
  equilibriumNote_->hide();
}

void MainWindow::BuildDesignPanel() {
  // Between the stay-on-top box and the command buttons, on the buttons' line.
  designButton_ = new QPushButton(QStringLiteral("&Design"), this);
  designButton_->setObjectName(QStringLiteral("designButton"));
  designButton_->setGeometry(TwipsRect(2040, 8865, 1050, 405));
  designButton_->setCheckable(true);
  designButton_->setAutoDefault(false);
  designButton_->setFocusPolicy(Qt::NoFocus);
  designButton_->setCursor(Qt::ArrowCursor);
  designButton_->setToolTip(
      QStringLiteral("The design strength of the weld from C: electrode, weld size, LRFD or ASD"));

  connect(designButton_, &QPushButton::toggled, this, &MainWindow::ShowDesignPanel);
}

void MainWindow::ShowDesignPanel(bool show) {
  if (designPanel_ == nullptr) {
    if (!show) return;
    // Made when it is first opened: a tool window of the main window, which stays with it and
    // closes with it, given the last C found.
    designPanel_ = new DesignPanel(this);
    designPanel_->setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                 Qt::WindowCloseButtonHint);
    designPanel_->setCursor(Qt::ArrowCursor);
    designPanel_->installEventFilter(this);
    if (lastCoefficient_) designPanel_->SetCoefficient(*lastCoefficient_);
  }
  if (show == designPanel_->isVisible()) return;
  if (!show) {
    designPanel_->hide();
    return;
  }
  // Its own size, with the height its wrapped texts need at its width (adjustSize would hold a
  // window to two thirds of the screen).
  designPanel_->ensurePolished();
  if (designPanel_->layout() != nullptr) designPanel_->layout()->activate();
  const QSize hint = designPanel_->sizeHint().expandedTo(designPanel_->minimumSizeHint());
  const int height = designPanel_->hasHeightForWidth()
                         ? std::max(hint.height(), designPanel_->heightForWidth(hint.width()))
                         : hint.height();
  designPanel_->resize(hint.width(), height);
  // Beside the window, inside its screen.
  QPoint at = frameGeometry().topRight() + QPoint(8, 0);
  if (const QScreen* target = screen(); target != nullptr) {
    const QRect area = target->availableGeometry();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() - designPanel_->width())));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - designPanel_->height())));
  }
  designPanel_->move(at);
  designPanel_->show();
  designPanel_->raise();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == patternDiagram_ && event->type() == QEvent::MouseButtonDblClick) {
    OpenLargerView();
    return true;
  }
  if (watched == designPanel_ && designButton_ != nullptr &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    // The panel's own close button unchecks the Design button.
    const QSignalBlocker blocker(designButton_);
    designButton_->setChecked(event->type() == QEvent::Show);
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::WithdrawCoefficient() {
  lastCoefficient_.reset();
  if (designPanel_ != nullptr) designPanel_->ClearCoefficient();
  ShowSecondEquilibrium(std::nullopt);
  WithdrawSolution();
}

void MainWindow::ShowSecondEquilibrium(const std::optional<CaseSecondEquilibrium>& other) {
  if (!other) {
    equilibriumNote_->hide();
    equilibriumNote_->clear();
    resultField_->setStyleSheet(FieldStyle(kOutputYellow));
    resultField_->setToolTip(QString());
    return;
  }
  const QString note = ToQString(SecondEquilibriumNote(other->C, decimalSeparator_));
  equilibriumNote_->setText(note);
  equilibriumNote_->show();
  resultField_->setStyleSheet(FieldStyle(kSecondEquilibriumAmber));
  resultField_->setToolTip(note);
}

void MainWindow::SetFocusOrder() {
  const std::array<QWidget*, 14> order = {
      lengthField_,    secondDimensionField_, eccentricityField_, angleField_,      centroidXField_,
      centroidYField_, resultField_,          patternList_,       iterationLog_,    stayOnTopCheck_,
      exitButton_,     clearButton_,          stopButton_,        calculateButton_,
  };
  for (std::size_t i = 0; i < order.size(); ++i) {
    order[i]->setFocusPolicy(i == 7 ? Qt::WheelFocus : Qt::StrongFocus);
    if (i + 1 < order.size()) setTabOrder(order[i], order[i + 1]);
  }
}

void MainWindow::InitializeWindow() {
  if (stayOnTop_ != nullptr) stayOnTop_->Initialize();
  {
    const QSignalBlocker blocker(patternList_);
    patternList_->clear();
    for (PatternKind kind : AllPatterns()) patternList_->addItem(ToQString(PatternItemText(kind)));
    patternList_->addItem(QString::fromLatin1(kCustomGroupItemText));
    patternList_->setCurrentIndex(-1);
  }
  // The selection shows the diagram and refreshes the centroid rows.
  patternList_->setCurrentIndex(0);
  SetStatus(ToQString(kStatusIdle));
}

void MainWindow::CenterOnScreen() {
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

void MainWindow::OnPatternSelected() {
  // The design panel's C and the solution were for the pattern before.
  lastCoefficient_.reset();
  if (designPanel_ != nullptr) designPanel_->ClearCoefficient();
  const int index = patternList_->currentIndex();
  if (index >= 0 && index < kPatternCount) {
    patternDiagram_->setPixmap(diagrams_[static_cast<std::size_t>(index)]);
    displayedDiagram_ = index;
  }
  WithdrawSolution();
  ShowCustomGroupSelected(index == kCustomGroupIndex);
  RefreshCentroidRows();
}

void MainWindow::RefreshCentroidRows() {
  const double L = ReadField(*lengthField_);
  const double kL = ReadField(*secondDimensionField_);
  centroidYField_->clear();
  centroidXField_->clear();
  const std::array<QWidget*, 6> row = {centroidXSymbol_,  centroidYSymbol_, centroidXCaption_,
                                       centroidYCaption_, centroidXField_,  centroidYField_};
  for (QWidget* control : row) control->setEnabled(true);

  const int index = patternList_->currentIndex();
  if (index < 0 || index >= kPatternCount) return;
  // Dimensions too large to square show "Too large" instead of a number.
  const CentroidDisplay display =
      ComputeCentroidDisplay(static_cast<PatternKind>(index), L, kL, DisplayDecimalSeparator());
  if (!display.enabled) {
    for (QWidget* control : row) control->setEnabled(false);
    return;
  }
  centroidXField_->setText(ToQString(display.xText));
  centroidYField_->setText(ToQString(display.yText));
}

void MainWindow::OnDimensionChanged(const QLineEdit* field) {
  SetStatus(ToQString(kStatusIdle));
  resultField_->clear();
  WithdrawCoefficient();
  logView_->Clear();
  if (field == lengthField_ || field == secondDimensionField_) RefreshCentroidRows();
}

void MainWindow::SetRunning(bool running) {
  if (groupEditor_ != nullptr) groupEditor_->SetLocked(running);
  patternList_->setEnabled(!running);
  modelList_->setEnabled(!running);
  for (DimensionField* field :
       {lengthField_, secondDimensionField_, eccentricityField_, angleField_}) {
    field->setReadOnly(running);
  }
  calculateButton_->setEnabled(!running);
  exitButton_->setEnabled(!running);
  clearButton_->setEnabled(!running);
  recordButton_->setEnabled(!running);
}

void MainWindow::EndRun() {
  run_.InProgress = false;
  SetRunning(false);
}

void MainWindow::RunCalculation() {
  if (calculating_) return;
  calculating_ = true;
  // The command's click takes the focus, so that a field being left is reformatted first.
  if (calculateButton_->isEnabled()) calculateButton_->setFocus(Qt::OtherFocusReason);

  decimalSeparator_ = DisplayDecimalSeparator();
  run_.StopRequested = false;
  run_.InProgress = true;

  const double L = ReadField(*lengthField_);
  const double kL = ReadField(*secondDimensionField_);
  const double aL = ReadField(*eccentricityField_);
  const double angle = ReadField(*angleField_);
  // Each write that changes a field runs its change reaction. A value that no text reads back
  // as (an infinity) stays as typed: the range check below refuses it.
  const auto show = [](DimensionField* field, double value) {
    if (const std::optional<std::string> text = DimensionText(value)) {
      field->setText(ToQString(*text));
    }
  };
  show(lengthField_, L);
  show(secondDimensionField_, kL);
  show(eccentricityField_, aL);
  show(angleField_, angle);
  // A new run's estimates are ordinary until it has ended, and its picture comes with its result.
  ShowSecondEquilibrium(std::nullopt);
  WithdrawSolution();

  SetRunning(true);

  const int index = patternList_->currentIndex();
  if (index == kCustomGroupIndex) {
    RunCustomGroupCalculation();
    return;
  }
  if (L == 0) {
    EndRun();
    messages_.Show(this, ToQString(kMessageZeroL), ToQString(kTitleZeroL), MessageIcon::Critical);
    EndCalculation();
    return;
  }
  if (index < 0 || index >= kPatternCount) {
    // No pattern selected: nothing to search.
    resultField_->clear();
    SetStatus(ToQString(kStatusIdle));
    EndRun();
    EndCalculation();
    return;
  }

  // The range the solver computes, checked as the command line checks it: no search outside it.
  const PatternKind kind = static_cast<PatternKind>(index);
  const ElementModel model = SelectedModel();
  if (const InputCheck check = ValidateInputs(kind, L, kL, aL, angle, model); !check.ok()) {
    resultField_->clear();
    WithdrawCoefficient();
    SetStatus(ToQString(kStatusIdle));
    EndRun();
    messages_.Show(this, ToQString(InputMessage(check)), ToQString(kTitleZeroL),
                   MessageIcon::Exclamation);
    EndCalculation();
    return;
  }

  // The run's log (its StartTime and ClearCount) starts with the click; the log box keeps the
  // text of earlier runs until a field changes.
  StartSearch(RunInputs{PatternCase{kind, L, kL, aL, angle}, model});
}

void MainWindow::StartSearch(const RunInputs& inputs) {
  runInputs_ = inputs;
  search_ = std::make_unique<SearchRun>(inputs, *clock_, decimalSeparator_, logView_->IsBlank());
  SearchRun* search = search_.get();
  HandOver(search);
  worker_.setFuture(QtConcurrent::run([search] {
    TakeOver(search);
    search->Run();
    HandOver(search);
  }));
  displayTimer_.start();
}

bool MainWindow::CustomGroupSelected() const {
  return patternList_->currentIndex() == kCustomGroupIndex;
}

void MainWindow::ShowGroupEditor() {
  if (groupEditor_ == nullptr) {
    groupEditor_ = new GroupEditor(messages_, *fileDialogs_, this);
    connect(groupEditor_, &GroupEditor::groupChanged, this, &MainWindow::OnCustomGroupChanged);
    // Beside the main window: on its right, else on its left; on a screen too small for either,
    // at the screen's left edge, over the window's diagram and dimension fields, which a custom
    // group does not use, so that the result and the log stay in view.
    QPoint at = frameGeometry().topRight() + QPoint(8, 0);
    if (const QScreen* target = screen(); target != nullptr) {
      const QRect area = target->availableGeometry();
      const int width = groupEditor_->frameGeometry().width();
      if (at.x() + width > area.right()) {
        at.setX(frameGeometry().left() - 8 - width);
        if (at.x() < area.left()) at.setX(area.left());
      }
      at.setY(
          std::clamp(at.y(), area.top(),
                     std::max(area.top(), area.bottom() - groupEditor_->frameGeometry().height())));
    }
    groupEditor_->move(at);
  }
  groupEditor_->show();
  groupEditor_->raise();
}

void MainWindow::ShowCustomGroupSelected(bool selected) {
  for (DimensionField* field :
       {lengthField_, secondDimensionField_, eccentricityField_, angleField_}) {
    field->setEnabled(!selected);
  }
  if (!selected) {
    if (groupEditor_ != nullptr) groupEditor_->hide();
    // The patterns keep the model they had before the custom group was chosen.
    if (modelBeforeCustomGroup_ >= 0) modelList_->setCurrentIndex(modelBeforeCustomGroup_);
    modelBeforeCustomGroup_ = -1;
    return;
  }
  // A custom group is solved with the refined model unless the list is changed afterwards.
  if (modelBeforeCustomGroup_ < 0) modelBeforeCustomGroup_ = modelList_->currentIndex();
  modelList_->setCurrentIndex(1);
  ShowGroupEditor();
  OnCustomGroupChanged();
}

void MainWindow::OnCustomGroupChanged() {
  if (!CustomGroupSelected() || groupEditor_ == nullptr) return;
  SetStatus(ToQString(kStatusIdle));
  resultField_->clear();
  WithdrawCoefficient();
  logView_->Clear();
  const int size = std::min(patternDiagram_->width(), patternDiagram_->height());
  patternDiagram_->setPixmap(
      QPixmap::fromImage(GroupSketchImage(groupEditor_->Group(), std::max(size, 64))));
  displayedDiagram_ = kCustomGroupIndex;
}

void MainWindow::RunCustomGroupCalculation() {
  const CustomGroup group = groupEditor_ != nullptr ? groupEditor_->Group() : CustomGroup{};
  const std::string problem = ValidateCustomGroup(group);
  if (!problem.empty()) {
    resultField_->clear();
    WithdrawCoefficient();
    SetStatus(ToQString(kStatusIdle));
    EndRun();
    messages_.Show(this, ToQString(problem), ToQString(kTitleZeroL), MessageIcon::Exclamation);
    EndCalculation();
    return;
  }
  StartSearch(RunInputs{group, SelectedModel()});
}

void MainWindow::ShowResult(double C) {
  resultField_->setFocus(Qt::OtherFocusReason);
  const QString text = ToQString(FormatCoefficient(C, decimalSeparator_));
  resultField_->setText(text);
  // The number is selected without its trailing space.
  resultField_->setSelection(0, static_cast<int>(text.trimmed().size()));
}

void MainWindow::StopCalculation() {
  run_.StopRequested = true;
  run_.InProgress = false;
  if (search_ != nullptr) search_->RequestStop();
}

void MainWindow::ClearInputs() {
  logView_->Clear();
  for (DimensionField* field :
       {lengthField_, secondDimensionField_, eccentricityField_, angleField_}) {
    field->clear();
  }
}

void MainWindow::ExitProgram() {
  StopCalculation();
  close();
}

QString MainWindow::IterationLogText() const {
  return logView_->Text();
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (run_.InProgress) {
    messages_.Show(this, QString::fromLatin1(kMessageCannotClose),
                   QString::fromLatin1(kApplicationTitle) + QStringLiteral(" Warning"),
                   MessageIcon::Exclamation);
    event->ignore();
    return;
  }
  if (calculating_) {
    // Stopped, but the worker is still finishing its trial: the window closes when the run has
    // ended and its message has been shown.
    closePending_ = true;
    event->ignore();
    return;
  }
  event->accept();
}

void MainWindow::ShowProgress() {
  if (search_ == nullptr) return;
  RunProgress progress = search_->TakeProgress();
  if (progress.replacesLog) {
    logView_->Replace(progress.logText);
  } else if (!progress.logText.empty()) {
    logView_->Append(progress.logText);
  }
  logView_->Flush();
  if (progress.trialShown) {
    resultField_->setText(ToQString(FormatCoefficient(progress.estimateC, decimalSeparator_)));
    SetStatus(ToQString(kStatusCalculating));
  }
}

void MainWindow::FinishRun() {
  if (search_ == nullptr) return;
  TakeOver(search_.get());
  displayTimer_.stop();
  // The trials logged since the last display, the last estimate and the status.
  ShowProgress();
  const RunOutcome outcome = search_->TakeOutcome();
  switch (outcome.result.status) {
    case SearchStatus::Converged:
      SetStatus(FoundStatusText(outcome.result.centroidFromCenter, *outcome.result.ic));
      ShowResult(outcome.result.C);
      ShowFound(outcome.result);
      EndRun();
      break;
    case SearchStatus::Concentric:
      SetStatus(ToQString(kStatusConcentric));
      ShowResult(outcome.result.C);
      ShowFound(outcome.result);
      EndRun();
      break;
    case SearchStatus::Stopped:
      // The estimate is withdrawn before the message shows.
      resultField_->clear();
      WithdrawCoefficient();
      messages_.Show(this, ToQString(kMessageAborted), ToQString(kTitleAborted),
                     MessageIcon::Exclamation);
      SetStatus(ToQString(kStatusIdle));
      EndRun();
      break;
    case SearchStatus::TrialLimit:
    case SearchStatus::Failed:
    case SearchStatus::TooLarge:
      resultField_->clear();
      WithdrawCoefficient();
      SetStatus(ToQString(kStatusIdle));
      EndRun();
      if (!outcome.failure.empty()) {
        messages_.Show(this, ToQString(outcome.failure), ToQString(kTitleZeroL),
                       MessageIcon::Exclamation);
      }
      break;
  }
  search_.reset();
  EndCalculation();
}

void MainWindow::ShowFound(const CaseResult& result) {
  ShowSecondEquilibrium(result.secondEquilibrium);
  const RunInputs& in = runInputs_;
  lastCoefficient_ = CoefficientSource{in.calculation, result.C, in.model};
  if (designPanel_ != nullptr) designPanel_->SetCoefficient(*lastCoefficient_);
  OfferSolution(result);
}

void MainWindow::EndCalculation() {
  calculating_ = false;
  // A close that came after Stop while the worker was finishing its trial.
  if (closePending_) {
    closePending_ = false;
    close();
  }
  emit runFinished();
}

// --- The picture of the solution and the calculation record ------------------------------------

void MainWindow::BuildSolutionControls() {
  // Over the sketch, filling the picture box inside its border: the solved group.
  solutionPicture_ = new PictureView(diagramPanel_);
  solutionPicture_->setObjectName(QStringLiteral("solutionPicture"));
  solutionPicture_->setGeometry(diagramPanel_->rect().adjusted(1, 1, -1, -1));
  solutionPicture_->setCursor(Qt::ArrowCursor);
  solutionPicture_->setToolTip(QStringLiteral("Double click for a larger view"));
  solutionPicture_->hide();
  connect(solutionPicture_, &PictureView::doubleClicked, this, &MainWindow::OpenLargerView);
  patternDiagram_->installEventFilter(this);
  patternDiagram_->setToolTip(QStringLiteral("Double click for a larger view"));

  // In the picture box's lower left corner, which no sketch uses; no Tab stop (Alt+S, Alt+V).
  solutionCheck_ = new QCheckBox(QStringLiteral("Show &solution"), diagramPanel_);
  solutionCheck_->setObjectName(QStringLiteral("solutionCheck"));
  solutionCheck_->setGeometry(kSolutionCheckRect);
  solutionCheck_->setFocusPolicy(Qt::NoFocus);
  solutionCheck_->setCursor(Qt::ArrowCursor);
  solutionCheck_->setEnabled(false);
  // On white, so that it reads over the picture it stands on.
  solutionCheck_->setAutoFillBackground(true);
  solutionCheck_->setToolTip(QStringLiteral(
      "Show the solved weld group in place of the pattern's sketch: the instantaneous center, "
      "the force on every element and the critical element"));
  connect(solutionCheck_, &QCheckBox::toggled, this, &MainWindow::ShowSolutionPicture);

  viewButton_ = new QPushButton(QStringLiteral("&View"), diagramPanel_);
  viewButton_->setObjectName(QStringLiteral("viewButton"));
  viewButton_->setGeometry(kViewButtonRect);
  viewButton_->setFocusPolicy(Qt::NoFocus);
  viewButton_->setAutoDefault(false);
  viewButton_->setCursor(Qt::ArrowCursor);
  viewButton_->setToolTip(QStringLiteral("The picture in a larger window of its own"));
  connect(viewButton_, &QPushButton::clicked, this, &MainWindow::OpenLargerView);
}

void MainWindow::BuildRecordCommands() {
  recordButton_ = new QPushButton(QStringLiteral("&Record"), messageBoard_);
  recordButton_->setObjectName(QStringLiteral("recordButton"));
  recordButton_->setGeometry(kRecordButtonRect);
  recordButton_->setFocusPolicy(Qt::NoFocus);
  recordButton_->setAutoDefault(false);
  recordButton_->setCursor(Qt::ArrowCursor);
  recordButton_->setToolTip(
      QStringLiteral("Keep the calculation: a PDF report, a summary for a spreadsheet, the log"));
  auto* menu = new QMenu(recordButton_);
  menu->setObjectName(QStringLiteral("recordMenu"));
  saveReportAction_ = menu->addAction(QStringLiteral("Save &report\u2026"));
  saveReportAction_->setObjectName(QStringLiteral("saveReportAction"));
  copySummaryAction_ = menu->addAction(QStringLiteral("&Copy summary"));
  copySummaryAction_->setObjectName(QStringLiteral("copySummaryAction"));
  saveLogAction_ = menu->addAction(QStringLiteral("Save &log\u2026"));
  saveLogAction_->setObjectName(QStringLiteral("saveLogAction"));
  recordButton_->setMenu(menu);
  connect(saveReportAction_, &QAction::triggered, this, &MainWindow::SaveReport);
  connect(copySummaryAction_, &QAction::triggered, this, &MainWindow::CopySummary);
  connect(saveLogAction_, &QAction::triggered, this, &MainWindow::SaveLog);
  connect(menu, &QMenu::aboutToShow, this, [this] {
    saveReportAction_->setEnabled(lastRecord_.has_value());
    copySummaryAction_->setEnabled(lastRecord_.has_value());
    saveLogAction_->setEnabled(!logView_->IsBlank());
  });
}

void MainWindow::ShowSolutionPicture(bool show) {
  show = show && shownSolution_.has_value();
  {
    const QSignalBlocker blocker(solutionCheck_);
    solutionCheck_->setChecked(show);
  }
  RefreshPictures();
}

bool MainWindow::ShowsSolutionPicture() const {
  return !solutionPicture_->isHidden();
}

void MainWindow::RefreshPictures() {
  const bool solution = shownSolution_.has_value() && solutionCheck_->isChecked();
  if (solution) {
    solutionPicture_->ShowSolution(*shownSolution_);
    solutionPicture_->show();
    // The toggle and the button stay above the picture.
    solutionCheck_->raise();
    viewButton_->raise();
  } else {
    solutionPicture_->hide();
    solutionPicture_->ShowNothing();
  }
  if (pictureViewer_ != nullptr) {
    PictureView* view = pictureViewer_->View();
    if (solution) {
      view->ShowSolution(*shownSolution_);
    } else if (displayedDiagram_ >= 0 && displayedDiagram_ < kPatternCount) {
      view->ShowSketch(static_cast<PatternKind>(displayedDiagram_));
    } else {
      view->ShowNothing();
    }
  }
}

void MainWindow::OpenLargerView() {
  if (pictureViewer_ == nullptr) {
    pictureViewer_ = new PictureViewer(this);
    pictureViewer_->setWindowTitle(QString::fromLatin1(kApplicationTitle) +
                                   QStringLiteral(" \u2013 weld group"));
    pictureViewer_->setCursor(Qt::ArrowCursor);
  }
  RefreshPictures();
  if (!pictureViewer_->isVisible()) {
    // Beside the window when the screen has room, else over it.
    QPoint at = frameGeometry().topRight() + QPoint(8, 0);
    if (const QScreen* target = screen(); target != nullptr) {
      const QRect area = target->availableGeometry();
      at.setX(std::max(area.left(), std::min(at.x(), area.right() - pictureViewer_->width())));
      at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - pictureViewer_->height())));
    }
    pictureViewer_->move(at);
  }
  pictureViewer_->show();
  pictureViewer_->raise();
  pictureViewer_->activateWindow();
}

QString MainWindow::FoundStatusText(const WeldPoint& centroidFromCenter,
                                    const WeldPoint& ic) const {
  const QString found =
      ToQString(kStatusFoundPrefix) +
      ToQString(CenterText(centroidFromCenter.X, centroidFromCenter.Y, decimalSeparator_));
  const QString place = ToQString(CenterPlaceText(ic.X, ic.Y, decimalSeparator_));
  // The place on a line of its own when the board has room for it (a far center's long numbers
  // can take two lines each): else it follows on the same line, wrapped with it.
  const QString twoLines = found + QLatin1Char('\n') + place;
  const int room = messageBoard_->height() - 1 - (messageBoard_->headerRect().bottom() + 1);
  const int needed = statusLabel_->fontMetrics()
                         .boundingRect(QRect(0, 0, kStatusRect.width(), 1000),
                                       Qt::AlignHCenter | Qt::TextWordWrap, twoLines)
                         .height();
  return needed <= room ? twoLines : found + QLatin1Char(' ') + place;
}

void MainWindow::OfferSolution(const CaseResult& result) {
  const RunInputs& in = runInputs_;
  const bool converged = result.status == SearchStatus::Converged;
  const CustomGroup* custom = std::get_if<CustomGroup>(&in.calculation);
  shownSolution_.reset();
  if (result.solution) {
    shownSolution_ =
        ShownSolution{*result.solution, result.C,
                      converged || result.status == SearchStatus::Concentric, decimalSeparator_,
                      // A custom group's coordinates are in its file's unit.
                      custom ? std::string(GroupUnitsName(custom->units)) : std::string()};
  }

  CalculationRecord record;
  record.program = std::string(kApplicationTitle) + " " +
                   std::to_string(build_info::kVersionMajor) + "." +
                   std::to_string(build_info::kVersionMinor);
  record.calculation = in.calculation;
  record.model = in.model.kind;
  record.method = SearchOptions{}.method;
  record.status = result.status;
  record.C = result.C;
  record.trials = result.trials;
  if (converged) {
    record.ic = result.ic;
    record.centroidFromCenter = result.centroidFromCenter;
  }
  if (result.secondEquilibrium) record.secondC = result.secondEquilibrium->C;
  lastRecord_ = record;

  solutionCheck_->setEnabled(shownSolution_.has_value());
  RefreshPictures();
}

void MainWindow::WithdrawSolution() {
  shownSolution_.reset();
  lastRecord_.reset();
  {
    const QSignalBlocker blocker(solutionCheck_);
    solutionCheck_->setChecked(false);
  }
  solutionCheck_->setEnabled(false);
  RefreshPictures();
}

std::optional<CalculationRecord> MainWindow::CurrentRecord() const {
  if (!lastRecord_) return std::nullopt;
  CalculationRecord record = *lastRecord_;
  record.date =
      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString();
  if (designPanel_ != nullptr && designPanel_->HasCoefficient()) {
    record.designInput = designPanel_->CurrentInput();
    record.design = designPanel_->CurrentResult();
    if (!record.designInput || !record.design) {
      record.designInput.reset();
      record.design.reset();
    }
  }
  return record;
}

QString MainWindow::SummaryText() const {
  const std::optional<CalculationRecord> record = CurrentRecord();
  if (!record) return QString();
  return ToQString(orvanta::SummaryText(CalculationSummary(*record, decimalSeparator_)));
}

void MainWindow::CopySummary() {
  const QString text = SummaryText();
  if (text.isEmpty()) return;
  QGuiApplication::clipboard()->setText(text);
}

QByteArray MainWindow::ReportBytes() const {
  std::optional<CalculationRecord> record = CurrentRecord();
  if (!record) return {};
  const std::string_view sep = decimalSeparator_;
  ReportContent content;
  content.title = ToQString(record->program) + QStringLiteral(": calculation record");
  content.subtitle = ToQString(record->date) + QStringLiteral("  \u00b7  ") +
                     QString::fromUtf8(build_info::kDescription) +
                     QStringLiteral(
                         ", instantaneous center of rotation method (AISC Steel "
                         "Construction Manual, 13th Edition)");
  const std::optional<DesignInput> designInput = record->designInput;
  const std::optional<DesignResult> design = record->design;
  // The facts of the calculation (in the design's length unit when there is one); the design
  // check, which the summary lists after them, is written out in its own section with formulas.
  CalculationRecord withoutDesign = *record;
  withoutDesign.designInput.reset();
  withoutDesign.design.reset();
  const std::size_t calculationFacts = CalculationSummary(withoutDesign, sep).size();
  std::vector<SummaryLine> facts = CalculationSummary(*record, sep);
  facts.resize(std::min(facts.size(), calculationFacts));
  for (SummaryLine& line : facts) {
    if (line.name == "Program" || line.name == "Date" || line.name == "Note") continue;
    content.facts.push_back(std::move(line));
  }
  if (record->secondC) content.notes.push_back(SecondEquilibriumNote(*record->secondC, sep));
  if (designInput && design) {
    const DesignInput& d = *designInput;
    const auto add = [&content](std::string text, ReportLine::Mark mark = ReportLine::Mark::Plain) {
      content.designLines.push_back({std::move(text), mark});
    };
    add(std::string(ElectrodeName(d.electrode)) + ", D = " + WeldSizeText(d.D, d.units, sep) +
        ", l = L, " + std::string(LoadSymbol(d.basis)) + " = " + FormatNumber(d.load, 0, 3, sep) +
        " " + std::string(ForceUnit(d.units)) +
        (d.basis == DesignBasis::Asd ? " (ASD)" : " (LRFD)") + "; " + ModelText(record->model));
    add(NominalStrengthLine(d, *design, sep));
    add(AvailableStrengthLine(d, *design, sep));
    add(RatioLine(d, *design, sep));
    add(VerdictText(d, *design, sep),
        design->ok ? ReportLine::Mark::Adequate : ReportLine::Mark::Warning);
    add(MinimumSizeLine(d, *design, sep));
    if (std::string line = FilletMinimumLine(d, *design, sep); !line.empty()) add(std::move(line));
    if (std::string line = FilletWarning(d, *design, sep); !line.empty()) {
      add(std::move(line), ReportLine::Mark::Warning);
    }
    add(std::string(kNotCheckedText));
  }
  if (shownSolution_) {
    // A little lower than the SVG's, so that it fits under the facts on the first page.
    PictureOptions options;
    options.height = 500;
    options.decimalSeparator = decimalSeparator_;
    options.lengthUnit = shownSolution_->lengthUnit;
    content.picture = DrawSolution(shownSolution_->solution, shownSolution_->C,
                                   shownSolution_->converged, options);
  }
  return ReportPdf(content);
}

bool MainWindow::SaveThroughDialog(const QString& caption, const QString& suggested,
                                   const QString& filter,
                                   const std::function<QByteArray()>& content) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  const QString offered = folder.isEmpty() ? suggested : QDir(folder).filePath(suggested);
  const QString path = fileDialogs_->SaveFileName(this, caption, offered, filter);
  if (path.isEmpty()) return false;
  const QString problem = SaveFileWhole(path, content());
  if (!problem.isEmpty()) {
    messages_.Show(this, problem,
                   QString::fromLatin1(kApplicationTitle) + QStringLiteral(" Warning"),
                   MessageIcon::Exclamation);
    return false;
  }
  return true;
}

void MainWindow::SaveReport() {
  if (!lastRecord_) return;
  const PatternCase* pattern = std::get_if<PatternCase>(&lastRecord_->calculation);
  SaveThroughDialog(QStringLiteral("Save report"),
                    (pattern != nullptr ? ToQString(PatternSlug(pattern->kind))
                                        : QStringLiteral("weld-group")) +
                        QStringLiteral("-report.pdf"),
                    QStringLiteral("PDF files (*.pdf)"), [this] { return ReportBytes(); });
}

void MainWindow::SaveLog() {
  if (logView_->IsBlank()) return;
  const int index = patternList_->currentIndex();
  const QString name = index >= 0 && index < kPatternCount
                           ? ToQString(PatternSlug(static_cast<PatternKind>(index)))
                           : QStringLiteral("orvanta");
  SaveThroughDialog(QStringLiteral("Save log"), name + QStringLiteral("-log.txt"),
                    QStringLiteral("Text files (*.txt)"),
                    [this] { return IterationLogText().toUtf8(); });
}

}  // namespace orvanta::app
