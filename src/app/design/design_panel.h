#pragma once

#include <QFutureWatcher>
#include <QTimer>
#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <optional>

#include "app/design/cases_run.h"
#include "app/design/length_run.h"
#include "design/load_cases.h"
#include "design/minimum_length.h"
#include "design/weld_checks.h"
#include "presentation/calculation_summary.h"
#include "design/weld_design.h"
#include "geometry/calculation_case.h"
#include "solver/weld_elements.h"

class QCheckBox;
class QComboBox;
class QTableWidget;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace orvanta::app {

class SettingsStore;

// The weld's inputs that the design panel remembers per user, under these keys of the settings
// section (beside the edition, kDesignEditionKey): the electrode by its name ("E70"), the weld
// size as typed, the basis ("lrfd", "asd") and the units ("us", "si").
inline constexpr char kWeldDesignElectrodeKey[] = "WeldDesignElectrode";
inline constexpr char kWeldDesignSizeKey[] = "WeldDesignSize";
inline constexpr char kWeldDesignBasisKey[] = "WeldDesignBasis";
inline constexpr char kWeldDesignUnitsKey[] = "WeldDesignUnits";

// The coefficient the window found last and the inputs it came from.
struct CoefficientSource {
  // What was solved. C of a custom weld group refers to its characteristic length l, and no
  // L_min is searched for it (its welds have no one length to vary).
  WeldCase calculation;
  double C = 0.0;
  ElementModel model;  // the model that gave C; the L_min search uses it too
};

// The strength of the weld from the last C: electrode, weld size D, the required strength,
// LRFD or ASD, US or SI units and an optional thickness of the thinner part. Every change of these
// recomputes the formula, the available strength, the ratio, the verdict and D_min at once, from
// the C it was given (no search). L_min needs a search of its own over L: "Find the minimum length"
// runs it on a worker thread, with a progress bar and a Cancel button; the window is never blocked.
//
// The window's dimensions are read in the panel's units: inches (US) or mm (SI).
class DesignPanel final : public QWidget {
  Q_OBJECT

 public:
  explicit DesignPanel(QWidget* parent = nullptr);
  ~DesignPanel() override;

  // Shows the electrode, weld size, basis and units remembered in `settings` (none: the
  // defaults) and remembers them there whenever they change. The store must outlive the panel.
  void SetSettings(SettingsStore* settings);

  // A new C (and the inputs it came from), or none: the results are recomputed at once, and a
  // minimum length found for an earlier C is withdrawn (a running search is cancelled).
  void SetCoefficient(const CoefficientSource& source);
  void ClearCoefficient();
  bool HasCoefficient() const { return source_.has_value(); }

  // The inputs and the result shown, those of the governing load case; no result without a C,
  // with an input that cannot be used, or while a load case is being solved. A weld shorter than
  // 4 × its size counts with the effective size a quarter of its length (D here), as the command
  // line's design counts it.
  std::optional<DesignInput> CurrentInput() const { return shownInput_; }
  // Every check with its clause for the chosen edition, the strength first, as the record
  // carries them; none without a result.
  std::optional<DesignRecord> CurrentChecks() const;
  // The edition of AISC 360 the checks cite (the window remembers it in its settings).
  Edition CurrentEdition() const;
  void SetEdition(Edition edition);
  std::optional<DesignResult> CurrentResult() const { return result_; }

  // The load cases: the first is the window's case with the load typed above, further ones are
  // rows of the cases table, each with its own load, angle and (for a pattern) aL. Each is
  // solved for its own C on a worker thread (the window's C serves its own case only); the case
  // with the largest ratio governs the result shown. None while a case is solved or cannot be.
  std::optional<LoadCasesResult> CurrentCases() const { return cases_; }
  bool CasesRunning() const;
  // Solvings of load cases started on the worker since the panel was made.
  int CaseSolvingsStarted() const { return casesStarted_; }
  // Two parallel vertical welds loaded normal to their plane: C at k = 0.
  bool OutOfPlane() const;
  // Whether the panel's C takes the directional strength increase. Turned off, it applies to the
  // panel alone: every case's C (the window's own too) is found again here with k_ds = 1.0, and
  // the main window's C, found with the increase, is left as it is.
  bool DirectionalIncrease() const;

  // The case whose C the design shown used: its number among the cases, what was solved, its C
  // and, when the panel found that C itself (a further case, the load normal to the welds' plane,
  // or C without the directional increase), the search that gave it, with its solution. Without
  // `result` the C is the main window's own, from its result. None without a design shown.
  struct DesignedCoefficient {
    std::size_t index = 0;  // from 0
    std::size_t count = 1;
    WeldCase calculation;
    double C = 0.0;
    std::optional<CaseResult> result;
  };
  std::optional<DesignedCoefficient> Designed() const { return designed_; }

