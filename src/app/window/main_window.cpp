#include "app/window/main_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QSignalBlocker>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <exception>
#include <initializer_list>

#include "app/about/about_dialog.h"
#include "app/bolt_editor/bolt_editor.h"
#include "app/bolt_editor/bolt_sketch.h"
#include "app/controls/dimension_field.h"
#include "app/controls/log_view.h"
#include "app/controls/number_box.h"
#include "app/controls/panels.h"
#include "app/controls/window_style.h"
#include "app/design/bolt_design_panel.h"
#include "app/design/design_panel.h"
#include "app/group_editor/group_editor.h"
#include "app/group_editor/group_sketch.h"
#include "app/pictures/pictures.h"
#include "app/platform/beep.h"
#include "app/platform/file_dialog.h"
#include "app/platform/message_box.h"
#include "app/platform/settings_store.h"
#include "app/platform/stay_on_top.h"
#include "app/platform/thread_handoff.h"
#include "app/record/record_commands.h"
#include "app/window/bolt_group_mode.h"
#include "app/window/custom_group_mode.h"
#include "app/window/main_window_layout.h"
#include "app/window/tool_window_place.h"
#include "format/number_format.h"
#include "presentation/centroid_display.h"
#include "presentation/drawing_texts.h"
#include "presentation/group_texts.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "solver/input_range.h"
#include "weld_file/weld_group_file.h"

