#pragma once

#include <QFutureWatcher>
#include <QPixmap>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/design/design_panel.h"
#include "app/platform/build_info.h"
#include "app/solution/solution_view.h"
#include "app/window/search_run.h"
#include "geometry/patterns.h"
#include "presentation/calculation_summary.h"
#include "presentation/iteration_log.h"
#include "solver/solve_case.h"
#include "solver/weld_elements.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvanta::app {

class Banner;
class NumberBox;
class ClickableLabel;
class DimensionField;
class FileDialogService;
class GroupEditor;
class LogView;
class MessageBoxService;
class Panel;
class SettingsStore;
class StayOnTopController;
class UrlOpener;
class WindowTopmost;

// The values that coordinate a run with the window's commands, on the window's thread. The run's
// StartTime and ClearCount belong to its iteration log.
struct RunState {
  bool StopRequested = false;  // the user asked the running search to stop
  bool InProgress = false;     // a run is under way and the window must not close
};

// The application title: the window's caption and the first word of its warnings' titles.
inline constexpr const char* kApplicationTitle = build_info::kApplicationTitle;
inline constexpr char kMessageCannotClose[] = "Cannot close while iteration is in progress...";

// The platform services of start-up and of the About dialog.
struct PlatformServices {
  SettingsStore& settings;  // the remembered stay-on-top choice
  WindowTopmost& topmost;   // the topmost band
  UrlOpener& urls;          // the About dialog's mail link
};