  // The minimum length search on the worker thread, for the governing case.
  void StartMinimumLength();
  void CancelMinimumLength();
  bool MinimumLengthRunning() const;
  // The last minimum length found for the current inputs.
  std::optional<LengthSearchResult> MinimumLength() const { return length_; }
  // The input of the last length search started.
  std::optional<LengthSearchInput> MinimumLengthInput() const { return lengthInput_; }
  // Length searches started since the panel was made (recomputations start none).
  int SearchesStarted() const { return searchesStarted_; }

  // How often the progress bar is brought up to date while a length search runs.
  static constexpr int kProgressIntervalMs = 25;

 signals:
  // A length search ended: found, not found, cancelled or failed.
  void minimumLengthFinished();
  // "Use the refined model" was pressed: C came from the reference model, and the engineer asks
  // for it again from the refined model (the model of the Manual's tables).
  void refinedModelRequested();
  // The load cases' coefficients came from the worker and the result is shown (or the solving
  // ended without one, its reason shown).
  void casesSolved();
  // The edition was chosen.
  void editionChanged(orvanta::Edition edition);

 protected:
  bool event(QEvent* event) override;

 private:
  void BuildControls();
  void Recompute();
  // No result: `reason` in the verdict's place, the strength check waiting for
  // `strengthWaitsFor`.
  void ShowNoResult(const QString& reason, const QString& strengthWaitsFor);
  void WithdrawMinimumLength();
  void ShowMinimumLength();
  void OnLengthFinished();
  // The running length search's progress, from the timer.
  void ShowLengthProgress();
  std::optional<LengthSearchInput> MakeLengthInput() const;
  // The change of units: the size, the load and the lengths typed are converted to the new units
  // (a text that is not a number is cleared, with a note), never relabelled.
  void OnUnitsChanged();
  void ConvertField(QLineEdit* field, Quantity quantity, UnitSystem from, UnitSystem to,
                    const QString& name, QStringList& converted, QStringList& cleared);
  // The same for a load case's load or aL in the cases table; the exact value converted is kept
  // in the cell, as a field's is, so that converting back gives the number typed.
  void ConvertCell(int row, int column, Quantity quantity, UnitSystem from, UnitSystem to,
                   const QString& name, QStringList& converted, QStringList& cleared);
  // A number typed in a cell of the cases table, at the full precision a conversion wrote.
  bool CellNumber(int row, int column, double& value) const;
  // The model of the panel's searches: the main window's, with the panel's directional increase.
  ElementModel PanelModel() const;
  // Sizes the checks table's columns to what they hold, so that no number, unit or clause is cut,
  // then its rows (FitCheckRows).
  void FitCheckColumns();
  // Makes each row of the checks table as high as its wrapped texts, and the table as high as its
  // rows.
  void FitCheckRows();
  // Sizes the cases table's columns and height to what they hold, so that no verdict is cut.
  void FitCasesTable();
  UnitSystem Units() const;
  // The inputs, with the load (CurrentInput) or without it (a placeholder load of 1).
  std::optional<DesignInput> ReadInput(bool withLoad) const;
  // A weld size as the value column shows it: "1/4" (US, the unit beside it) or "8" (mm).
  QString SizeText(double D) const;
  // The checks' inputs for the weld size as typed (D in sixteenths or mm); false when one of the
  // optional fields cannot be used, with `problem` naming it.
  bool ReadCheckInput(double D, double C1, const std::optional<double>& thickness,
                      WeldCheckInput& checks, QString* problem) const;
  void BuildChecks(QVBoxLayout* column);
  void BuildCases(QVBoxLayout* column);
  // The cases for the inputs `input` (C and the load are each case's); false with `problem`
  // naming the first value that cannot be used.
  bool ReadCases(const DesignInput& input, std::vector<LoadCase>& cases, QString& problem) const;
  // The rows of the cases table as the inputs and the last result show them.
  void ShowCases();
  void AddCase();
  void RemoveCase();
  void StartCases(const LoadCasesRequest& request);
  void StopCases();
  void OnCasesFinished();
  // The checks before there is a result: each one's title and what it waits for.
  void ShowWaitingChecks(const QString& strengthWaitsFor);
  // What a check not checked waits for, in a few words.
  QString WaitsFor(Clause clause) const;
  // One row of the checks table; a check not checked shows `waitsFor` (or WaitsFor) in place of
  // its value, limit and unit.
  void FillCheckRow(int row, const WeldCheck& check, const WeldCheckInput& input,
                    const QString& waitsFor, const QString& toolTip);
  void ShowChecks(const std::optional<DesignRecord>& checks);
  std::optional<DesignRecord> checks_;
  DesignBasis Basis() const;
  std::string Separator() const;

