#pragma once

#include <QElapsedTimer>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "app/platform/build_info.h"
#include "geometry/patterns.h"
#include "presentation/iteration_log.h"
#include "solver/search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace orvanta::app {

class Banner;
class ClickableLabel;
class DimensionField;
class LogView;
class MessageBoxService;
class Panel;
class SettingsStore;
class StayOnTopController;
class UrlOpener;
class WindowTopmost;

// The values that coordinate a run with the window's commands. The run's StartTime and
// ClearCount belong to its iteration log.
struct RunState {
  bool StopRequested = false;  // the user asked the running search to stop
  bool InProgress = false;     // a run is under way and the window must not close
};

// The application title: the window's caption and the first word of its warnings' titles.
inline constexpr const char* kApplicationTitle = build_info::kApplicationTitle;
inline constexpr char kMessageCannotClose[] = "Cannot close while iteration is in progress...";

// The main window: inputs, pattern list and diagram, the centroid rows, the run display
// (result box, status label, iteration log) and the commands. A calculation runs inside the
// Calculate command on the user interface thread; the window is the search's observer, shows
// each trial, and serves its events at the search's yield points so that it repaints and the
// Stop command and close requests are heard.
// The platform services of start-up and of the About dialog.
struct PlatformServices {
  SettingsStore& settings;  // the remembered stay-on-top choice
  WindowTopmost& topmost;   // the topmost band
  UrlOpener& urls;          // the About dialog's mail link
};

class MainFrm : public QWidget, public SearchObserver {
  Q_OBJECT

 public:
  // `messages` shows the message boxes; `clock` times the log's clearing (the system clock when
  // null). Both must outlive the window. Without platform services the stay-on-top check box and
  // the banner only emit their signals (the window logic alone, as its tests use it).
  explicit MainFrm(MessageBoxService& messages, Clock* clock = nullptr, QWidget* parent = nullptr);
  MainFrm(MessageBoxService& messages, PlatformServices platform, Clock* clock = nullptr,
          QWidget* parent = nullptr);
  ~MainFrm() override;

  // Start-up: restores the remembered stay-on-top choice (with platform services), fills the
  // pattern list, selects its first item and sets the status text.
  void InitializeWindow();
  // Whether the window is to stay on top of other windows (false without platform services).
  bool StayOnTop() const;
  // Places the window in the middle of its screen.
  void CenterOnScreen();

  // Refreshes the centroid rows from the L and kL fields and the selected pattern.
  void PutCentroidDim();

  // The commands.
  void RunCalculation();
  void StopCalculation();
  void ClearInputs();
  void ExitProgram();

  const RunState& runState() const { return run_; }
  // True while the Calculate command has not returned (a stopped search may still be finishing).
  bool IsCalculating() const { return calculating_; }
  // The log's text exactly as the iteration log wrote it, with CR LF line breaks.
  QString IterationLogText() const;
  // The diagram shown in WeldImage, or -1 before the first pattern selection.
  int DisplayedDiagram() const { return displayedDiagram_; }

  QCheckBox* OnTopCheckBox() const { return mnuOnTop; }

  // SearchObserver: the run display during a search.
  void OnTrial(const TrialReport& report) override;
  bool StopRequested() override { return run_.StopRequested; }
  void OnStopped() override;
  void OnConverged(const TrialReport& report) override;
  void OnConcentric(double P) override;
  void OnFailed(const SearchFailure& failure) override;
  void Yield() override;

 signals:
  // A click on the banner or on its title or sub-title.
  void aboutRequested();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildBanner();
  void BuildDiagram();
  void BuildPatternBar();
  void BuildGeometry();
  void BuildLog();
  void BuildStatus();
  void BuildResult();
  void BuildButtons();
  void SetFocusOrder();

  void OnPatternSelected();
  void OnDimensionChanged(const QLineEdit* field);
  void SetStatus(const QString& text);
  void SetRunning(bool running);
  void EndRun();
  void ShowResult(double C);
  void FlushRunDisplay();
  void ServeEvents();

  void ShowAbout();

  MessageBoxService& messages_;
  std::optional<PlatformServices> platform_;
  StayOnTopController* stayOnTop_ = nullptr;
  std::unique_ptr<Clock> ownClock_;
  Clock* clock_;

  RunState run_;
  bool calculating_ = false;
  bool closePending_ = false;
  std::string failure_;  // why the last search failed, empty when it did not
  std::string decimalSeparator_ = ".";

  std::unique_ptr<LogView> logView_;
  std::unique_ptr<IterationLog> log_;

  // Run display updates gathered between two servings of the event queue.
  bool estimatePending_ = false;
  double pendingEstimate_ = 0.0;
  bool statusPending_ = false;

  QElapsedTimer sinceEvents_;
  unsigned yieldCalls_ = 0;

  // The eight diagrams, by PatternKind.
  std::array<QPixmap, kPatternCount> wImage_;
  int displayedDiagram_ = -1;

  // Controls, named as on the design.
  Banner* AboutPic = nullptr;
  ClickableLabel* Label1 = nullptr;
  ClickableLabel* Label12 = nullptr;
  ClickableLabel* Label5 = nullptr;
  Panel* Picture3 = nullptr;
  QLabel* WeldImage = nullptr;
  Panel* Picture33 = nullptr;
  QComboBox* PatternList = nullptr;
  Panel* Picture4 = nullptr;
  DimensionField* LDimBox = nullptr;
  DimensionField* kLDimBox = nullptr;
  DimensionField* aLDimBox = nullptr;
  DimensionField* AngDimBox = nullptr;
  QLabel* xL = nullptr;
  QLabel* xLCap = nullptr;
  QLineEdit* xLLab = nullptr;
  QLabel* yL = nullptr;
  QLabel* yLCap = nullptr;
  QLineEdit* yLLab = nullptr;
  Panel* Picture2 = nullptr;
  QPlainTextEdit* IterationBox = nullptr;
  Panel* Picture7 = nullptr;
  QLabel* ProgLab = nullptr;
  Panel* Picture10 = nullptr;
  QLabel* Label19 = nullptr;
  QLineEdit* CValueBox = nullptr;
  Panel* Picture12 = nullptr;
  QPushButton* ClearButton = nullptr;
  QPushButton* StopButton = nullptr;
  QPushButton* CalculateButton = nullptr;
  QPushButton* ExitButton = nullptr;
  QCheckBox* mnuOnTop = nullptr;
};

}  // namespace orvanta::app