// The main window: inputs, pattern list and diagram, the centroid rows, the run display
// (result box, status label, iteration log) and the commands. The Calculate command starts the
// search on a worker thread (a SearchRun) and returns; while it runs, a timer shows the trials
// logged, the newest estimate and the status every kDisplayIntervalMs, the commands other than
// Stop are locked, and the window goes on serving its events (repaints, Stop, the About dialog,
// the stay-on-top box, close requests). When the worker has ended, the window shows the outcome
// and emits runFinished().
class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `messages` shows the message boxes; `clock` times the log's clearing (the system clock when
  // null). Both must outlive the window. Without platform services the stay-on-top check box and
  // the banner only emit their signals (the window logic alone, as its tests use it).
  explicit MainWindow(MessageBoxService& messages, Clock* clock = nullptr,
                      QWidget* parent = nullptr);
  MainWindow(MessageBoxService& messages, PlatformServices platform, Clock* clock = nullptr,
             QWidget* parent = nullptr);
  // Stops a search still running and waits for its worker (at most the rest of one trial).
  ~MainWindow() override;

  // Start-up: restores the remembered stay-on-top choice (with platform services), fills the
  // pattern list, selects its first item and sets the status text.
  void InitializeWindow();
  // Whether the window is to stay on top of other windows (false without platform services).
  bool StayOnTop() const;
  // Places the window in the middle of its screen.
  void CenterOnScreen();

  // Refreshes the centroid rows from the L and kL fields and the selected pattern.
  void RefreshCentroidRows();

  // How often the run display is brought up to date while a search runs.
  static constexpr int kDisplayIntervalMs = 25;

  // The commands. RunCalculation returns once the search has started; runFinished() follows.
  void RunCalculation();
  void StopCalculation();
  void ClearInputs();
  void ExitProgram();

  const RunState& runState() const { return run_; }
  // True from the Calculate command until runFinished(): the search may still be running (or
  // finishing its trial after Stop), or its outcome being shown.
  bool IsCalculating() const { return calculating_; }
  // The log's text exactly as the iteration log wrote it, with CR LF line breaks.
  QString IterationLogText() const;
  // The diagram shown in patternDiagram_, or -1 before the first pattern selection.
  int DisplayedDiagram() const { return displayedDiagram_; }

  QCheckBox* StayOnTopCheck() const { return stayOnTopCheck_; }

  // The model of the group that the next run uses: the reference model (the default) or the
  // refined one, as chosen in the result panel's list.
  ElementModel SelectedModel() const;
  // The design panel: a tool window of the main window, opened and closed by the Design button
  // (made when it is first opened; null before). It is given every C the window finds, and loses
  // it when a run is stopped or fails or an input changes.
  DesignPanel* Design() const { return designPanel_; }
  void ShowDesignPanel(bool show);

  // The picture of the solved group. After a run that found C, "Show solution" puts it in the
  // picture box in place of the pattern's sketch; the sketch is the default, and comes back (the
  // toggle then disabled) whenever the result is withdrawn: a change of an input, the pattern or
  // the model, a stop or a failure.
  bool HasSolution() const { return shownSolution_.has_value(); }
  void ShowSolutionPicture(bool show);
  bool ShowsSolutionPicture() const;
  // The larger view: a resizable window of its own with what the picture box shows (made when
  // first opened; null before). It follows the box: a new result, the sketch again when the
  // result is withdrawn.
  void OpenLargerView();
  PictureViewer* LargerView() const { return pictureViewer_; }

  // The calculation record of the last result: "Copy summary" puts its facts on the clipboard
  // as name<TAB>value<TAB>unit lines (numbers with the display's decimal separator, as every copy
  // from the window), "Save report..." writes them as a PDF with the picture, "Save log..." writes
  // the iteration log. Files are asked for through the file dialog service and written through a
  // temporary file and a rename; a file that cannot be written is named in a message box.
  QString SummaryText() const;
  void CopySummary();
  void SaveReport();
  void SaveLog();
  // The record's PDF as SaveReport writes it (empty without a result).
  QByteArray ReportBytes() const;
  // Replaces the platform's file dialogs (tests) for the record and the group editor; the service
  // must outlive the window and be set before the group editor is first opened.
  void SetFileDialogService(FileDialogService& dialogs) { fileDialogs_ = &dialogs; }

  // The custom weld group: the ninth entry of the pattern list, after the eight patterns, opens
  // the group editor beside the window (made when it is first opened; null before); Calculate then
  // solves the editor's group. The dimension fields do not apply to it and are disabled.
  static constexpr int kCustomGroupIndex = kPatternCount;
  bool CustomGroupSelected() const;
  GroupEditor* CustomGroupEditor() const { return groupEditor_; }

 signals:
  // A click on the banner or on its title or sub-title.
  void aboutRequested();
  // A Calculate command has ended: its outcome is shown, its messages have been shown and the
  // controls are unlocked.
  void runFinished();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildBanner();
  void BuildDiagram();
  void BuildPatternBar();
  void BuildGeometry();
  void BuildLog();
  void BuildStatus();
  void BuildResult();
  void BuildButtons();
  void BuildModelList();
  void BuildDesignPanel();
  void BuildEquilibriumNote();
  void BuildSolutionControls();
  void BuildRecordCommands();
  void SetFocusOrder();

  void OnPatternSelected();
  void OnDimensionChanged(const QLineEdit* field);
  void SetStatus(const QString& text);
  void SetRunning(bool running);
  void EndRun();
  void ShowResult(double C);
  // Shows, or withdraws, the note and the marked result box of a second equilibrium.
  void ShowSecondEquilibrium(const std::optional<CaseSecondEquilibrium>& other);
  // The design panel loses its C; the second equilibrium's note goes with the result.
  void WithdrawCoefficient();
  // A found C: the second equilibrium's note, and the design panel's coefficient.
  void ShowFound(const CaseResult& result);
  // The picture, the center's place and the record of a found C; WithdrawSolution takes them back
  // and shows the sketch again.
  void OfferSolution(const CaseResult& result);
  void WithdrawSolution();
  // The status of a found center: the xRo/yRo text (the centroid seen from the center, as the log
  // writes it) and, below it, the place of the center `ic` in words, as the user sketched it.
  QString FoundStatusText(const WeldPoint& centroidFromCenter, const WeldPoint& ic) const;
  // Shows the box's picture (sketch or solution) in the box and in the larger view.
  void RefreshPictures();
  std::optional<CalculationRecord> CurrentRecord() const;
  // Asks for a file and saves what `content` makes there, made only once a file was chosen (a
  // report then carries the time it was saved); false when cancelled or not written (the message
  // has then been shown).
  bool SaveThroughDialog(const QString& caption, const QString& suggested, const QString& filter,
                         const std::function<QByteArray()>& content);
  void ShowProgress();
  void FinishRun();
  void EndCalculation();

  void ShowAbout();

  // The custom weld group's entry: the editor, the diagram and the fields that do not apply.
  void ShowGroupEditor();
  void ShowCustomGroupSelected(bool selected);
  void OnCustomGroupChanged();
  // Calculate for the custom group: checks it and starts its search.
  void RunCustomGroupCalculation();
  void StartSearch(const RunInputs& inputs);

  MessageBoxService& messages_;
  std::optional<PlatformServices> platform_;
  StayOnTopController* stayOnTop_ = nullptr;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_;

  RunState run_;
  bool calculating_ = false;
  // A close asked for after Stop while the worker was finishing its trial: the window closes
  // when the run has ended, so that it is never taken apart under a running search.
  bool closePending_ = false;
  std::string decimalSeparator_ = ".";

  std::unique_ptr<LogView> logView_;

  // The inputs of the running search, for the design panel once it has found C.
  RunInputs runInputs_;

  // The running search, its worker and the timer that shows its progress.
  std::unique_ptr<SearchRun> search_;
  QFutureWatcher<void> worker_;
  QTimer displayTimer_;

  // The group editor (made when first opened).
  GroupEditor* groupEditor_ = nullptr;
  // The model list's choice for the patterns while the custom group is selected, else -1.
  int modelBeforeCustomGroup_ = -1;

  // The eight diagrams, by PatternKind.
  std::array<QPixmap, kPatternCount> diagrams_;
  int displayedDiagram_ = -1;

  // The controls, named by their roles (their object names are the same without the underscore).
  Banner* banner_ = nullptr;
  ClickableLabel* bannerTitle_ = nullptr;
  ClickableLabel* bannerTitleShadow_ = nullptr;
  ClickableLabel* bannerSubtitle_ = nullptr;
  Panel* diagramPanel_ = nullptr;
  QLabel* patternDiagram_ = nullptr;
  Panel* patternBar_ = nullptr;
  QComboBox* patternList_ = nullptr;
  Panel* geometryPanel_ = nullptr;
  DimensionField* lengthField_ = nullptr;
  DimensionField* secondDimensionField_ = nullptr;
  DimensionField* eccentricityField_ = nullptr;
  DimensionField* angleField_ = nullptr;
  QLabel* centroidXSymbol_ = nullptr;
  QLabel* centroidXCaption_ = nullptr;
  NumberBox* centroidXField_ = nullptr;
  QLabel* centroidYSymbol_ = nullptr;
  QLabel* centroidYCaption_ = nullptr;
  NumberBox* centroidYField_ = nullptr;
  Panel* logPanel_ = nullptr;
  QPlainTextEdit* iterationLog_ = nullptr;
  Panel* messageBoard_ = nullptr;
  QLabel* statusLabel_ = nullptr;
  Panel* resultPanel_ = nullptr;
  QLabel* resultCaption_ = nullptr;
  NumberBox* resultField_ = nullptr;
  QComboBox* modelList_ = nullptr;
  QLabel* equilibriumNote_ = nullptr;
  QPushButton* designButton_ = nullptr;
  DesignPanel* designPanel_ = nullptr;
  // The last C found and its inputs, while they still hold, for the design panel.
  std::optional<CoefficientSource> lastCoefficient_;
  Panel* buttonBar_ = nullptr;
  QPushButton* clearButton_ = nullptr;
  QPushButton* stopButton_ = nullptr;
  QPushButton* calculateButton_ = nullptr;
  QPushButton* exitButton_ = nullptr;
  QCheckBox* stayOnTopCheck_ = nullptr;

  // The solved group's picture over the sketch, its toggle, the larger view and its button.
  PictureView* solutionPicture_ = nullptr;
  QCheckBox* solutionCheck_ = nullptr;
  QPushButton* viewButton_ = nullptr;
  PictureViewer* pictureViewer_ = nullptr;
  std::optional<ShownSolution> shownSolution_;
  // The facts of the last result, while it holds.
  std::optional<CalculationRecord> lastRecord_;
  // The record's commands: a button with their menu.
  QPushButton* recordButton_ = nullptr;
  QAction* saveReportAction_ = nullptr;
  QAction* copySummaryAction_ = nullptr;
  QAction* saveLogAction_ = nullptr;
  std::unique_ptr<FileDialogService> ownFileDialogs_;
  FileDialogService* fileDialogs_ = nullptr;
};

}  // namespace orvanta::app