  // The controls, also reachable by these names through findChild().
  QLabel* coefficientLabel = nullptr;
  QPushButton* refinedButton = nullptr;
  QComboBox* electrodeBox = nullptr;
  QLineEdit* sizeField = nullptr;
  QLabel* sizeUnit = nullptr;
  QLineEdit* loadField = nullptr;
  QLabel* loadCaption = nullptr;
  QLabel* loadUnit = nullptr;
  QComboBox* basisBox = nullptr;
  QComboBox* unitsBox = nullptr;
  QLineEdit* thicknessField = nullptr;
  QLabel* thicknessUnit = nullptr;
  QLabel* formulaLabel = nullptr;
  QLabel* nominalValue = nullptr;
  QLabel* nominalUnit = nullptr;
  QLabel* availableCaption = nullptr;
  QLabel* availableValue = nullptr;
  QLabel* availableUnit = nullptr;
  QLabel* ratioCaption = nullptr;
  QLabel* ratioValue = nullptr;
  QLabel* verdictLabel = nullptr;
  QLabel* minimumSizeValue = nullptr;
  QLabel* minimumSizeUnit = nullptr;
  // What sets D_min, or why no size passes every check.
  QLabel* minimumSizeLabel = nullptr;
  QLabel* filletValue = nullptr;
  QLabel* filletUnit = nullptr;
  QLabel* warningLabel = nullptr;
  QLabel* minimumLengthValue = nullptr;
  QLabel* minimumLengthUnit = nullptr;
  QLabel* tableEstimateValue = nullptr;
  QLabel* tableEstimateUnit = nullptr;
  QLabel* lengthStatusLabel = nullptr;
  QPushButton* lengthButton = nullptr;
  QPushButton* cancelButton = nullptr;
  QProgressBar* lengthProgress = nullptr;
  QLabel* notCheckedLabel = nullptr;
  QLabel* unitsNote = nullptr;
  // The AISC 360 edition and every check.
  QComboBox* editionBox = nullptr;
  QCheckBox* increaseCheck = nullptr;
  QLabel* increaseNote = nullptr;
  QLineEdit* edgeField = nullptr;
  QLabel* edgeUnit = nullptr;
  QLineEdit* baseFuField = nullptr;
  QLabel* baseFuUnit = nullptr;
  QLineEdit* baseThicknessField = nullptr;
  QLabel* baseThicknessUnit = nullptr;
  QComboBox* sidesBox = nullptr;
  QLineEdit* fexxField = nullptr;
  QLabel* fexxUnit = nullptr;
  QTableWidget* checksTable = nullptr;
  // The load cases and the out-of-plane option.
  QTableWidget* casesTable = nullptr;
  QPushButton* addCaseButton = nullptr;
  QPushButton* removeCaseButton = nullptr;
  QLabel* casesStatus = nullptr;
  QCheckBox* outOfPlaneCheck = nullptr;
  QLabel* outOfPlaneNote = nullptr;
  QLabel* overallVerdict = nullptr;

  // The units the fields' numbers are in, and the exact values a conversion wrote, so that
  // converting back gives the number typed and not a rounded one.
  UnitSystem fieldUnits_ = UnitSystem::Us;
  struct ExactValue {
    QString text;
    double value = 0.0;
  };
  std::map<const QLineEdit*, ExactValue> exact_;
  bool converting_ = false;
  // Where the inputs are remembered (none: nowhere), and whether they are being restored from it.
  SettingsStore* settings_ = nullptr;
  bool restoring_ = false;
  void RememberInputs();

  std::optional<CoefficientSource> source_;
  std::optional<DesignResult> result_;
  std::optional<DesignInput> shownInput_;
  // The governing case's calculation (the L_min search varies its L).
  std::optional<WeldCase> shownCase_;
  std::optional<LoadCasesResult> cases_;
  // C of every case the worker solved for the current coefficient, by the case (CaseKey).
  std::map<std::string, double> solvedC_;
  // The searches of those cases, with their solutions, for the record.
  std::map<std::string, CaseResult> solvedResults_;
  std::optional<DesignedCoefficient> designed_;
  // Why no C was found for a case, by the case: shown, and not searched again, until the
  // coefficient changes.
  std::map<std::string, QString> failedC_;
  std::unique_ptr<CasesRun> casesRun_;
  QFutureWatcher<void> casesWorker_;
  int casesStarted_ = 0;
  bool fillingCases_ = false;
  std::optional<LengthSearchResult> length_;
  std::optional<LengthSearchInput> lengthInput_;
  // The length search, its worker and the timer that shows its progress. A new search waits for
  // a cancelled one still ending and gets a run of its own, so that the two are never mistaken.
  std::unique_ptr<LengthRun> lengthRun_;
  QFutureWatcher<void> lengthWorker_;
  QTimer progressTimer_;
  int searchesStarted_ = 0;
};

}  // namespace orvanta::app