namespace orvanta::app {
namespace {

// The result box of a C that has a second equilibrium: amber, not the ordinary yellow.
const QColor kSecondEquilibriumAmber(255, 204, 128);

// The diagrams are square; the pattern's picture is 3720 twips high, so they are drawn at that
// height.
constexpr int kDiagramSize = 248;

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

double ReadField(const QLineEdit& field) {
  return ReadNumber(field.text().toStdString());
}

// The design panel's view of what the session's C was found for: the solved case, C and the model.
CoefficientSource CoefficientSourceOf(const DesignSource& design) {
  return CoefficientSource{design.solved, design.C, design.model};
}

std::string ProgramName() {
  return std::string(kApplicationTitle) + " " + std::to_string(build_info::kVersionMajor) + "." +
         std::to_string(build_info::kVersionMinor);
}

// When a run began, for its log.
std::string RunDate() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

}  // namespace

MainWindow::MainWindow(MessageBoxService& messages, Clock* clock, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      messages_(messages),
      ownClock_(clock == nullptr ? std::make_unique<SystemClock>() : nullptr),
      clock_(clock == nullptr ? ownClock_.get() : clock),
      session_(ProgramName()),
      ownFileDialogs_(std::make_unique<QtFileDialogService>()),
      fileDialogs_(ownFileDialogs_.get()),
      ownBeeps_(std::make_unique<QtBeepService>()),
      beeps_(ownBeeps_.get()) {
  session_.SetListener(this);
  for (PatternKind kind : AllPatterns()) {
    diagrams_[static_cast<std::size_t>(kind)] = PatternDiagram(kind, kDiagramSize);
  }

  ui_ = BuildMainWindowLayout(*this);
  logView_ = std::make_unique<LogView>(*ui_.iterationLog);
  record_ = new RecordCommands(
      session_,
      RecordCommands::Sources{[this]() -> const DesignPanel* { return designPanel_; },
                              [this] { return decimalSeparator_; }, [this] { return RunLogText(); },
                              [this] { return session_.Log().Empty(); }, ProgramName(),
                              [this] { return edition_; },
                              [this]() -> const BoltDesignPanel* { return boltDesignPanel_; }},
      *ui_.recordButton, *this, messages_, *fileDialogs_);
  customGroup_ = new CustomGroupMode(session_, *this, *ui_.modelList, messages_,
                                     [this]() -> FileDialogService& { return *fileDialogs_; });
  boltGroup_ = new BoltGroupMode(session_, *this, messages_,
                                 [this]() -> FileDialogService& { return *fileDialogs_; });
  ConnectControls();
  ui_.lengthField->setFocus();

  displayTimer_.setInterval(kDisplayIntervalMs);
  connect(&displayTimer_, &QTimer::timeout, this, &MainWindow::ShowProgress);
  connect(&worker_, &QFutureWatcher<void>::finished, this, &MainWindow::FinishRun);
}

MainWindow::MainWindow(MessageBoxService& messages, PlatformServices platform, Clock* clock,
                       QWidget* parent)
    : MainWindow(messages, clock, parent) {
  platform_.emplace(platform);
  // The report's title block as it was last typed.
  record_->SetSettings(&platform.settings);
  const QString edition = platform.settings.Read(QString::fromLatin1(kSettingsSection),
                                                 QString::fromLatin1(kDesignEditionKey), QString());
  if (const std::optional<Edition> remembered = ParseEdition(edition.toStdString())) {
    SetEdition(*remembered);
  }
  stayOnTop_ =
      new StayOnTopController(this, ui_.stayOnTopCheck, platform.settings, platform.topmost, this);
  connect(this, &MainWindow::aboutRequested, this, &MainWindow::ShowAbout);
}

void MainWindow::ConnectControls() {
  connect(ui_.banner, &Banner::clicked, this, &MainWindow::aboutRequested);
  connect(ui_.bannerTitle, &ClickableLabel::clicked, this, &MainWindow::aboutRequested);
  connect(ui_.bannerSubtitle, &ClickableLabel::clicked, this, &MainWindow::aboutRequested);
  connect(ui_.patternList, &QComboBox::currentIndexChanged, this, &MainWindow::OnPatternSelected);
  // The custom group chosen again (the list's current entry) reopens its editor if closed.
  connect(ui_.patternList, &QComboBox::activated, this, [this](int index) {
    if (index == kCustomGroupIndex) customGroup_->Reopen();
    if (index == kBoltGroupIndex) boltGroup_->Reopen();
  });
  for (DimensionField* field :
       {ui_.lengthField, ui_.secondDimensionField, ui_.eccentricityField, ui_.angleField}) {
    connect(field, &QLineEdit::textChanged, this, [this, field] { OnDimensionChanged(field); });
    connect(field, &DimensionField::inputRefused, this,
            [this](const QString& note) { OnInputRefused(note, true); });
    connect(field, &DimensionField::textReadInPart, this,
            [this](const QString& note) { OnInputRefused(note, false); });
    connect(field, &QLineEdit::editingFinished, this, [this] { inputNote_.clear(); });
    // Enter in a field runs Calculate, as a click on its button does.
    connect(field, &QLineEdit::returnPressed, this, [this] {
      if (ui_.calculateButton->isEnabled()) RunCalculation();
    });
  }
  connect(customGroup_, &CustomGroupMode::inputRefused, this, [this] { beeps_->Beep(); });
  connect(ui_.clearButton, &QPushButton::clicked, this, &MainWindow::ClearInputs);
  connect(ui_.stopButton, &QPushButton::clicked, this, &MainWindow::StopCalculation);
  connect(ui_.calculateButton, &QPushButton::clicked, this, &MainWindow::RunCalculation);
  connect(ui_.exitButton, &QPushButton::clicked, this, &MainWindow::ExitProgram);
  connect(ui_.modelList, &QComboBox::currentIndexChanged, this, &MainWindow::OnModelSelected);
  connect(ui_.designButton, &QPushButton::toggled, this, &MainWindow::ShowDesignPanel);
  connect(ui_.solutionPicture, &PictureView::doubleClicked, this, &MainWindow::OpenLargerView);
  // A double click on the sketch opens the larger view too (see eventFilter).
  ui_.patternDiagram->installEventFilter(this);
  connect(ui_.solutionCheck, &QCheckBox::toggled, this, &MainWindow::ShowSolutionPicture);
  connect(ui_.viewButton, &QPushButton::clicked, this, &MainWindow::OpenLargerView);
}

QString MainWindow::SummaryText() const {
  return record_->SummaryText();
}

void MainWindow::CopySummary() {
  record_->CopySummary();
}

QByteArray MainWindow::ReportBytes() const {
  return record_->ReportBytes();
}

void MainWindow::SaveReport() {
  record_->SaveReport();
}

void MainWindow::SaveLog() {
  record_->SaveLog();
}

void MainWindow::SetFileDialogService(FileDialogService& dialogs) {
  fileDialogs_ = &dialogs;
  record_->SetFileDialogService(dialogs);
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
  session_.SetListener(nullptr);
  if (search_ != nullptr) TakeOver(search_.get());
  // Closing the window takes the focus from a field, whose leave reaction could still write its
  // text: no reaction may reach the window once it is being taken apart.
  for (QObject* source :
       std::initializer_list<QObject*>{ui_.lengthField, ui_.secondDimensionField,
                                       ui_.eccentricityField, ui_.angleField, ui_.patternList}) {
    disconnect(source, nullptr, this, nullptr);
  }
}

void MainWindow::OnInputRefused(const QString& note, bool untilLeft) {
  beeps_->Beep();
  inputNote_ = untilLeft ? note : QString();
  SetStatus(note);
}

void MainWindow::SetStatus(const QString& text) {
  if (ui_.statusLabel->text() == text) return;
  ui_.statusLabel->setText(text);
  const QRect box = StatusLabelRect();
  // A center far from the group makes the found text longer than the board: it then wraps to a
  // second line, and the label grows about the middle of its design box to show it.
  const int needed =
      ui_.statusLabel->fontMetrics()
          .boundingRect(QRect(0, 0, box.width(), 1000), Qt::AlignHCenter | Qt::TextWordWrap, text)
          .height();
  const int height = std::max(box.height(), needed);
  // A third line (a far center's long text and its place) is moved up as far as the header bar,
  // so that it stays on the board.
  const int below = ui_.messageBoard->headerRect().bottom() + 1;
  const int top = std::max(below, std::min(box.center().y() + 1 - (height + 1) / 2,
                                           ui_.messageBoard->height() - 1 - height));
  ui_.statusLabel->setGeometry(box.x(), top, box.width(), height);
}

ElementModel MainWindow::SelectedModel() const {
  // Always with the directional increase: the design panel's switch applies to its own C only.
  return ui_.modelList->currentIndex() == 1 ? ElementModel::Refined() : ElementModel::Reference();
}

void MainWindow::SetEdition(Edition edition) {
  edition_ = edition;
  ui_.bannerSubtitle->setText(BannerSubtitle(edition));
  if (designPanel_ != nullptr && designPanel_->CurrentEdition() != edition) {
    designPanel_->SetEdition(edition);
  }
}

void MainWindow::ShowDesignPanel(bool show) {
  // The bolt group has a design panel of its own; the weld's is put away while it shows.
  if (boltGroup_->Selected()) {
    if (show && designPanel_ != nullptr) designPanel_->hide();
    ShowBoltDesignPanel(show);
    return;
  }
  if (show && boltDesignPanel_ != nullptr) boltDesignPanel_->hide();
  if (designPanel_ == nullptr) {
    if (!show) return;
    // Made when it is first opened: a tool window of the main window, which stays with it and
    // closes with it, given the last C found.
    designPanel_ = new DesignPanel(this);
    designPanel_->setWindowFlags(ToolWindowFlags(false));
    designPanel_->setCursor(Qt::ArrowCursor);
    designPanel_->installEventFilter(this);
    // C again from the refined model: the model list's choice, then Calculate.
    connect(designPanel_, &DesignPanel::refinedModelRequested, this, [this] {
      ui_.modelList->setCurrentIndex(1);
      if (ui_.calculateButton->isEnabled()) RunCalculation();
    });
    designPanel_->SetEdition(edition_);
    if (platform_) designPanel_->SetSettings(&platform_->settings);
    connect(designPanel_, &DesignPanel::editionChanged, this, [this](Edition edition) {
      SetEdition(edition);
      if (platform_) {
        platform_->settings.Write(QString::fromLatin1(kSettingsSection),
                                  QString::fromLatin1(kDesignEditionKey),
                                  QString::fromLatin1(EditionName(edition).data(),
                                                      static_cast<qsizetype>(EditionName(edition).size())));
      }
    });
    if (const std::optional<DesignSource> design = session_.Design()) {
      designPanel_->SetCoefficient(CoefficientSourceOf(*design));
    }
  }
  if (show == designPanel_->isVisible()) return;
  if (!show) {
    designPanel_->hide();
    return;
  }
  PlaceDesignPanel(*designPanel_);
}

void MainWindow::ShowBoltDesignPanel(bool show) {
  if (boltDesignPanel_ == nullptr) {
    if (!show) return;
    // Made when it is first opened, as the weld's: a tool window given the last bolt group solved,
    // its inputs remembered in the settings.
    boltDesignPanel_ = new BoltDesignPanel(this);
    boltDesignPanel_->setWindowFlags(ToolWindowFlags(false));
    boltDesignPanel_->setCursor(Qt::ArrowCursor);
    boltDesignPanel_->installEventFilter(this);
    if (platform_) boltDesignPanel_->SetSettings(&platform_->settings);
    if (session_.SolvedBolts() != nullptr && session_.Bolts() != nullptr) {
      boltDesignPanel_->SetCoefficient(*session_.SolvedBolts(), *session_.Bolts());
    }
  }
  if (show == boltDesignPanel_->isVisible()) return;
  if (!show) {
    boltDesignPanel_->hide();
    return;
  }
  PlaceDesignPanel(*boltDesignPanel_);
}

void MainWindow::PlaceDesignPanel(QWidget& panel) {
  // Its own size, with the height its wrapped texts need at its width (adjustSize would hold a
  // window to two thirds of the screen).
  panel.ensurePolished();
  if (panel.layout() != nullptr) panel.layout()->activate();
  const QSize hint = panel.sizeHint().expandedTo(panel.minimumSizeHint());
  const int height = panel.hasHeightForWidth()
                         ? std::max(hint.height(), panel.heightForWidth(hint.width()))
                         : hint.height();
  panel.resize(hint.width(), height);
  // Above other programs only with "Always Stay On Top"; beside the window, inside its screen,
  // never over its fields and result.
  FollowOwnerStayOnTop(panel, *this);
  PlaceToolWindow(panel, *this, panel.frameGeometry().size(), FieldsAndResultRect());
  panel.show();
  panel.raise();
}

QRect MainWindow::FieldsAndResultRect() const {
  QRect kept;
  for (const QWidget* part :
       {static_cast<const QWidget*>(ui_.patternBar), static_cast<const QWidget*>(ui_.geometryPanel),
        static_cast<const QWidget*>(ui_.resultPanel)}) {
    if (part != nullptr) kept |= QRect(part->mapTo(this, QPoint(0, 0)), part->size());
  }
  return kept;
}

QRect MainWindow::ResultAndLogRect() const {
  QRect kept;
  for (const QWidget* part :
       {static_cast<const QWidget*>(ui_.logPanel), static_cast<const QWidget*>(ui_.messageBoard),
        static_cast<const QWidget*>(ui_.resultPanel)}) {
    if (part != nullptr) kept |= QRect(part->mapTo(this, QPoint(0, 0)), part->size());
  }
  return kept;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_.patternDiagram && event->type() == QEvent::MouseButtonDblClick) {
    OpenLargerView();
    return true;
  }
  if (watched != nullptr && (watched == designPanel_ || watched == boltDesignPanel_) &&
      ui_.designButton != nullptr &&
      (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    // The panel's own close button unchecks the Design button.
    const QSignalBlocker blocker(ui_.designButton);
    ui_.designButton->setChecked(event->type() == QEvent::Show);
  }
  if (watched != nullptr && (watched == designPanel_ || watched == boltDesignPanel_) &&
      event->type() == QEvent::Resize && !placingPanel_) {
    // A panel that grew (a choice that shows more of it, a text that wraps onto more lines) is
    // placed again, so that it does not spread over the main window or beyond the screen.
    auto* panel = static_cast<QWidget*>(watched);
    const auto* resized = static_cast<QResizeEvent*>(event);
    if (panel->isVisible() && resized->oldSize().isValid() &&
        (resized->size().width() > resized->oldSize().width() ||
         resized->size().height() > resized->oldSize().height())) {
      placingPanel_ = true;
      PlaceToolWindow(*panel, *this, panel->frameGeometry().size(), FieldsAndResultRect());
      placingPanel_ = false;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void MainWindow::OnResultWithdrawn(Withdrawal why) {
  if (why == Withdrawal::InputsChanged) {
    // The status and the log start afresh; after another pattern was chosen they stay, as the
    // history of the last run. The note of a key just refused stays in view.
    SetStatus(inputNote_.isEmpty() ? ToQString(kStatusIdle) : inputNote_);
    logView_->Clear();
    session_.ClearLog();
  }
  if (why == Withdrawal::InputsChanged || why == Withdrawal::CaseChosen) ShowInputs();
  ui_.resultField->clear();
  ShowSecondEquilibrium(std::nullopt);
  if (designPanel_ != nullptr) designPanel_->ClearCoefficient();
  if (boltDesignPanel_ != nullptr) boltDesignPanel_->ClearCoefficient();
  // The sketch again and the toggle disabled until the next result. The toggle stays on for the
  // next result of the same case (Calculate again, a run stopped or refused); another case or
  // another input starts again from the sketch.
  if (why == Withdrawal::InputsChanged || why == Withdrawal::CaseChosen) {
    const QSignalBlocker blocker(ui_.solutionCheck);
    ui_.solutionCheck->setChecked(false);
  }
  ui_.solutionCheck->setEnabled(false);
  RefreshPictures();
}

void MainWindow::ShowSecondEquilibrium(const std::optional<CaseSecondEquilibrium>& other) {
  if (!other) {
    ui_.equilibriumNote->hide();
    ui_.equilibriumNote->clear();
    ui_.resultField->setStyleSheet(FieldStyle(kOutputYellow));
    ui_.resultField->setToolTip(QString());
    return;
  }
  const QString note = ToQString(SecondEquilibriumNote(other->C, decimalSeparator_));
  ui_.equilibriumNote->setText(note);
  ui_.equilibriumNote->show();
  ui_.resultField->setStyleSheet(FieldStyle(kSecondEquilibriumAmber));
  ui_.resultField->setToolTip(note);
}

void MainWindow::InitializeWindow() {
  if (stayOnTop_ != nullptr) stayOnTop_->Initialize();
  {
    const QSignalBlocker blocker(ui_.patternList);
    ui_.patternList->clear();
    for (PatternKind kind : AllPatterns())
      ui_.patternList->addItem(ToQString(PatternItemText(kind)));
    ui_.patternList->addItem(QString::fromLatin1(kCustomGroupItemText));
    ui_.patternList->addItem(QString::fromLatin1(kBoltGroupItemText));
    ui_.patternList->setCurrentIndex(-1);
  }
  // The selection shows the diagram and refreshes the centroid rows.
  ui_.patternList->setCurrentIndex(0);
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
  const int index = ui_.patternList->currentIndex();
  // Leaving the custom group: its unsaved changes are saved, discarded or kept (the list then
  // goes back to the custom group).
  if (customGroup_->Selected() && index != kCustomGroupIndex &&
      !customGroup_->MayLeave(QStringLiteral("choosing another pattern"))) {
    const QSignalBlocker blocker(ui_.patternList);
    ui_.patternList->setCurrentIndex(kCustomGroupIndex);
    return;
  }
  // Leaving the bolt group: likewise for its bolt positions.
  if (boltGroup_->Selected() && index != kBoltGroupIndex &&
      !boltGroup_->MayLeave(QStringLiteral("choosing another pattern"))) {
    const QSignalBlocker blocker(ui_.patternList);
    ui_.patternList->setCurrentIndex(kBoltGroupIndex);
    return;
  }
  session_.ChooseCase(CaseFromControls());
  ShowCustomGroupSelected(index == kCustomGroupIndex);
  boltGroup_->Select(index == kBoltGroupIndex);
  for (DimensionField* field :
       {ui_.lengthField, ui_.secondDimensionField, ui_.eccentricityField, ui_.angleField}) {
    field->setEnabled(index != kCustomGroupIndex && index != kBoltGroupIndex);
  }
  // The weld's model does not apply to bolts, and C is a bolt group's.
  ui_.modelList->setEnabled(index != kBoltGroupIndex);
  ui_.resultCaption->setText(index == kBoltGroupIndex ? QStringLiteral("Bolt Group Coefficient, C")
                                                      : QStringLiteral("Weld Group Coefficient, C"));
  // The headings say what is chosen: a bolt group has no weld pattern, and the weld's dimensions
  // (greyed) are not its own.
  ui_.patternBar->SetCaption(index == kBoltGroupIndex ? QStringLiteral("Bolt  Group")
                                                      : QStringLiteral("Weld  Pattern"));
  ui_.geometryPanel->SetCaption(
      index == kBoltGroupIndex ? QStringLiteral("Weld Geometry: not used for bolts")
                               : QStringLiteral("Weld Geometry"));
  RefreshCentroidRows();
}

std::optional<Case> MainWindow::CaseFromControls() const {
  const int index = ui_.patternList->currentIndex();
  if (index == kCustomGroupIndex) {
    return customGroup_->Group();
  }
  if (index == kBoltGroupIndex) return boltGroup_->Case();
  if (index < 0 || index >= kPatternCount) return std::nullopt;
  return PatternCase{static_cast<PatternKind>(index), ReadField(*ui_.lengthField),
                     ReadField(*ui_.secondDimensionField), ReadField(*ui_.eccentricityField),
                     ReadField(*ui_.angleField)};
}

void MainWindow::ForwardInputs() {
  session_.ChangeInputs(CaseFromControls());
}

void MainWindow::OnModelSelected() {
  session_.ChangeModel(SelectedModel());
}

void MainWindow::ShowInputs() {
  const std::optional<Case>& inputs = session_.Inputs();
  if (!inputs) return;
  if (const auto* pattern = std::get_if<PatternCase>(&*inputs)) {
    ui_.patternDiagram->setPixmap(diagrams_[static_cast<std::size_t>(pattern->kind)]);
    displayedDiagram_ = static_cast<int>(pattern->kind);
    return;
  }
  const int size = std::min(ui_.patternDiagram->width(), ui_.patternDiagram->height());
  if (const auto* bolts = std::get_if<BoltCase>(&*inputs)) {
    ui_.patternDiagram->setPixmap(QPixmap::fromImage(BoltSketchImage(
        BoltGroupOfCase(*bolts), std::max(size, 64), ui_.patternDiagram->devicePixelRatioF())));
    displayedDiagram_ = kBoltGroupIndex;
    if (pictureViewer_ != nullptr) RefreshPictures();
    return;
  }
  ui_.patternDiagram->setPixmap(QPixmap::fromImage(GroupSketchImage(
      std::get<CustomGroup>(*inputs), std::max(size, 64), ui_.patternDiagram->devicePixelRatioF())));
  displayedDiagram_ = kCustomGroupIndex;
  // The larger view follows the group as it is typed.
  if (pictureViewer_ != nullptr) RefreshPictures();
}

void MainWindow::RefreshCentroidRows() {
  const double L = ReadField(*ui_.lengthField);
  const double kL = ReadField(*ui_.secondDimensionField);
  ui_.centroidYField->clear();
  ui_.centroidXField->clear();
  const std::array<QWidget*, 6> row = {ui_.centroidXSymbol,  ui_.centroidYSymbol,
                                       ui_.centroidXCaption, ui_.centroidYCaption,
                                       ui_.centroidXField,   ui_.centroidYField};
  for (QWidget* control : row) control->setEnabled(true);

  const int index = ui_.patternList->currentIndex();
  if (index < 0 || index >= kPatternCount) return;
  // Dimensions too large to square show "Too large" instead of a number.
  const CentroidDisplay display =
      ComputeCentroidDisplay(static_cast<PatternKind>(index), L, kL, DisplayDecimalSeparator());
  if (!display.enabled) {
    for (QWidget* control : row) control->setEnabled(false);
    return;
  }
  ui_.centroidXField->setText(ToQString(display.xText));
  ui_.centroidYField->setText(ToQString(display.yText));
}

void MainWindow::OnDimensionChanged(const QLineEdit* field) {
  ForwardInputs();
  if (field == ui_.lengthField || field == ui_.secondDimensionField) RefreshCentroidRows();
}

void MainWindow::SetRunning(bool running) {
  customGroup_->SetLocked(running);
  boltGroup_->SetLocked(running);
  ui_.patternList->setEnabled(!running);
  ui_.modelList->setEnabled(!running && !BoltGroupSelected());
  for (DimensionField* field :
       {ui_.lengthField, ui_.secondDimensionField, ui_.eccentricityField, ui_.angleField}) {
    field->setReadOnly(running);
  }
  ui_.calculateButton->setEnabled(!running);
  ui_.exitButton->setEnabled(!running);
  ui_.clearButton->setEnabled(!running);
  ui_.recordButton->setEnabled(!running);
}

void MainWindow::EndRunWithoutResult() {
  session_.RunEndedWithoutResult();
  SetRunning(false);
}

void MainWindow::RunCalculation() {
  if (session_.Calculating()) return;
  // The command's click takes the focus, so that a field being left is reformatted first.
  if (ui_.calculateButton->isEnabled()) ui_.calculateButton->setFocus(Qt::OtherFocusReason);

  decimalSeparator_ = DisplayDecimalSeparator();

  const double L = ReadField(*ui_.lengthField);
  const double kL = ReadField(*ui_.secondDimensionField);
  const double aL = ReadField(*ui_.eccentricityField);
  const double angle = ReadField(*ui_.angleField);
  // Each write that changes a field runs its change reaction. A value that no text reads back
  // as (an infinity) stays as typed: the range check below refuses it.
  const auto show = [](DimensionField* field, double value) {
    if (const std::optional<std::string> text = DimensionText(value)) {
      field->setText(ToQString(*text));
    }
  };
  show(ui_.lengthField, L);
  show(ui_.secondDimensionField, kL);
  show(ui_.eccentricityField, aL);
  show(ui_.angleField, angle);

  // The run solves the values as read. A new run's estimates are ordinary until it has ended,
  // and its picture, note and record come with its result.
  const int index = ui_.patternList->currentIndex();
  const bool pattern = index >= 0 && index < kPatternCount;
  const PatternKind kind = pattern ? static_cast<PatternKind>(index) : PatternKind{};
  if (index == kBoltGroupIndex) {
    session_.BeginRun(boltGroup_->Case(), RunDate());
    SetRunning(true);
    RunBoltGroupCalculation();
    return;
  }
  if (index == kCustomGroupIndex) {
    session_.BeginRun(customGroup_->Group(), RunDate());
  } else {
    session_.BeginRun(PatternCase{kind, L, kL, aL, angle}, RunDate());
  }
  SetRunning(true);

  if (index == kCustomGroupIndex) {
    RunCustomGroupCalculation();
    return;
  }
  if (L == 0) {
    EndRunWithoutResult();
    messages_.Show(this, ToQString(kMessageZeroL), ToQString(kTitleZeroL), MessageIcon::Critical);
    EndCalculation();
    return;
  }
  if (!pattern) {
    // No pattern selected: nothing to search.
    SetStatus(ToQString(kStatusIdle));
    EndRunWithoutResult();
    EndCalculation();
    return;
  }

  // The range the solver computes, checked as the command line checks it: no search outside it.
  const ElementModel model = session_.Model();
  if (const InputCheck check = ValidateInputs(kind, L, kL, aL, angle, model); !check.ok()) {
    SetStatus(ToQString(kStatusIdle));
    EndRunWithoutResult();
    messages_.Show(this, ToQString(InputMessage(check, model)), ToQString(kTitleZeroL),
                   MessageIcon::Exclamation);
    EndCalculation();
    return;
  }

  // The run's log (its StartTime and ClearCount) starts with the click; the log box keeps the
  // text of earlier runs until a field changes.
  StartSearch(RunInputs{PatternCase{kind, L, kL, aL, angle}, model});
}

void MainWindow::StartSearch(const RunInputs& inputs) {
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

GroupEditor* MainWindow::CustomGroupEditor() const {
  return customGroup_->Editor();
}

bool MainWindow::CustomGroupSelected() const {
  return ui_.patternList->currentIndex() == kCustomGroupIndex;
}

void MainWindow::ShowCustomGroupSelected(bool selected) {
  for (DimensionField* field :
       {ui_.lengthField, ui_.secondDimensionField, ui_.eccentricityField, ui_.angleField}) {
    field->setEnabled(!selected);
  }
  customGroup_->Select(selected);
}

void MainWindow::RunCustomGroupCalculation() {
  const CustomGroup group = customGroup_->Group();
  const std::string problem = ValidateCustomGroup(group, WeldNaming::TableRow);
  if (!problem.empty()) {
    SetStatus(ToQString(kStatusIdle));
    EndRunWithoutResult();
    messages_.Show(this, ToQString(problem), ToQString(kTitleZeroL), MessageIcon::Exclamation);
    EndCalculation();
    return;
  }
  StartSearch(RunInputs{group, session_.Model()});
}

BoltEditor* MainWindow::BoltGroupEditor() const {
  return boltGroup_->Editor();
}

bool MainWindow::BoltGroupSelected() const {
  return ui_.patternList->currentIndex() == kBoltGroupIndex;
}

void MainWindow::RunBoltGroupCalculation() {
  const BoltCase bolts = boltGroup_->Case();
  // The editor names the field or the row and the allowed range.
  const QString problem =
      boltGroup_->Editor() != nullptr ? boltGroup_->Editor()->Problem() : QString();
  if (!problem.isEmpty()) {
    SetStatus(ToQString(kStatusIdle));
    EndRunWithoutResult();
    messages_.Show(this, problem, ToQString(kTitleZeroL), MessageIcon::Exclamation);
    EndCalculation();
    return;
  }
  StartSearch(RunInputs{bolts, session_.Model()});
}

void MainWindow::ShowBoltNote(const CaseResult& result) {
  const QString note =
      QStringLiteral("C in units of one bolt's strength (\u03c6r\u2099 or r\u2099/\u03a9): the "
                     "group carries C times one bolt; %1 %2")
          .arg(result.trials)
          .arg(result.trials == 1 ? QStringLiteral("trial") : QStringLiteral("trials"));
  // In the ordinary ink: a fact about the number, not a warning as a second equilibrium's note is.
  ui_.equilibriumNote->setText(
      QStringLiteral("<span style=\"color: rgb(40, 40, 40); font-weight: normal;\">%1</span>")
          .arg(note.toHtmlEscaped()));
  ui_.equilibriumNote->show();
  ui_.resultField->setToolTip(note);
}

void MainWindow::ShowResult(double C) {
  ui_.resultField->setFocus(Qt::OtherFocusReason);
  const QString text = ToQString(FormatCoefficient(C, decimalSeparator_));
  ui_.resultField->setText(text);
  // The number is selected without its trailing space.
  ui_.resultField->setSelection(0, static_cast<int>(text.trimmed().size()));
}

void MainWindow::StopCalculation() {
  session_.RequestStop();
  if (search_ != nullptr) search_->RequestStop();
}

void MainWindow::ClearInputs() {
  logView_->Clear();
  session_.ClearLog();
  for (DimensionField* field :
       {ui_.lengthField, ui_.secondDimensionField, ui_.eccentricityField, ui_.angleField}) {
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

QString MainWindow::RunLogText() const {
  return ToQString(session_.Log().Text(decimalSeparator_));
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!session_.Running() && (!customGroup_->MayLeave(QStringLiteral("closing the program")) ||
                              !boltGroup_->MayLeave(QStringLiteral("closing the program")))) {
    event->ignore();
    return;
  }
  switch (session_.RequestClose()) {
    case CloseAnswer::Refuse:
      messages_.Show(this, QString::fromLatin1(kMessageCannotClose),
                     QString::fromLatin1(kApplicationTitle) + QStringLiteral(" Warning"),
                     MessageIcon::Exclamation);
      event->ignore();
      return;
    case CloseAnswer::WhenRunEnds:
      // Stopped, but the worker is still finishing its trial: the window closes when the run
      // has ended and its message has been shown.
      event->ignore();
      return;
    case CloseAnswer::Close:
      event->accept();
      return;
  }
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
  // The whole run, for Save log.
  for (std::size_t i = 0; i <= progress.trials.size(); ++i) {
    if (progress.checkNoticeBefore == i) {
      session_.LogNotice(std::string(IterationLog::kCheckSearchNotice));
    }
    if (i < progress.trials.size()) session_.LogTrial(progress.trials[i]);
  }
  if (progress.trialShown) {
    ui_.resultField->setText(ToQString(FormatCoefficient(progress.estimateC, decimalSeparator_)));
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
    case SearchStatus::Concentric:
      session_.RunSolved(outcome.result);
      ShowSessionResult();
      SetRunning(false);
      break;
    case SearchStatus::Stopped:
      // The estimate is withdrawn before the message shows.
      session_.RunEndedWithoutResult(outcome.result, std::string());
      messages_.Show(this, ToQString(kMessageAborted), ToQString(kTitleAborted),
                     MessageIcon::Exclamation);
      SetStatus(ToQString(kStatusIdle));
      SetRunning(false);
      break;
    case SearchStatus::TrialLimit:
    case SearchStatus::Failed:
    case SearchStatus::TooLarge:
      SetStatus(ToQString(kStatusIdle));
      session_.RunEndedWithoutResult(outcome.result, outcome.failure);
      SetRunning(false);
      if (!outcome.failure.empty()) {
        messages_.Show(this, ToQString(outcome.failure), ToQString(kTitleZeroL),
                       MessageIcon::Exclamation);
      }
      break;
  }
  search_.reset();
  EndCalculation();
}

void MainWindow::ShowSessionResult() {
  const std::optional<SessionResult>& found = session_.Result();
  if (!found) return;
  const CaseResult& result = found->result;
  SetStatus(result.status == SearchStatus::Converged && result.ic
                ? FoundStatusText(result.centroidFromCenter, *result.ic)
                : ToQString(kStatusConcentric));
  ShowResult(found->result.C);
  ShowSecondEquilibrium(found->result.secondEquilibrium);
  if (found->result.bolts) ShowBoltNote(found->result);
  if (designPanel_ != nullptr) {
    if (const std::optional<DesignSource> design = session_.Design()) {
      designPanel_->SetCoefficient(CoefficientSourceOf(*design));
    }
  }
  if (boltDesignPanel_ != nullptr && session_.SolvedBolts() != nullptr &&
      session_.Bolts() != nullptr) {
    boltDesignPanel_->SetCoefficient(*session_.SolvedBolts(), *session_.Bolts());
  }
  ui_.solutionCheck->setEnabled(HasSolution());
  RefreshPictures();
}

void MainWindow::EndCalculation() {
  // A close that came after Stop while the worker was finishing its trial.
  if (session_.EndRun()) close();
  emit runFinished();
}

// --- The picture of the solution and the calculation record ------------------------------------

void MainWindow::ShowSolutionPicture(bool show) {
  show = show && HasSolution();
  {
    const QSignalBlocker blocker(ui_.solutionCheck);
    ui_.solutionCheck->setChecked(show);
  }
  RefreshPictures();
}

bool MainWindow::ShowsSolutionPicture() const {
  return !ui_.solutionPicture->isHidden();
}

std::optional<ShownSolution> MainWindow::CurrentSolution() const {
  return ShownSolutionOf(session_, decimalSeparator_);
}

void MainWindow::RefreshPictures() {
  const std::optional<ShownSolution> shown = CurrentSolution();
  const bool solution = shown.has_value() && ui_.solutionCheck->isChecked();
  if (solution) {
    ui_.solutionPicture->ShowSolution(*shown);
    ui_.solutionPicture->show();
    // The toggle and the button stay above the picture.
    ui_.solutionCheck->raise();
    ui_.viewButton->raise();
  } else {
    ui_.solutionPicture->hide();
    ui_.solutionPicture->ShowNothing();
  }
  if (pictureViewer_ != nullptr) {
    PictureView* view = pictureViewer_->View();
    if (solution) {
      view->ShowSolution(*shown);
    } else if (displayedDiagram_ >= 0 && displayedDiagram_ < kPatternCount) {
      view->ShowSketch(static_cast<PatternKind>(displayedDiagram_));
    } else if (const auto* group = session_.Inputs() ? std::get_if<CustomGroup>(&*session_.Inputs())
                                                     : nullptr;
               displayedDiagram_ == kCustomGroupIndex && group != nullptr) {
      view->ShowGroupSketch(*group);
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
    PlaceToolWindow(*pictureViewer_, *this, pictureViewer_->size(), NoRoomRight::Overlap);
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
  const int room = ui_.messageBoard->height() - 1 - (ui_.messageBoard->headerRect().bottom() + 1);
  const int needed = ui_.statusLabel->fontMetrics()
                         .boundingRect(QRect(0, 0, StatusLabelRect().width(), 1000),
                                       Qt::AlignHCenter | Qt::TextWordWrap, twoLines)
                         .height();
  return needed <= room ? twoLines : found + QLatin1Char(' ') + place;
}

}  // namespace orvanta::app
