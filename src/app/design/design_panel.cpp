#include "app/design/design_panel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QEvent>
#include <QFont>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "app/platform/settings_store.h"
#include "app/platform/thread_handoff.h"
#include "format/number_format.h"
#include "presentation/design_texts.h"
#include "presentation/input_texts.h"
#include "presentation/texts.h"
#include "solver/input_range.h"

namespace orvanta::app {
namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

const QString kDash = QStringLiteral("\u2014");

// The width of every input, so that fields and lists line up.
constexpr int kInputWidth = 170;
constexpr int kPanelWidth = 500;
constexpr int kChecksWidth = 500;

QLabel* ValueLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(kDash, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label->setMinimumWidth(90);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QLabel* UnitLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setMinimumWidth(40);
  return label;
}

// A text that comes and goes keeps room for `lines` lines, so that the panel's height stays put.
void ReserveLines(QLabel* label, int lines) {
  label->setMinimumHeight(lines * label->fontMetrics().lineSpacing());
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

QLineEdit* NumberField(QWidget* parent, const char* name, const QString& text) {
  auto* field = new QLineEdit(text, parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setAlignment(Qt::AlignRight);
  field->setFixedWidth(kInputWidth);
  return field;
}

// Reads a field that must hold a number greater than 0; an optional field may be empty (nullopt).
// Returns false when the field cannot be used.
bool ReadField(const QLineEdit* field, bool optional, std::optional<double>& value) {
  const QString text = field->text().trimmed();
  value.reset();
  if (text.isEmpty()) return optional;
  double number = 0.0;
  if (!ParseNumberStrict(text.toStdString(), number) || !(number > 0)) return false;
  value = number;
  return true;
}

// Reads the weld size field: sixteenths or a fraction of an inch (US), mm (SI).
WeldSizeReading ReadSizeField(const QLineEdit* field, UnitSystem units, std::optional<double>& D) {
  D.reset();
  double value = 0.0;
  const WeldSizeReading reading =
      ReadWeldSize(field->text().trimmed().toStdString(), units, value);
  if (reading == WeldSizeReading::Read) D = value;
  return reading;
}

// The searches for the C of a load case stop after as many trials as the command line's.
constexpr long long kCaseSearchTrials = 100000;
// Rows of the cases table in view; more scroll, so that the panel keeps its height.
constexpr int kCaseRowsShown = 3;
// The checks table's rows: the strength and the four checks of the welds, each at most two lines.
constexpr int kCheckRows = 5;
constexpr int kCheckRowLines = 2;

// The columns of the cases table.
enum CaseColumn { kLoadColumn, kAngleColumn, kALColumn, kCColumn, kAvailableColumn, kRatioColumn,
                  kVerdictColumn, kCaseColumns };

// Marks the checks table's cell that spans the value, limit and unit columns (what a check waits
// for), which the columns' widths leave out.
constexpr int kSpannedRole = Qt::UserRole + 2;

// A case as a key of the coefficients found for it: every number that decides its C, and whether
// the directional increase is taken.
std::string CaseKey(const WeldCase& c, bool directionalIncrease) {
  const std::string increase = directionalIncrease ? "k1 " : "k0 ";
  if (const PatternCase* p = std::get_if<PatternCase>(&c)) {
    return increase + "p " + std::to_string(static_cast<int>(p->kind)) + " " + FormatNumber(p->L, 0, 17) +
           " " + FormatNumber(p->kL, 0, 17) + " " + FormatNumber(p->aL, 0, 17) + " " +
           FormatNumber(p->angle, 0, 17);
  }
  if (const CustomGroup* g = std::get_if<CustomGroup>(&c)) {
    return increase + "g " + FormatNumber(g->loadDirection.X, 0, 17) + " " +
           FormatNumber(g->loadDirection.Y, 0, 17);
  }
  return "?";
}

bool SameCase(const WeldCase& a, const WeldCase& b) {
  const PatternCase* p = std::get_if<PatternCase>(&a);
  const PatternCase* q = std::get_if<PatternCase>(&b);
  if (p != nullptr && q != nullptr) {
    return p->kind == q->kind && p->L == q->L && p->kL == q->kL && p->aL == q->aL &&
           p->angle == q->angle;
  }
  const CustomGroup* g = std::get_if<CustomGroup>(&a);
  const CustomGroup* h = std::get_if<CustomGroup>(&b);
  return g != nullptr && h != nullptr && g->loadDirection.X == h->loadDirection.X &&
         g->loadDirection.Y == h->loadDirection.Y && g->loadPoint.X == h->loadPoint.X &&
         g->loadPoint.Y == h->loadPoint.Y;
}

// Where a cell of the cases table keeps the exact value a change of units wrote, and its text.
constexpr int kExactValueRole = Qt::UserRole;
constexpr int kExactTextRole = Qt::UserRole + 1;

// "Pu 120 kips → 533.79 kN": a value converted, with its units before and after.
QString ConversionText(const QString& name, Quantity quantity, const QString& before,
                       UnitSystem from, const QString& after, UnitSystem to) {
  const auto unitOf = [quantity](UnitSystem units) {
    switch (quantity) {
      case Quantity::WeldSize:
        return units == UnitSystem::Si ? QStringLiteral("mm") : QStringLiteral("/16 in");
      case Quantity::Length:
        return QStringLiteral(" ") + Text(LengthUnit(units));
      case Quantity::Force:
        return QStringLiteral(" ") + Text(ForceUnit(units));
      case Quantity::Stress:
        return units == UnitSystem::Si ? QStringLiteral(" MPa") : QStringLiteral(" ksi");
    }
    return QString();
  };
  const auto spaced = [](const QString& number, const QString& unit) {
    return unit.startsWith(QLatin1Char('/')) || unit.startsWith(QLatin1Char(' '))
               ? number + unit
               : number + QLatin1Char(' ') + unit;
  };
  return QStringLiteral("%1 %2 \u2192 %3")
      .arg(name, spaced(before, unitOf(from)), spaced(after, unitOf(to)));
}

QString CellText(const QTableWidget* table, int row, int column) {
  const QTableWidgetItem* item = table->item(row, column);
  return item != nullptr ? item->text().trimmed() : QString();
}

// The cases table's cells open for editing with their text selected, however the editing starts
// (a double click, F2, or Tab from the cell before): what is typed then replaces the number
// rather than adding to it (aL 4 does not become 42.5).
class ReplacingDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    QStyledItemDelegate::setEditorData(editor, index);
    if (auto* field = qobject_cast<QLineEdit*>(editor)) field->selectAll();
  }
};

}  // namespace

DesignPanel::DesignPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DesignPanel"));
  setWindowTitle(tr("Design strength of the weld"));
  BuildControls();
  connect(&lengthWorker_, &QFutureWatcher<void>::finished, this, &DesignPanel::OnLengthFinished);
  progressTimer_.setInterval(kProgressIntervalMs);
  connect(&progressTimer_, &QTimer::timeout, this, &DesignPanel::ShowLengthProgress);
  connect(&casesWorker_, &QFutureWatcher<void>::finished, this, &DesignPanel::OnCasesFinished);
  Recompute();
}

DesignPanel::~DesignPanel() {
  if (lengthRun_ != nullptr) lengthRun_->RequestStop();
  lengthWorker_.disconnect(this);
  lengthWorker_.waitForFinished();
  if (lengthRun_ != nullptr) TakeOver(lengthRun_.get());
  if (casesRun_ != nullptr) casesRun_->RequestStop();
  casesWorker_.disconnect(this);
  casesWorker_.waitForFinished();
  if (casesRun_ != nullptr) TakeOver(casesRun_.get());
}

void DesignPanel::BuildControls() {
  // Two columns: the weld, its load and its strength; the AISC 360 edition and every check.
  auto* root = new QHBoxLayout(this);
  auto* leftColumn = new QWidget(this);
  leftColumn->setFixedWidth(kPanelWidth);
  auto* layout = new QVBoxLayout(leftColumn);
  layout->setContentsMargins(0, 0, 0, 0);
  root->addWidget(leftColumn, 0, Qt::AlignTop);
  auto* rightColumn = new QWidget(this);
  rightColumn->setFixedWidth(kChecksWidth);
  auto* right = new QVBoxLayout(rightColumn);
  right->setContentsMargins(0, 0, 0, 0);
  root->addWidget(rightColumn, 0, Qt::AlignTop);
  // A fixed width, so that the wrapped texts have one height for it and no row is squeezed.
  setFixedWidth(kPanelWidth + kChecksWidth + root->spacing() + root->contentsMargins().left() +
                root->contentsMargins().right());

  coefficientLabel = new QLabel(this);
  coefficientLabel->setObjectName(QStringLiteral("coefficientLabel"));
  coefficientLabel->setWordWrap(true);
  coefficientLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ReserveLines(coefficientLabel, 2);
  // Which model gave C, and the refined one a click away when it was the reference model; the
  // button keeps its place when hidden, so that nothing moves.
  auto* coefficientRow = new QHBoxLayout();
  coefficientRow->addWidget(coefficientLabel, 1);
  refinedButton = new QPushButton(tr("Use the &refined model"), this);
  refinedButton->setObjectName(QStringLiteral("refinedButton"));
  refinedButton->setToolTip(
      tr("Calculate C again with the refined model, the model of the Manual's tables of C"));
  QSizePolicy keep = refinedButton->sizePolicy();
  keep.setRetainSizeWhenHidden(true);
  refinedButton->setSizePolicy(keep);
  refinedButton->hide();
  coefficientRow->addWidget(refinedButton, 0, Qt::AlignTop);
  layout->addLayout(coefficientRow);
  connect(refinedButton, &QPushButton::clicked, this, &DesignPanel::refinedModelRequested);

  // The inputs: a caption, a field or a list, and the unit.
  auto* inputs = new QGroupBox(tr("Weld and load"), this);
  auto* inputGrid = new QGridLayout(inputs);
  int row = 0;
  const auto addInput = [&](const QString& caption, QWidget* field, QLabel* unit) {
    auto* label = new QLabel(caption, inputs);
    label->setBuddy(field);
    inputGrid->addWidget(label, row, 0);
    inputGrid->addWidget(field, row, 1, Qt::AlignRight);
    if (unit != nullptr) inputGrid->addWidget(unit, row, 2);
    ++row;
    return label;
  };
  electrodeBox = new QComboBox(inputs);
  electrodeBox->setObjectName(QStringLiteral("electrodeBox"));
  electrodeBox->setFixedWidth(kInputWidth);
  for (Electrode electrode : kAllElectrodes) {
    electrodeBox->addItem(QStringLiteral("%1 (C1 = %2)")
                              .arg(Text(ElectrodeName(electrode)))
                              .arg(Text(FormatNumber(ElectrodeCoefficient(electrode, kDefaultEdition), 2, 3))),
                          static_cast<int>(electrode));
  }
  electrodeBox->setCurrentIndex(electrodeBox->findData(static_cast<int>(Electrode::E70)));
  addInput(tr("&Electrode"), electrodeBox, nullptr);

  sizeField = NumberField(inputs, "sizeField", QStringLiteral("5"));
  sizeUnit = UnitLabel(inputs, "sizeUnit");
  addInput(tr("Weld size &D"), sizeField, sizeUnit);

  loadField = NumberField(inputs, "loadField", QString());
  loadUnit = UnitLabel(inputs, "loadUnit");
  loadCaption = addInput(QString(), loadField, loadUnit);

  basisBox = new QComboBox(inputs);
  basisBox->setObjectName(QStringLiteral("basisBox"));
  basisBox->setFixedWidth(kInputWidth);
  basisBox->addItem(tr("LRFD (\u03c6 = 0.75)"), static_cast<int>(DesignBasis::Lrfd));
  basisBox->addItem(tr("ASD (\u03a9 = 2.00)"), static_cast<int>(DesignBasis::Asd));
  addInput(tr("&Basis"), basisBox, nullptr);

  unitsBox = new QComboBox(inputs);
  unitsBox->setObjectName(QStringLiteral("unitsBox"));
  unitsBox->setFixedWidth(kInputWidth);
  unitsBox->addItem(tr("US (in, kips)"), static_cast<int>(UnitSystem::Us));
  unitsBox->addItem(tr("SI (mm, kN)"), static_cast<int>(UnitSystem::Si));
  addInput(tr("&Units"), unitsBox, nullptr);

  thicknessField = NumberField(inputs, "thicknessField", QString());
  thicknessField->setPlaceholderText(tr("optional"));
  thicknessUnit = UnitLabel(inputs, "thicknessUnit");
  addInput(tr("&Thinner part thickness"), thicknessField, thicknessUnit);
  unitsNote = new QLabel(inputs);
  unitsNote->setObjectName(QStringLiteral("unitsNote"));
  unitsNote->setWordWrap(true);
  ReserveLines(unitsNote, 2);
  inputGrid->addWidget(unitsNote, row++, 0, 1, 3);
  inputGrid->setColumnStretch(0, 1);
  // The longest unit, so that the fields stay in place when the units change.
  inputGrid->setColumnMinimumWidth(
      2, inputs->fontMetrics().horizontalAdvance(tr("sixteenths of an inch")));
  layout->addWidget(inputs);

  // The results: caption, value right-aligned, unit.
  auto* results = new QGroupBox(tr("Strength"), this);
  auto* resultLayout = new QVBoxLayout(results);
  formulaLabel = new QLabel(results);
  formulaLabel->setObjectName(QStringLiteral("formulaLabel"));
  formulaLabel->setWordWrap(true);
  formulaLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ReserveLines(formulaLabel, 3);
  resultLayout->addWidget(formulaLabel);
  auto* grid = new QGridLayout();
  row = 0;
  const auto addResult = [&](QLabel* caption, QLabel* value, QLabel* unit) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row, 1);
    if (unit != nullptr) grid->addWidget(unit, row, 2);
    ++row;
  };
  nominalValue = ValueLabel(results, "nominalValue");
  nominalUnit = UnitLabel(results, "nominalUnit");
  addResult(new QLabel(tr("Nominal strength Rn"), results), nominalValue, nominalUnit);
  availableCaption = new QLabel(results);
  availableValue = ValueLabel(results, "availableValue");
  availableUnit = UnitLabel(results, "availableUnit");
  addResult(availableCaption, availableValue, availableUnit);
  ratioCaption = new QLabel(results);
  ratioValue = ValueLabel(results, "ratioValue");
  addResult(ratioCaption, ratioValue, nullptr);
  minimumSizeValue = ValueLabel(results, "minimumSizeValue");
  minimumSizeUnit = UnitLabel(results, "minimumSizeUnit");
  addResult(new QLabel(tr("Minimum weld size D<sub>min</sub>"), results), minimumSizeValue,
            minimumSizeUnit);
  filletValue = ValueLabel(results, "filletValue");
  filletUnit = UnitLabel(results, "filletUnit");
  addResult(new QLabel(tr("Minimum fillet size (AISC 360 Table J2.4)"), results), filletValue,
            filletUnit);
  tableEstimateValue = ValueLabel(results, "tableEstimateValue");
  tableEstimateUnit = UnitLabel(results, "tableEstimateUnit");
  addResult(new QLabel(tr("L<sub>min</sub>, table estimate (C held)"), results), tableEstimateValue,
            tableEstimateUnit);
  minimumLengthValue = ValueLabel(results, "minimumLengthValue");
  minimumLengthUnit = UnitLabel(results, "minimumLengthUnit");
  addResult(new QLabel(tr("Minimum length L<sub>min</sub> (search over L)"), results),
            minimumLengthValue, minimumLengthUnit);
  grid->setColumnStretch(0, 1);
  resultLayout->addLayout(grid);
  minimumSizeLabel = new QLabel(results);
  minimumSizeLabel->setObjectName(QStringLiteral("minimumSizeLabel"));
  minimumSizeLabel->setWordWrap(true);
  minimumSizeLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  resultLayout->addWidget(minimumSizeLabel);

  verdictLabel = new QLabel(results);
  verdictLabel->setObjectName(QStringLiteral("verdictLabel"));
  verdictLabel->setWordWrap(true);
  QFont bold = verdictLabel->font();
  bold.setBold(true);
  verdictLabel->setFont(bold);
  ReserveLines(verdictLabel, 3);
  resultLayout->addWidget(verdictLabel);
  warningLabel = new QLabel(results);
  warningLabel->setObjectName(QStringLiteral("warningLabel"));
  warningLabel->setWordWrap(true);
  warningLabel->setStyleSheet(QStringLiteral("color: #b35900;"));
  ReserveLines(warningLabel, 3);
  resultLayout->addWidget(warningLabel);
  layout->addWidget(results);

  // The minimum length search.
  auto* lengthRow = new QHBoxLayout();
  lengthButton = new QPushButton(tr("Find the minimum &length"), this);
  lengthButton->setObjectName(QStringLiteral("lengthButton"));
  cancelButton = new QPushButton(tr("&Cancel"), this);
  cancelButton->setObjectName(QStringLiteral("cancelButton"));
  cancelButton->setEnabled(false);
  lengthProgress = new QProgressBar(this);
  lengthProgress->setObjectName(QStringLiteral("lengthProgress"));
  lengthProgress->setRange(0, 1);
  lengthProgress->setValue(0);
  lengthProgress->setTextVisible(false);
  lengthRow->addWidget(lengthButton);
  lengthRow->addWidget(cancelButton);
  lengthRow->addWidget(lengthProgress, 1);
  layout->addLayout(lengthRow);
  lengthStatusLabel = new QLabel(this);
  lengthStatusLabel->setObjectName(QStringLiteral("lengthStatusLabel"));
  lengthStatusLabel->setWordWrap(true);
  ReserveLines(lengthStatusLabel, 3);
  layout->addWidget(lengthStatusLabel);

  notCheckedLabel = new QLabel(Text(kNotCheckedText), this);
  notCheckedLabel->setObjectName(QStringLiteral("notCheckedLabel"));
  notCheckedLabel->setWordWrap(true);
  layout->addWidget(notCheckedLabel);
  layout->addStretch(1);
  BuildChecks(right);
  BuildCases(right);
  right->addStretch(1);

  const auto changed = [this] {
    if (!converting_) unitsNote->clear();
    WithdrawMinimumLength();
    Recompute();
  };
  // The weld's inputs are remembered as they change (SetSettings).
  connect(electrodeBox, &QComboBox::currentIndexChanged, this, &DesignPanel::RememberInputs);
  connect(basisBox, &QComboBox::currentIndexChanged, this, &DesignPanel::RememberInputs);
  connect(unitsBox, &QComboBox::currentIndexChanged, this, &DesignPanel::RememberInputs);
  connect(sizeField, &QLineEdit::textChanged, this, &DesignPanel::RememberInputs);
  connect(electrodeBox, &QComboBox::currentIndexChanged, this, changed);
  connect(basisBox, &QComboBox::currentIndexChanged, this, changed);
  connect(unitsBox, &QComboBox::currentIndexChanged, this, &DesignPanel::OnUnitsChanged);
  connect(sizeField, &QLineEdit::textChanged, this, changed);
  connect(loadField, &QLineEdit::textChanged, this, changed);
  connect(casesTable, &QTableWidget::itemChanged, this, [this, changed] {
    if (!fillingCases_) changed();
  });
  connect(addCaseButton, &QPushButton::clicked, this, &DesignPanel::AddCase);
  connect(removeCaseButton, &QPushButton::clicked, this, &DesignPanel::RemoveCase);
  connect(outOfPlaneCheck, &QCheckBox::toggled, this, changed);
  // The minimum length does not depend on the thickness.
  connect(thicknessField, &QLineEdit::textChanged, this, [this] {
    if (!converting_) unitsNote->clear();
    Recompute();
  });
  connect(fexxField, &QLineEdit::textChanged, this, changed);
  for (QLineEdit* field : {edgeField, baseFuField, baseThicknessField}) {
    connect(field, &QLineEdit::textChanged, this, [this] {
      if (!converting_) unitsNote->clear();
      Recompute();
    });
  }
  connect(sidesBox, &QComboBox::currentIndexChanged, this, &DesignPanel::Recompute);
  connect(editionBox, &QComboBox::currentIndexChanged, this, [this] {
    // C1 of E80 to E110 differs between the editions' tables: the items say the edition's.
    for (int i = 0; i < electrodeBox->count(); ++i) {
      const auto electrode = static_cast<Electrode>(electrodeBox->itemData(i).toInt());
      electrodeBox->setItemText(
          i, QStringLiteral("%1 (C1 = %2)")
                 .arg(Text(ElectrodeName(electrode)))
                 .arg(Text(FormatNumber(ElectrodeCoefficient(electrode, CurrentEdition()), 2, 3))));
    }
    Recompute();
    emit editionChanged(CurrentEdition());
  });
  // The increase is the panel's own: its cases are solved again, the main window's C stays.
  connect(increaseCheck, &QCheckBox::toggled, this, changed);
  connect(lengthButton, &QPushButton::clicked, this, &DesignPanel::StartMinimumLength);
  connect(cancelButton, &QPushButton::clicked, this, &DesignPanel::CancelMinimumLength);
}

void DesignPanel::ConvertField(QLineEdit* field, Quantity quantity, UnitSystem from, UnitSystem to,
                               const QString& name, QStringList& converted,
                               QStringList& cleared) {
  const QString text = field->text().trimmed();
  if (text.isEmpty()) return;
  double value = 0.0;
  const auto exact = exact_.find(field);
  if (exact != exact_.end() && exact->second.text == text) {
    value = exact->second.value;
  } else if (quantity == Quantity::WeldSize
                 ? ReadWeldSize(text.toStdString(), from, value) != WeldSizeReading::Read
                 : !ParseNumberStrict(text.toStdString(), value) || !(value > 0)) {
    field->clear();
    exact_.erase(field);
    cleared.push_back(QStringLiteral("%1 \"%2\"").arg(name, text));
    return;
  }
  const double result = ConvertQuantity(value, quantity, from, to);
  const QString shown = Text(FormatNumber(result, 0, 4));
  field->setText(shown);
  exact_[field] = ExactValue{shown, result};
  converted.push_back(ConversionText(name, quantity, text, from, shown, to));
}

void DesignPanel::ConvertCell(int row, int column, Quantity quantity, UnitSystem from,
                              UnitSystem to, const QString& name, QStringList& converted,
                              QStringList& cleared) {
  QTableWidgetItem* item = casesTable->item(row, column);
  if (item == nullptr) return;
  const QString text = item->text().trimmed();
  if (text.isEmpty()) return;
  double value = 0.0;
  // A load must be greater than 0; an eccentricity may be any number.
  if (!CellNumber(row, column, value) || (quantity == Quantity::Force && !(value > 0))) {
    item->setText(QString());
    item->setData(kExactTextRole, QVariant());
    cleared.push_back(QStringLiteral("%1 \"%2\"").arg(name, text));
    return;
  }
  const double result = ConvertQuantity(value, quantity, from, to);
  const QString shown = Text(FormatNumber(result, 0, 4));
  item->setText(shown);
  item->setData(kExactValueRole, result);
  item->setData(kExactTextRole, shown);
  converted.push_back(ConversionText(name, quantity, text, from, shown, to));
}

namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

void DesignPanel::SetSettings(SettingsStore* settings) {
  settings_ = settings;
  if (settings_ == nullptr) return;
  const QString section = QString::fromLatin1(kSettingsSection);
  const auto read = [&](const char* key) {
    return settings_->Read(section, QString::fromLatin1(key), QString());
  };
  restoring_ = true;
  // The units first, as they were left (the size remembered is in them), without converting.
  const QString units = read(kWeldDesignUnitsKey);
  if (units == QStringLiteral("si") || units == QStringLiteral("us")) {
    const QSignalBlocker blocker(unitsBox);
    unitsBox->setCurrentIndex(unitsBox->findData(
        static_cast<int>(units == QStringLiteral("si") ? UnitSystem::Si : UnitSystem::Us)));
    fieldUnits_ = Units();
    exact_.clear();
  }
  const QString basis = read(kWeldDesignBasisKey);
  if (basis == QStringLiteral("lrfd") || basis == QStringLiteral("asd")) {
    basisBox->setCurrentIndex(basisBox->findData(
        static_cast<int>(basis == QStringLiteral("asd") ? DesignBasis::Asd : DesignBasis::Lrfd)));
  }
  const QString electrode = read(kWeldDesignElectrodeKey);
  for (const Electrode e : kAllElectrodes) {
    if (Latin1(ElectrodeName(e)) == electrode) {
      electrodeBox->setCurrentIndex(electrodeBox->findData(static_cast<int>(e)));
    }
  }
  const QString size = read(kWeldDesignSizeKey);
  if (!size.isEmpty()) sizeField->setText(size);
  restoring_ = false;
  unitsNote->clear();
  Recompute();
}

void DesignPanel::RememberInputs() {
  if (settings_ == nullptr || restoring_) return;
  const QString section = QString::fromLatin1(kSettingsSection);
  const auto remember = [&](const char* key, const QString& value) {
    settings_->Write(section, QString::fromLatin1(key), value);
  };
  remember(kWeldDesignUnitsKey,
           Units() == UnitSystem::Si ? QStringLiteral("si") : QStringLiteral("us"));
  remember(kWeldDesignBasisKey,
           Basis() == DesignBasis::Asd ? QStringLiteral("asd") : QStringLiteral("lrfd"));
  remember(kWeldDesignElectrodeKey,
           Latin1(ElectrodeName(static_cast<Electrode>(electrodeBox->currentData().toInt()))));
  remember(kWeldDesignSizeKey, sizeField->text().trimmed());
}

void DesignPanel::OnUnitsChanged() {
  const UnitSystem to = Units();
  if (to != fieldUnits_) {
    const UnitSystem from = fieldUnits_;
    fieldUnits_ = to;
    QStringList converted;
    QStringList cleared;
    converting_ = true;
    ConvertField(sizeField, Quantity::WeldSize, from, to, QStringLiteral("D"), converted, cleared);
    ConvertField(loadField, Quantity::Force, from, to, Text(LoadSymbol(Basis())), converted,
                 cleared);
    ConvertField(thicknessField, Quantity::Length, from, to, tr("thickness"), converted, cleared);
    ConvertField(edgeField, Quantity::Length, from, to, tr("edge"), converted, cleared);
    ConvertField(baseFuField, Quantity::Stress, from, to, QStringLiteral("Fu"), converted,
                 cleared);
    ConvertField(baseThicknessField, Quantity::Length, from, to, tr("base metal"), converted,
                 cleared);
    ConvertField(fexxField, Quantity::Stress, from, to, QStringLiteral("FEXX"), converted,
                 cleared);
    // The load cases' loads and eccentricities are numbers in the units as much as the fields'.
    {
      const QSignalBlocker blocker(casesTable);
      for (int row = 1; row < casesTable->rowCount(); ++row) {
        ConvertCell(row, kLoadColumn, Quantity::Force, from, to,
                    tr("case %1 %2").arg(row + 1).arg(Text(LoadSymbol(Basis()))), converted,
                    cleared);
        ConvertCell(row, kALColumn, Quantity::Length, from, to,
                    tr("case %1 aL").arg(row + 1), converted, cleared);
      }
    }
    converting_ = false;
    QString note;
    if (!converted.isEmpty()) {
      note = tr("Converted to %1: %2.")
                 .arg(to == UnitSystem::Si ? tr("SI") : tr("US units"),
                      converted.join(QStringLiteral(", ")));
    }
    if (!cleared.isEmpty()) {
      if (!note.isEmpty()) note += QLatin1Char(' ');
      note += tr("Cleared, not a number to convert: %1.").arg(cleared.join(QStringLiteral(", ")));
    }
    unitsNote->setText(note);
  }
  WithdrawMinimumLength();
  Recompute();
}

void DesignPanel::BuildChecks(QVBoxLayout* column) {
  auto* box = new QGroupBox(tr("AISC 360 edition and checks"), this);
  auto* grid = new QGridLayout(box);
  int row = 0;
  const auto addInput = [&](const QString& caption, QWidget* field, QLabel* unit) {
    auto* label = new QLabel(caption, box);
    label->setBuddy(field);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, Qt::AlignRight);
    if (unit != nullptr) grid->addWidget(unit, row, 2);
    ++row;
  };
  editionBox = new QComboBox(box);
  editionBox->setObjectName(QStringLiteral("editionBox"));
  editionBox->setFixedWidth(kInputWidth);
  for (Edition edition : kAllEditions) {
    editionBox->addItem(tr("AISC %1 (%2 Ed.)")
                            .arg(Text(EditionName(edition)), Text(ManualEditionName(edition))),
                        static_cast<int>(edition));
  }
  editionBox->setCurrentIndex(editionBox->findData(static_cast<int>(kDefaultEdition)));
  addInput(tr("Editi&on"), editionBox, nullptr);

  increaseCheck = new QCheckBox(tr("&Directional strength increase k_ds"), box);
  increaseCheck->setObjectName(QStringLiteral("increaseCheck"));
  increaseCheck->setChecked(true);
  grid->addWidget(increaseCheck, row++, 0, 1, 3);
  increaseNote = new QLabel(box);
  increaseNote->setObjectName(QStringLiteral("increaseNote"));
  increaseNote->setWordWrap(true);
  increaseNote->setText(
      tr("k_ds = 1 + 0.50 sin^1.5 \u03b8. Turn it off for %1; this panel then finds C again with "
         "k_ds = 1.0 for its design, and the main window's C keeps the increase.")
          .arg(Text(kDirectionalIncreaseOffReason)));
  ReserveLines(increaseNote, 3);
  grid->addWidget(increaseNote, row++, 0, 1, 3);

  edgeField = NumberField(box, "edgeField", QString());
  edgeField->setPlaceholderText(tr("optional"));
  edgeUnit = UnitLabel(box, "edgeUnit");
  addInput(tr("Part along the ed&ge, thickness"), edgeField, edgeUnit);
  baseFuField = NumberField(box, "baseFuField", QString());
  baseFuField->setPlaceholderText(tr("optional"));
  baseFuUnit = UnitLabel(box, "baseFuUnit");
  addInput(tr("Base metal F&u"), baseFuField, baseFuUnit);
  baseThicknessField = NumberField(box, "baseThicknessField", QString());
  baseThicknessField->setPlaceholderText(tr("optional"));
  baseThicknessUnit = UnitLabel(box, "baseThicknessUnit");
  addInput(tr("Base metal t&hickness"), baseThicknessField, baseThicknessUnit);
  sidesBox = new QComboBox(box);
  sidesBox->setObjectName(QStringLiteral("sidesBox"));
  sidesBox->setFixedWidth(kInputWidth);
  sidesBox->addItem(tr("one side"), 1);
  sidesBox->addItem(tr("both sides"), 2);
  addInput(tr("Base metal welded on"), sidesBox, nullptr);
  fexxField = NumberField(box, "fexxField", QString());
  fexxField->setPlaceholderText(tr("optional: C1 of the list"));
  fexxUnit = UnitLabel(box, "fexxUnit");
  addInput(tr("Electrode strength &FEXX"), fexxField, fexxUnit);
  grid->setColumnStretch(0, 1);
  grid->setColumnMinimumWidth(2, box->fontMetrics().horizontalAdvance(QStringLiteral("1/16 in")));

  checksTable = new QTableWidget(kCheckRows, 6, box);
  checksTable->setObjectName(QStringLiteral("checksTable"));
  checksTable->setHorizontalHeaderLabels({tr("Check"), tr("Clause"), tr("Status"), tr("Value"),
                                          tr("Limit"), tr("Unit")});
  checksTable->verticalHeader()->hide();
  checksTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  checksTable->setSelectionMode(QAbstractItemView::NoSelection);
  checksTable->setFocusPolicy(Qt::NoFocus);
  checksTable->setWordWrap(true);
  // The columns are sized to what they hold each time the table is filled (FitCheckColumns); the
  // check's title takes the width left and wraps within its two lines.
  checksTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  checksTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  checksTable->horizontalHeader()->setMinimumSectionSize(1);
  checksTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  checksTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Each row as high as its wrapped texts (FitCheckRows), again whenever the check's name column
  // changes its width or the font changes.
  checksTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  connect(checksTable->horizontalHeader(), &QHeaderView::sectionResized, this,
          [this](int section) {
            if (section == 0) FitCheckRows();
          });
  grid->addWidget(checksTable, row++, 0, 1, 3);

  overallVerdict = new QLabel(box);
  overallVerdict->setObjectName(QStringLiteral("overallVerdict"));
  overallVerdict->setWordWrap(true);
  QFont bold = overallVerdict->font();
  bold.setBold(true);
  overallVerdict->setFont(bold);
  ReserveLines(overallVerdict, 3);
  grid->addWidget(overallVerdict, row++, 0, 1, 3);
  column->addWidget(box);
}

bool DesignPanel::ReadCheckInput(double D, double C1, const std::optional<double>& thickness,
                                 WeldCheckInput& checks, QString* problem) const {
  const UnitSystem units = Units();
  checks = WeldCheckInput{};
  checks.edition = CurrentEdition();
  checks.units = units;
  checks.D = D;
  checks.C1 = C1;
  checks.thickness = thickness;
  checks.weldSides = sidesBox->currentData().toInt() == 2 ? 2 : 1;
  if (source_) checks.weldLengths = WeldLengths(source_->calculation);
  const QString length = Text(LengthUnit(units));
  const QString stress = units == UnitSystem::Si ? QStringLiteral("MPa") : QStringLiteral("ksi");
  const auto read = [&](const QLineEdit* field, double limit, const QString& what,
                        const QString& unit, std::optional<double>& value) {
    if (ReadField(field, true, value) && (!value || *value <= limit)) {
      const auto found = exact_.find(field);
      if (value && found != exact_.end() && found->second.text == field->text().trimmed()) {
        value = found->second.value;
      }
      return true;
    }
    if (problem != nullptr) {
      *problem = tr("%1 must be a number greater than 0 and at most %2 (%3): \"%4\"")
                     .arg(what, Text(FormatNumber(limit, 0, 4)), unit, field->text());
    }
    return false;
  };
  if (!read(edgeField, MaxThickness(units), tr("The thickness of the part along the edge"), length,
            checks.edgeThickness) ||
      !read(baseFuField, MaxMaterialStrength(units), tr("The tensile strength Fu of the base metal"),
            stress, checks.baseFu) ||
      !read(baseThicknessField, MaxThickness(units), tr("The thickness of the base metal"), length,
            checks.baseThickness)) {
    return false;
  }
  if (checks.baseFu.has_value() != checks.baseThickness.has_value()) {
    if (problem != nullptr) {
      *problem = tr("The base metal's Fu and thickness go together: give both for its check.");
    }
    return false;
  }
  return true;
}

QString DesignPanel::WaitsFor(Clause clause) const {
  switch (clause) {
    case Clause::MinimumSize:
      return tr("give the thinner part's thickness");
    case Clause::MaximumSize:
      return tr("give the edge part's thickness");
    case Clause::BaseMetal:
      return tr("give the base metal's Fu and thickness");
    case Clause::MinimumLength:
      return tr("waits for the welds' lengths");
    case Clause::Strength:
      return tr("waits for the required strength");
    case Clause::DirectionalIncrease:
    case Clause::InstantaneousCenter:
    case Clause::ConcentricRule:
    case Clause::Electrode:
    case Clause::OutOfPlane:
      break;
  }
  return QString();
}

void DesignPanel::FillCheckRow(int r, const WeldCheck& check, const WeldCheckInput& input,
                               const QString& waitsFor, const QString& toolTip) {
  const std::string sep = Separator();
  const auto number = [&](const std::optional<double>& value) {
    if (!value) return kDash;
    if (check.unit == CheckUnit::Force) return Text(FormatNumber(*value, 2, 2, sep));
    return Text(FormatNumber(*value, 0, 4, sep));
  };
  const auto cell = [&](int c, const QString& text, Qt::Alignment align = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align | Qt::AlignVCenter);
    item->setToolTip(toolTip);
    checksTable->setItem(r, c, item);
    return item;
  };
  cell(0, Text(CheckTitle(check)));
  cell(1, Text(ClauseText(input.edition, check.clause)));
  QTableWidgetItem* status = cell(2, Text(CheckStatusName(check.status)));
  switch (check.status) {
    case CheckStatus::Pass:
      status->setForeground(QColor(0x1a, 0x7f, 0x37));
      break;
    case CheckStatus::Fail:
      status->setForeground(QColor(0xc0, 0x39, 0x2b));
      break;
    case CheckStatus::Warning:
      status->setForeground(QColor(0xb3, 0x59, 0x00));
      break;
    case CheckStatus::NotChecked:
      break;
  }
  if (check.status == CheckStatus::NotChecked) {
    // What the check waits for, across the value, limit and unit columns.
    QTableWidgetItem* reason = cell(3, waitsFor.isEmpty() ? WaitsFor(check.clause) : waitsFor);
    reason->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
    cell(4, QString());
    cell(5, QString());
    checksTable->setSpan(r, 3, 1, 3);
    reason->setData(kSpannedRole, true);
    return;
  }
  cell(3, number(check.value), Qt::AlignRight);
  cell(4, number(check.limit), Qt::AlignRight);
  cell(5, Text(CheckUnitText(check.unit, input.units)));
}

void DesignPanel::ShowWaitingChecks(const QString& strengthWaitsFor) {
  checks_.reset();
  checksTable->clearSpans();
  checksTable->setRowCount(kCheckRows);
  const UnitSystem units = Units();
  WeldCheck strength;
  strength.clause = Clause::Strength;
  strength.name = "strength";
  strength.unit = CheckUnit::Force;
  std::vector<WeldCheck> checks{strength};
  // The checks of the welds need no load: shown as soon as C and the weld size are there.
  WeldCheckInput input;
  input.edition = CurrentEdition();
  input.units = units;
  std::optional<double> D;
  std::optional<double> thickness;
  std::optional<double> fexx;
  const bool known = source_ && ReadSizeField(sizeField, units, D) == WeldSizeReading::Read &&
                     *D <= MaxWeldSize(units) && ReadField(thicknessField, true, thickness) &&
                     ReadField(fexxField, true, fexx) &&
                     ReadCheckInput(*D,
                                    InputElectrodeCoefficient(
                                        static_cast<Electrode>(electrodeBox->currentData().toInt()),
                                        fexx, units, input.edition),
                                    thickness, input, nullptr);
  if (known) {
    for (const WeldCheck& check : FilletWeldChecks(input)) checks.push_back(check);
  } else {
    for (const Clause clause :
         {Clause::MinimumSize, Clause::MaximumSize, Clause::MinimumLength, Clause::BaseMetal}) {
      WeldCheck check;
      check.clause = clause;
      checks.push_back(check);
    }
  }
  const QString waiting = !source_ ? tr("waits for C from the main window")
                                   : tr("waits for the inputs on the left");
  for (std::size_t i = 0; i < checks.size() && i < static_cast<std::size_t>(kCheckRows); ++i) {
    const WeldCheck& check = checks[i];
    const QString reason = check.clause == Clause::Strength ? strengthWaitsFor
                           : known                          ? QString()
                                                            : waiting;
    FillCheckRow(static_cast<int>(i), check, input, reason,
                 known && check.clause != Clause::Strength
                     ? Text(CheckLine(check, input, Basis(), Separator()))
                     : reason);
  }
  FitCheckColumns();
  overallVerdict->clear();
  notCheckedLabel->setText(Text(kNotCheckedText));
}

namespace {

// The room the item delegate leaves around a cell's text: the style's focus frame margin and one
// pixel on each side (as QCommonStyle lays an item's text out), and a pixel of slack.
int CellMargins(const QTableWidget& table) {
  return 2 * (table.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &table) + 1) + 2;
}

// The widest word of a text in a font.
int WidestWord(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    widest = std::max(widest, metrics.horizontalAdvance(word));
  }
  return widest;
}

}  // namespace

void DesignPanel::FitCheckColumns() {
  // Each column's width for its texts on one line (`whole`) and for its widest word (`word`):
  // the status, value, limit and unit never wrap; the check's name and its clause may.
  const int margins = CellMargins(*checksTable);
  const int columns = checksTable->columnCount();
  QHeaderView* header = checksTable->horizontalHeader();
  std::vector<int> whole(static_cast<std::size_t>(columns), 0);
  std::vector<int> word(static_cast<std::size_t>(columns), 0);
  for (int c = 0; c < columns; ++c) {
    const QString caption = checksTable->horizontalHeaderItem(c) != nullptr
                                ? checksTable->horizontalHeaderItem(c)->text()
                                : QString();
    const int captionWidth = header->fontMetrics().horizontalAdvance(caption) + 2 * margins;
    auto& w = whole[static_cast<std::size_t>(c)];
    auto& shortest = word[static_cast<std::size_t>(c)];
    w = shortest = captionWidth;
    for (int r = 0; r < checksTable->rowCount(); ++r) {
      const QTableWidgetItem* item = checksTable->item(r, c);
      if (item == nullptr || item->data(kSpannedRole).toBool()) continue;
      const QFontMetrics metrics(item->font());
      w = std::max(w, metrics.horizontalAdvance(item->text()) + margins);
      shortest = std::max(shortest, WidestWord(metrics, item->text()) + margins);
    }
  }
  // What a check waits for spans the value, limit and unit and wraps there within the row's two
  // lines (a few characters spare for the breaks at words): the unit column widens where they
  // are too narrow for it.
  int waiting = 0;
  for (int r = 0; r < checksTable->rowCount(); ++r) {
    const QTableWidgetItem* item = checksTable->item(r, 3);
    if (item == nullptr || !item->data(kSpannedRole).toBool()) continue;
    const QFontMetrics metrics(item->font());
    waiting = std::max(
        waiting, std::max(WidestWord(metrics, item->text()),
                          metrics.horizontalAdvance(item->text()) / kCheckRowLines +
                              6 * metrics.averageCharWidth()) +
                     margins);
  }
  std::vector<int> widths = whole;
  const int across = widths[3] + widths[4] + widths[5];
  if (waiting > across) widths[5] += waiting - across;
  // The check's name takes what is left; where that is less than its widest word, the clause
  // wraps too, down to its own widest word.
  const int room = checksTable->maximumViewportSize().width();
  int used = 0;
  for (int c = 1; c < columns; ++c) used += widths[static_cast<std::size_t>(c)];
  const int short0 = word[0] - (room - used);
  if (short0 > 0) widths[1] = std::max(word[1], widths[1] - short0);
  for (int c = 1; c < columns; ++c) {
    checksTable->setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
  }
  FitCheckRows();
}

void DesignPanel::FitCheckRows() {
  // Each row as high as its most wrapped text, and at least two lines, so that the table keeps
  // its height for the usual texts; the table as high as its rows, so that none is hidden.
  const int margins = CellMargins(*checksTable);
  const int grid = checksTable->showGrid() ? 1 : 0;
  const int padding = 4;
  QHeaderView* rows = checksTable->verticalHeader();
  int total = 0;
  for (int r = 0; r < checksTable->rowCount(); ++r) {
    int height = kCheckRowLines * checksTable->fontMetrics().lineSpacing() + padding + grid;
    for (int c = 0; c < checksTable->columnCount(); ++c) {
      const QTableWidgetItem* item = checksTable->item(r, c);
      if (item == nullptr || item->text().isEmpty()) continue;
      int width = 0;
      for (int s = c; s < c + checksTable->columnSpan(r, c); ++s) width += checksTable->columnWidth(s);
      const QRect text = QFontMetrics(item->font())
                             .boundingRect(QRect(0, 0, std::max(1, width - grid - margins), 100000),
                                           Qt::TextWordWrap, item->text());
      height = std::max(height, text.height() + padding + grid);
    }
    if (rows->sectionSize(r) != height) rows->resizeSection(r, height);
    total += height;
  }
  const int tableHeight = checksTable->horizontalHeader()->sizeHint().height() + total +
                          2 * checksTable->frameWidth();
  if (checksTable->height() != tableHeight || checksTable->minimumHeight() != tableHeight) {
    checksTable->setFixedHeight(tableHeight);
  }
}

void DesignPanel::ShowChecks(const std::optional<DesignRecord>& checks) {
  if (!checks) {
    ShowWaitingChecks(QString());
    return;
  }
  checks_ = checks;
  checksTable->clearSpans();
  checksTable->setRowCount(static_cast<int>(checks->checks.size()));
  for (std::size_t i = 0; i < checks->checks.size(); ++i) {
    const WeldCheck& check = checks->checks[i];
    // The check in words, as the record writes it.
    FillCheckRow(static_cast<int>(i), check, checks->checkInput, QString(),
                 Text(CheckLine(check, checks->checkInput, Basis(), Separator())));
  }
  // The base metal checked: only the connected elements are left to the engineer.
  const bool baseChecked = std::any_of(checks->checks.begin(), checks->checks.end(),
                                       [](const WeldCheck& c) {
                                         return c.clause == Clause::BaseMetal &&
                                                c.status != CheckStatus::NotChecked;
                                       });
  FitCheckColumns();
  notCheckedLabel->setText(Text(baseChecked ? kNotCheckedElementsText : kNotCheckedText));
  overallVerdict->setText(Text(OverallVerdictLine(checks->checks, checks->edition)));
  overallVerdict->setStyleSheet(ChecksPass(checks->checks) ? QStringLiteral("color: #1a7f37;")
                                                           : QStringLiteral("color: #c0392b;"));
}

std::optional<DesignRecord> DesignPanel::CurrentChecks() const {
  return checks_;
}

Edition DesignPanel::CurrentEdition() const {
  return static_cast<Edition>(editionBox->currentData().toInt());
}

void DesignPanel::SetEdition(Edition edition) {
  editionBox->setCurrentIndex(editionBox->findData(static_cast<int>(edition)));
}

QString DesignPanel::SizeText(double D) const {
  return Units() == UnitSystem::Si ? Text(FormatNumber(D, 0, 4, Separator()))
                                   : Text(SixteenthsText(D, Separator()));
}

UnitSystem DesignPanel::Units() const {
  return static_cast<UnitSystem>(unitsBox->currentData().toInt());
}

DesignBasis DesignPanel::Basis() const {
  return static_cast<DesignBasis>(basisBox->currentData().toInt());
}

std::string DesignPanel::Separator() const {
  return QLocale().decimalPoint().toStdString();
}

void DesignPanel::SetCoefficient(const CoefficientSource& source) {
  // The cases' coefficients belong to the coefficient they were found with.
  StopCases();
  solvedC_.clear();
  solvedResults_.clear();
  failedC_.clear();
  source_ = source;
  // A weld group file's lengths are in its own unit: the panel works in it, as the command line
  // does, and the choice is locked while the group's C is shown.
  if (const CustomGroup* group = std::get_if<CustomGroup>(&source.calculation)) {
    const UnitSystem fileUnits = UnitSystemOf(group->units);
    unitsBox->setEnabled(false);
    unitsBox->setToolTip(tr("The weld group file's lengths are in %1: the design uses its units.")
                             .arg(Text(GroupUnitsName(group->units))));
    if (Units() != fileUnits) {
      unitsBox->setCurrentIndex(unitsBox->findData(static_cast<int>(fileUnits)));
      return;  // the change of units recomputed
    }
  } else {
    unitsBox->setEnabled(true);
    unitsBox->setToolTip(QString());
  }
  WithdrawMinimumLength();
  Recompute();
}

void DesignPanel::ClearCoefficient() {
  StopCases();
  solvedC_.clear();
  solvedResults_.clear();
  failedC_.clear();
  source_.reset();
  unitsBox->setEnabled(true);
  unitsBox->setToolTip(QString());
  WithdrawMinimumLength();
  Recompute();
}

std::optional<DesignInput> DesignPanel::ReadInput(bool withLoad) const {
  if (!source_) return std::nullopt;
  DesignInput input;
  input.C = source_->C;
  input.l = CharacteristicLength(source_->calculation);
  input.units = Units();
  input.basis = Basis();
  input.electrode = static_cast<Electrode>(electrodeBox->currentData().toInt());
  input.edition = CurrentEdition();
  std::optional<double> D;
  std::optional<double> load;
  std::optional<double> thickness;
  if (ReadSizeField(sizeField, input.units, D) != WeldSizeReading::Read ||
      (withLoad && !ReadField(loadField, false, load)) ||
      !ReadField(thicknessField, true, thickness)) {
    return std::nullopt;
  }
  // Without the load: the strength alone, for a placeholder load of 1 that nothing shown uses.
  if (!withLoad) load = 1.0;
  // A number a change of units wrote is taken at its full precision.
  const auto exact = [this](const QLineEdit* field, std::optional<double>& value) {
    const auto found = exact_.find(field);
    if (value && found != exact_.end() && found->second.text == field->text().trimmed()) {
      value = found->second.value;
    }
  };
  std::optional<double> fexx;
  if (!ReadField(fexxField, true, fexx)) return std::nullopt;
  exact(sizeField, D);
  exact(loadField, load);
  exact(thicknessField, thickness);
  exact(fexxField, fexx);
  input.D = *D;
  input.load = *load;
  input.thickness = thickness;
  input.fexx = fexx;
  if (CheckDesignInput(input)) return std::nullopt;
  WeldCheckInput checks;
  if (!ReadCheckInput(input.D, InputElectrodeCoefficient(input.electrode, input.fexx, input.units,
                                                      input.edition),
                      input.thickness, checks, nullptr)) {
    return std::nullopt;
  }
  // The size as given: the load cases count each short weld's reduced size themselves.
  return input;
}

bool DesignPanel::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange ||
      event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::Show) {
    // The texts' widths and heights change with the font: the tables are fitted to them again.
    FitCheckColumns();
    FitCasesTable();
  }
  if (event->type() == QEvent::LayoutRequest && isWindow() && layout() != nullptr) {
    // A recomputation that wraps a text onto more lines grows the window rather than squeezing
    // its rows: the panel's fixed width keeps the layout from setting its minimum height.
    const int need = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                                   : layout()->totalSizeHint().height();
    if (need > height()) resize(width(), need);
  }
  return handled;
}

void DesignPanel::ShowNoResult(const QString& reason, const QString& strengthWaitsFor) {
  result_.reset();
  shownInput_.reset();
  shownCase_.reset();
  designed_.reset();
  cases_.reset();
  ShowWaitingChecks(strengthWaitsFor);
  formulaLabel->setText(QString());
  for (QLabel* value : {nominalValue, availableValue, ratioValue, minimumSizeValue, filletValue,
                        tableEstimateValue}) {
    value->setText(kDash);
  }
  verdictLabel->setText(reason);
  verdictLabel->setStyleSheet(QString());
  minimumSizeLabel->clear();
  minimumSizeLabel->setStyleSheet(QString());
  warningLabel->clear();
  lengthButton->setEnabled(false);
  ShowMinimumLength();
}

void DesignPanel::Recompute() {
  const UnitSystem units = Units();
  const DesignBasis basis = Basis();
  const std::string sep = Separator();
  const QString force = Text(ForceUnit(units));
  const QString length = Text(LengthUnit(units));
  const QString size = units == UnitSystem::Si ? QStringLiteral("mm") : QStringLiteral("in");
  sizeUnit->setText(units == UnitSystem::Si ? QStringLiteral("mm") : tr("sixteenths of an inch"));
  loadCaption->setText(tr("Required strength %1").arg(Text(LoadSymbol(basis))));
  loadUnit->setText(force);
  thicknessUnit->setText(length);
  nominalUnit->setText(force);
  availableCaption->setText(
      tr("%1 %2").arg(basis == DesignBasis::Asd ? tr("Allowable strength") : tr("Design strength"),
                      Text(AvailableSymbol(basis))));
  availableUnit->setText(force);
  ratioCaption->setText(tr("Ratio %1 / %2")
                            .arg(Text(LoadSymbol(basis)),
                                 basis == DesignBasis::Asd
                                     ? QStringLiteral("(%1)").arg(Text(AvailableSymbol(basis)))
                                     : Text(AvailableSymbol(basis))));
  minimumSizeUnit->setText(size);
  edgeUnit->setText(length);
  baseThicknessUnit->setText(length);
  const QString stress = units == UnitSystem::Si ? QStringLiteral("MPa") : QStringLiteral("ksi");
  baseFuUnit->setText(stress);
  fexxUnit->setText(stress);
  filletUnit->setText(size);
  tableEstimateUnit->setText(length);
  minimumLengthUnit->setText(length);

  refinedButton->setVisible(source_ && source_->model.kind == ModelKind::Reference);
  const auto* vertical = source_ ? std::get_if<PatternCase>(&source_->calculation) : nullptr;
  outOfPlaneCheck->setEnabled(vertical != nullptr &&
                              vertical->kind == PatternKind::ParallelVertical);
  // On another pattern the option does not apply: its box shows no tick (a vertical parallel
  // pair afterwards starts with the load in the welds' plane).
  if (!outOfPlaneCheck->isEnabled() && outOfPlaneCheck->isChecked()) {
    const QSignalBlocker blocker(outOfPlaneCheck);
    outOfPlaneCheck->setChecked(false);
  }
  outOfPlaneNote->setText(
      outOfPlaneCheck->isEnabled()
          ? tr("Loaded normal to their plane, the two welds share the load as one line: C is "
               "taken at k = 0, the load at aL along the welds [%1].")
                .arg(Text(ClauseText(CurrentEdition(), Clause::OutOfPlane)))
          : tr("Two parallel vertical welds only: loaded normal to their plane, C is taken at "
               "k = 0 [%1].")
                .arg(Text(ClauseText(CurrentEdition(), Clause::OutOfPlane))));
  if (!source_) {
    coefficientLabel->setText(tr("No coefficient yet: calculate C in the main window."));
    StopCases();
    ShowNoResult(QString(), tr("waits for C from the main window"));
    ShowCases();
    return;
  }

  const CoefficientSource& s = *source_;
  // The window's C, and, with the increase turned off here, that the design takes another C.
  const QString withoutIncrease =
      DirectionalIncrease() == s.model.directionalIncrease
          ? QString()
          : tr(" (main window); the design takes C without the directional increase, k_ds = 1.0");
  if (const PatternCase* p = std::get_if<PatternCase>(&s.calculation)) {
    coefficientLabel->setText(
        tr("%1: C = %2 for %3, L = %4 %8, kL = %5 %8, aL = %6 %8, angle %7\u00b0")
            .arg(Text(ModelText(s.model.kind)), Text(FormatNumber(s.C, 4, 4, sep)),
                 Text(PatternItemText(p->kind)).trimmed(), Text(FormatNumber(p->L, 0, 4, sep)),
                 Text(FormatNumber(p->kL, 0, 4, sep)), Text(FormatNumber(p->aL, 0, 4, sep)),
                 Text(FormatNumber(p->angle, 0, 4, sep)), length) +
        withoutIncrease);
  } else {
    coefficientLabel->setText(
        tr("%1: C = %2 for the custom weld group, l = %3 %4")
            .arg(Text(ModelText(s.model.kind)), Text(FormatNumber(s.C, 4, 4, sep)),
                 Text(FormatNumber(CharacteristicLength(s.calculation), 0, 4, sep)), length) +
        withoutIncrease);
  }

  const std::optional<DesignInput> given = ReadInput(true);
  if (!given) {
    // Name the first value that cannot be used, with its range.
    std::optional<double> value;
    QString text;
    const WeldSizeReading sizeRead = ReadSizeField(sizeField, units, value);
    if (sizeRead == WeldSizeReading::BelowOneSixteenth) {
      double typed = 0.0;
      ParseNumberStrict(sizeField->text().trimmed().toStdString(), typed);
      text = Text(WeldSizeBelowSixteenthText(sizeField->text().trimmed().toStdString(), typed));
    } else if (sizeRead != WeldSizeReading::Read || *value > MaxWeldSize(units)) {
      text = Text(DesignInputProblemText(DesignInputProblem::WeldSize, units,
                                         sizeField->text().toStdString()));
    } else if (!ReadField(loadField, false, value) || !value ||
               *value > MaxRequiredStrength(units)) {
      text = loadField->text().trimmed().isEmpty()
                 ? tr("Enter the required strength (%1).").arg(force)
                 : Text(DesignInputProblemText(DesignInputProblem::Load, units,
                                               loadField->text().toStdString()));
    } else if (!ReadField(thicknessField, true, value) || (value && *value > MaxThickness(units))) {
      text = Text(DesignInputProblemText(DesignInputProblem::Thickness, units,
                                         thicknessField->text().toStdString()));
    } else if (!ReadField(fexxField, true, value) ||
               (value && *value > MaxElectrodeStrength(units))) {
      text = Text(DesignInputProblemText(DesignInputProblem::Fexx, units,
                                         fexxField->text().toStdString()));
    } else if (WeldCheckInput checks; !ReadCheckInput(1.0, 1.0, std::nullopt, checks, &text)) {
      // `text` names the check input that cannot be used.
    } else {
      text = Text(DesignInputProblemText(DesignInputProblem::Coefficient, units,
                                         FormatNumber(s.C, 4, 4, sep)));
    }
    const bool noLoad = loadField->text().trimmed().isEmpty();
    ShowNoResult(text, noLoad ? tr("enter the required strength")
                              : tr("an input on the left cannot be used"));
    StopCases();
    ShowCases();
    // No load yet: the strength of the weld is known without it (out of plane, or without the
    // directional increase, only with the panel's own C, which the first load starts finding).
    if (noLoad && !OutOfPlane() && DirectionalIncrease() == s.model.directionalIncrease) {
      if (std::optional<DesignInput> strength = ReadInput(false)) {
        // A weld shorter than 4 × D counts with a quarter of its length as its size.
        WeldCheckInput sizes;
        sizes.D = strength->D;
        if (source_) sizes.weldLengths = WeldLengths(source_->calculation);
        strength->D = EffectiveWeldSize(sizes);
        const DesignResult r = ComputeDesign(*strength);
        formulaLabel->setText(Text(NominalStrengthLine(*strength, r, sep)) + QLatin1Char('\n') +
                              Text(AvailableStrengthLine(*strength, r, sep)));
        nominalValue->setText(Text(FormatNumber(r.Rn, 2, 2, sep)));
        availableValue->setText(Text(FormatNumber(r.available, 2, 2, sep)));
        if (r.D_min_fillet) filletValue->setText(SizeText(*r.D_min_fillet));
      }
    }
    return;
  }

  // Every load case, each with its C: the window's C for its own case, those found before, and
  // the others found on the worker first.
  std::vector<LoadCase> cases;
  QString problem;
  if (!ReadCases(*given, cases, problem)) {
    StopCases();
    ShowNoResult(problem, tr("a load case cannot be used"));
    ShowCases();
    return;
  }
  LoadCasesRequest request;
  request.cases = cases;
  request.design = *given;
  request.options.model = PanelModel();
  request.options.maxTrials = kCaseSearchTrials;
  // The solutions too, so that the record draws the case whose C the design used.
  request.options.withElements = true;
  request.searchLength = false;
  if (!std::all_of(cases.begin(), cases.end(), [](const LoadCase& c) { return c.knownC; })) {
    StartCases(request);
    ShowNoResult(tr("Finding C for the load cases\u2026"),
                 tr("C of a load case is being found"));
    ShowCases();
    return;
  }
  StopCases();
  SearchObserver known;  // every C is known: no search runs
  const LoadCasesResult solved = SolveLoadCases(request, known);
  if (solved.status != LoadCasesStatus::Solved) {
    ShowNoResult(tr("Case %1: %2")
                     .arg(solved.failedCase + 1)
                     .arg(Text(DesignInputProblemText(
                         solved.inputProblem.value_or(DesignInputProblem::Coefficient), units,
                         FormatNumber(solved.failedResult.C, 4, 4, sep)))),
                 tr("a load case cannot be used"));
    ShowCases();
    return;
  }
  cases_ = solved;
  const LoadCaseOutcome& governing = solved.outcomes[solved.governing];
  const std::optional<DesignInput> input = governing.input;
  shownInput_ = input;
  shownCase_ = cases[solved.governing].calculation;
  const DesignResult r = governing.design;
  result_ = r;
  {
    DesignedCoefficient designed;
    designed.index = solved.governing;
    designed.count = cases.size();
    designed.calculation = *shownCase_;
    designed.C = input->C;
    const auto found = solvedResults_.find(CaseKey(*shownCase_, DirectionalIncrease()));
    const bool windowsOwn = !OutOfPlane() && DirectionalIncrease() == s.model.directionalIncrease &&
                            SameCase(*shownCase_, s.calculation);
    if (!windowsOwn && found != solvedResults_.end()) designed.result = found->second;
    designed_ = designed;
  }

  MinimumWeldSize minimumSize;
  {
    std::optional<double> typed;
    ReadSizeField(sizeField, units, typed);
    const auto found = exact_.find(sizeField);
    if (typed && found != exact_.end() && found->second.text == sizeField->text().trimmed()) {
      typed = found->second.value;
    }
    WeldCheckInput checks;
    ReadCheckInput(typed.value_or(input->D), r.C1, input->thickness, checks, nullptr);
    DesignRecord record =
        MakeDesignRecord(*shownCase_, *input, r, checks, DirectionalIncrease());
    for (std::size_t i = 0; i < solved.outcomes.size(); ++i) {
      const LoadCaseOutcome& o = solved.outcomes[i];
      record.cases.push_back({cases[i].load, cases[i].angle,
                              IsPattern(cases[i].calculation) ? std::optional<double>(cases[i].aL)
                                                              : std::nullopt,
                              o.input.C, o.design.available, o.design.ratio, o.design.ok});
    }
    record.governing = solved.governing;
    record.outOfPlane = OutOfPlane();
    minimumSize = record.minimumSize;
    ShowChecks(record);

  }
  formulaLabel->setText(Text(NominalStrengthLine(*input, r, sep)) + QLatin1Char('\n') +
                        Text(AvailableStrengthLine(*input, r, sep)) + QLatin1Char('\n') +
                        Text(RatioLine(*input, r, sep)));
  nominalValue->setText(Text(FormatNumber(r.Rn, 2, 2, sep)));
  availableValue->setText(Text(FormatNumber(r.available, 2, 2, sep)));
  ratioValue->setText(Text(FormatNumber(r.ratio, 3, 3, sep)));
  // The smallest size that passes every check, as the command line's design gives it.
  const bool sizeFound = minimumSize.status == MinimumSizeStatus::Found;
  minimumSizeValue->setText(sizeFound ? SizeText(minimumSize.D) : Text(kNoWeldSizeText));
  if (!sizeFound) minimumSizeUnit->clear();
  minimumSizeLabel->setText(Text(MinimumWeldSizeLine(*input, minimumSize, CurrentEdition(), sep)));
  minimumSizeLabel->setStyleSheet(sizeFound ? QString() : QStringLiteral("color: #c0392b;"));
  filletValue->setText(r.D_min_fillet ? SizeText(*r.D_min_fillet) : kDash);
  tableEstimateValue->setText(Text(FormatNumber(r.L_min_table_estimate, 1, 4, sep)));
  // The strength passing while another check fails is no adequate weld: the line says it is the
  // strength alone and is not shown in the colour of an adequate result.
  const bool otherCheckFails = r.ok && checks_ && !ChecksPass(checks_->checks);
  verdictLabel->setText(Text(VerdictText(*input, r, sep)) +
                        (otherCheckFails ? QLatin1Char(' ') + Text(StrengthOnlyNote()) : QString()));
  verdictLabel->setStyleSheet(otherCheckFails ? QStringLiteral("color: #9a6700;")
                              : r.ok          ? QStringLiteral("color: #1a7f37;")
                                              : QStringLiteral("color: #c0392b;"));
  warningLabel->setText(Text(FilletWarning(*input, r, sep)));
  lengthButton->setEnabled(!MinimumLengthRunning() && IsPattern(source_->calculation));
  ShowMinimumLength();
  ShowCases();
}

std::optional<LengthSearchInput> DesignPanel::MakeLengthInput() const {
  const std::optional<DesignInput> input = CurrentInput();
  const PatternCase* pattern = shownCase_ ? std::get_if<PatternCase>(&*shownCase_) : nullptr;
  if (!input || !source_ || pattern == nullptr) return std::nullopt;
  LengthSearchInput l;
  l.pattern = *pattern;
  l.electrode = input->electrode;
  l.fexx = input->fexx;
  l.D = input->D;
  l.load = input->load;
  l.basis = input->basis;
  l.units = input->units;
  l.model = PanelModel();
  return l;
}

void DesignPanel::StartMinimumLength() {
  const std::optional<LengthSearchInput> input = MakeLengthInput();
  if (!input) return;
  if (MinimumLengthRunning()) {
    lengthRun_->RequestStop();
    lengthWorker_.waitForFinished();
    TakeOver(lengthRun_.get());
  }
  length_.reset();
  lengthInput_ = input;
  lengthRun_ = std::make_unique<LengthRun>(*input);
  ++searchesStarted_;
  lengthButton->setEnabled(false);
  cancelButton->setEnabled(true);
  lengthProgress->setRange(0, 0);  // busy until the search reports its range
  lengthStatusLabel->setText(tr("Searching for L_min\u2026"));
  minimumLengthValue->setText(kDash);
  LengthRun* run = lengthRun_.get();
  HandOver(run);
  lengthWorker_.setFuture(QtConcurrent::run([run] {
    TakeOver(run);
    run->Run();
    HandOver(run);
  }));
  progressTimer_.start();
}

void DesignPanel::ShowLengthProgress() {
  if (lengthRun_ == nullptr) return;
  const LengthProgress progress = lengthRun_->Progress();
  if (progress.total <= 0) return;  // busy until the search reports its range
  if (progress.done >= progress.total) {
    // The scan over L is done and the length is being narrowed down, for as long as that takes:
    // busy again rather than a full bar that says the search has ended.
    lengthProgress->setRange(0, 0);
    return;
  }
  lengthProgress->setRange(0, progress.total);
  lengthProgress->setValue(progress.done);
}

void DesignPanel::CancelMinimumLength() {
  if (lengthRun_ != nullptr) lengthRun_->RequestStop();
  cancelButton->setEnabled(false);
}

bool DesignPanel::MinimumLengthRunning() const {
  return lengthWorker_.isRunning();
}

void DesignPanel::WithdrawMinimumLength() {
  // A result, or a search running, for other inputs: it no longer applies.
  if (MinimumLengthRunning()) CancelMinimumLength();
  length_.reset();
  lengthInput_.reset();
  // The bar of a search for other inputs empties with its length.
  lengthProgress->setRange(0, 1);
  lengthProgress->setValue(0);
}

void DesignPanel::OnLengthFinished() {
  progressTimer_.stop();
  if (lengthRun_ == nullptr) return;
  TakeOver(lengthRun_.get());
  // A search cancelled because its inputs no longer hold leaves no result.
  const bool current = lengthInput_.has_value();
  if (current) length_ = lengthRun_->TakeResult();
  lengthRun_.reset();
  cancelButton->setEnabled(false);
  lengthButton->setEnabled(result_.has_value());
  // Full only for a search that ran to its end; a cancelled one leaves the bar empty.
  const bool finished = length_.has_value() && length_->status != LengthSearchStatus::Stopped;
  lengthProgress->setRange(0, 1);
  lengthProgress->setValue(current && finished ? 1 : 0);
  ShowMinimumLength();
  emit minimumLengthFinished();
}

void DesignPanel::ShowMinimumLength() {
  if (MinimumLengthRunning() && lengthInput_) return;  // the search shows its own state
  if (!length_ || !lengthInput_) {
    minimumLengthValue->setText(kDash);
    lengthStatusLabel->setText(
        !result_ ? QString()
        : source_ && IsCustomGroup(source_->calculation)
            ? tr("L_min is not searched for a custom weld group: its welds have no one length "
                 "to vary. Scaled as a whole with its load it keeps its C, so the table estimate "
                 "is the l it needs.")
            : tr("L_min needs a search over L: press \"Find the minimum length\"."));
    return;
  }
  const std::string sep = Separator();
  const LengthSearchResult& r = *length_;
  const bool found =
      r.status == LengthSearchStatus::Found || r.status == LengthSearchStatus::BelowScan;
  minimumLengthValue->setText(
      found ? (r.status == LengthSearchStatus::BelowScan ? QStringLiteral("\u2264 ") : QString()) +
                  Text(FormatNumber(r.L_min, 1, 4, sep))
            : kDash);
  lengthStatusLabel->setText(Text(MinimumLengthLine(*lengthInput_, r, sep)));
}

void DesignPanel::BuildCases(QVBoxLayout* column) {
  auto* box = new QGroupBox(tr("Load cases"), this);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(4);
  outOfPlaneCheck = new QCheckBox(tr("Load &normal to the welds' plane"), box);
  outOfPlaneCheck->setObjectName(QStringLiteral("outOfPlaneCheck"));
  outOfPlaneCheck->setToolTip(
      tr("Two parallel vertical welds loaded out of their plane at the eccentricity aL along the "
         "welds: the Manual takes C of the pattern at k = 0"));
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(outOfPlaneCheck);
  buttons->addStretch(1);
  addCaseButton = new QPushButton(tr("&Add case"), box);
  addCaseButton->setObjectName(QStringLiteral("addCaseButton"));
  removeCaseButton = new QPushButton(tr("Remo&ve case"), box);
  removeCaseButton->setObjectName(QStringLiteral("removeCaseButton"));
  buttons->addWidget(addCaseButton);
  buttons->addWidget(removeCaseButton);
  layout->addLayout(buttons);
  outOfPlaneNote = new QLabel(box);
  outOfPlaneNote->setObjectName(QStringLiteral("outOfPlaneNote"));
  outOfPlaneNote->setWordWrap(true);
  ReserveLines(outOfPlaneNote, 2);
  layout->addWidget(outOfPlaneNote);

  casesTable = new QTableWidget(1, kCaseColumns, box);
  casesTable->setObjectName(QStringLiteral("casesTable"));
  casesTable->setSelectionMode(QAbstractItemView::NoSelection);
  casesTable->setItemDelegate(new ReplacingDelegate(casesTable));
  casesTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  casesTable->horizontalHeader()->setStretchLastSection(true);
  casesTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  casesTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // The verdict, the last column, takes the width the others leave; FitCasesTable sets the
  // table's height for its headings and rows.
  casesTable->setToolTip(
      tr("Case 1 is the main window's load with the required strength above; add cases for other "
         "loads, angles or eccentricities. Each case is solved for its own C, and the case with "
         "the largest ratio governs."));
  layout->addWidget(casesTable);

  casesStatus = new QLabel(box);
  casesStatus->setObjectName(QStringLiteral("casesStatus"));
  casesStatus->setWordWrap(true);
  ReserveLines(casesStatus, 1);
  layout->addWidget(casesStatus);
  column->addWidget(box);
}

bool DesignPanel::OutOfPlane() const {
  return outOfPlaneCheck->isEnabled() && outOfPlaneCheck->isChecked();
}

bool DesignPanel::DirectionalIncrease() const {
  return increaseCheck->isChecked();
}

ElementModel DesignPanel::PanelModel() const {
  ElementModel model = source_ ? source_->model : ElementModel::Reference();
  model.directionalIncrease = DirectionalIncrease();
  return model;
}

bool DesignPanel::CellNumber(int row, int column, double& value) const {
  const QTableWidgetItem* item = casesTable->item(row, column);
  if (item == nullptr) return false;
  const QString text = item->text().trimmed();
  if (!text.isEmpty() && item->data(kExactTextRole).toString() == text) {
    value = item->data(kExactValueRole).toDouble();
    return true;
  }
  return ParseNumberStrict(text.toStdString(), value);
}

bool DesignPanel::ReadCases(const DesignInput& input, std::vector<LoadCase>& cases,
                            QString& problem) const {
  cases.clear();
  if (!source_) return false;
  const CoefficientSource& s = *source_;
  const bool outOfPlane = OutOfPlane();
  const bool increase = DirectionalIncrease();
  const PatternCase* pattern = std::get_if<PatternCase>(&s.calculation);
  const auto known = [&](LoadCase& c, int row) {
    if (!outOfPlane && increase == s.model.directionalIncrease &&
        SameCase(c.calculation, s.calculation)) {
      c.knownC = s.C;  // the window's own case
      return true;
    }
    const std::string key = CaseKey(c.calculation, increase);
    if (const auto found = solvedC_.find(key); found != solvedC_.end()) c.knownC = found->second;
    if (const auto failed = failedC_.find(key); failed != failedC_.end()) {
      problem = tr("Case %1: %2").arg(row + 1).arg(failed->second);
      return false;
    }
    return true;
  };
  LoadCase first;
  first.load = input.load;
  if (pattern != nullptr) {
    first.angle = outOfPlane ? 0.0 : pattern->angle;
    first.aL = pattern->aL;
    first.calculation = LoadedCase(*pattern, pattern->angle, pattern->aL, outOfPlane);
  } else {
    first.angle = std::get<CustomGroup>(s.calculation).loadAngle.value_or(0.0);
    first.calculation = s.calculation;
  }
  if (!known(first, 0)) return false;
  cases.push_back(first);
  const UnitSystem units = Units();
  for (int row = 1; row < casesTable->rowCount(); ++row) {
    LoadCase c;
    const QString loadText = CellText(casesTable, row, kLoadColumn);
    if (!CellNumber(row, kLoadColumn, c.load) || !(c.load > 0) ||
        c.load > MaxRequiredStrength(units)) {
      problem = loadText.isEmpty() ? tr("Case %1: enter its required strength (%2).")
                                         .arg(row + 1)
                                         .arg(Text(ForceUnit(units)))
                                   : tr("Case %1: %2").arg(row + 1).arg(Text(DesignInputProblemText(
                                         DesignInputProblem::Load, units, loadText.toStdString())));
      return false;
    }
    const QString angleText = CellText(casesTable, row, kAngleColumn);
    if (!outOfPlane && !angleText.isEmpty() &&
        !(ParseNumberStrict(angleText.toStdString(), c.angle) && std::fabs(c.angle) <= 360)) {
      problem = tr("Case %1: the angle must be a number of degrees within -360 and 360: \"%2\"")
                    .arg(row + 1)
                    .arg(angleText);
      return false;
    }
    if (pattern != nullptr) {
      const QString aLText = CellText(casesTable, row, kALColumn);
      if (!aLText.isEmpty() && !CellNumber(row, kALColumn, c.aL)) {
        problem = tr("Case %1: aL must be a number (%2): \"%3\"")
                      .arg(row + 1)
                      .arg(Text(LengthUnit(units)))
                      .arg(aLText);
        return false;
      }
      if (outOfPlane) c.angle = 0;
      c.calculation = LoadedCase(*pattern, c.angle, c.aL, outOfPlane);
      const PatternCase& p = std::get<PatternCase>(c.calculation);
      const InputCheck check = ValidateInputs(p.kind, p.L, p.kL, p.aL, p.angle, s.model);
      if (!check.ok()) {
        problem = tr("Case %1: %2").arg(row + 1).arg(Text(InputMessage(check, s.model)));
        return false;
      }
    } else {
      c.calculation = LoadedCase(s.calculation, c.angle, 0.0);
    }
    if (!known(c, row)) return false;
    cases.push_back(c);
  }
  return true;
}

void DesignPanel::AddCase() {
  const int row = casesTable->rowCount();
  {
    const QSignalBlocker blocker(casesTable);
    casesTable->insertRow(row);
    // A new case starts from the window's: its load, angle and aL, to be changed.
    const PatternCase* pattern =
        source_ ? std::get_if<PatternCase>(&source_->calculation) : nullptr;
    const CustomGroup* group = source_ ? std::get_if<CustomGroup>(&source_->calculation) : nullptr;
    const double angle = pattern != nullptr ? pattern->angle
                         : group != nullptr ? group->loadAngle.value_or(0.0)
                                            : 0.0;
    casesTable->setItem(row, kLoadColumn, new QTableWidgetItem(loadField->text().trimmed()));
    casesTable->setItem(row, kAngleColumn,
                        new QTableWidgetItem(Text(FormatNumber(angle, 0, 4, Separator()))));
    casesTable->setItem(row, kALColumn,
                        new QTableWidgetItem(pattern != nullptr
                                                 ? Text(FormatNumber(pattern->aL, 0, 4, Separator()))
                                                 : QString()));
  }
  WithdrawMinimumLength();
  Recompute();
  casesTable->setCurrentCell(row, kLoadColumn);
}

void DesignPanel::RemoveCase() {
  if (casesTable->rowCount() <= 1) return;
  const int current = casesTable->currentRow();
  {
    const QSignalBlocker blocker(casesTable);
    casesTable->removeRow(current >= 1 ? current : casesTable->rowCount() - 1);
  }
  WithdrawMinimumLength();
  Recompute();
}

void DesignPanel::FitCasesTable() {
  if (casesTable == nullptr) return;
  // Rows of the current font, and room for kCaseRowsShown of them below the two-line headings.
  QHeaderView* rows = casesTable->verticalHeader();
  const int rowHeight = casesTable->fontMetrics().height() + 8;
  rows->setDefaultSectionSize(rowHeight);
  for (int r = 0; r < casesTable->rowCount(); ++r) rows->resizeSection(r, rowHeight);
  casesTable->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
  const int height = casesTable->horizontalHeader()->sizeHint().height() +
                     kCaseRowsShown * rowHeight + 2 * casesTable->frameWidth();
  if (casesTable->minimumHeight() != height || casesTable->maximumHeight() != height) {
    casesTable->setFixedHeight(height);
  }
}

void DesignPanel::ShowCases() {
  const QSignalBlocker blocker(casesTable);
  fillingCases_ = true;
  const UnitSystem units = Units();
  const DesignBasis basis = Basis();
  const std::string sep = Separator();
  const QString force = Text(ForceUnit(units));
  // Each heading's unit on a line of its own, so that the columns stay as narrow as their numbers
  // and the verdict keeps its room.
  casesTable->setHorizontalHeaderLabels(
      {QStringLiteral("%1\n(%2)").arg(Text(LoadSymbol(basis)), force), tr("angle\n(\u00b0)"),
       QStringLiteral("aL\n(%1)").arg(Text(LengthUnit(units))), QStringLiteral("C"),
       QStringLiteral("%1\n(%2)").arg(Text(AvailableSymbol(basis)), force), tr("ratio"),
       tr("verdict")});
  const PatternCase* pattern = source_ ? std::get_if<PatternCase>(&source_->calculation) : nullptr;
  casesTable->setColumnHidden(kALColumn, source_ && pattern == nullptr);
  const bool outOfPlane = OutOfPlane();
  const auto set = [this](int row, int column, const QString& text, bool editable,
                          Qt::Alignment align = Qt::AlignRight) {
    QTableWidgetItem* item = casesTable->item(row, column);
    if (item == nullptr) {
      item = new QTableWidgetItem();
      casesTable->setItem(row, column, item);
    }
    // Only what differs is set: every change reaches a cell's open editor and puts the model's
    // text back in it, so that a case solved while another cell is being typed in would take
    // the keys typed there.
    if (item->text() != text) item->setText(text);
    const Qt::Alignment alignment = align | Qt::AlignVCenter;
    if (item->textAlignment() != static_cast<int>(alignment)) item->setTextAlignment(alignment);
    const Qt::ItemFlags flags = editable
                                    ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable
                                    : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (item->flags() != flags) item->setFlags(flags);
    if (!item->toolTip().isEmpty()) item->setToolTip(QString());
    if (item->foreground() != QBrush(palette().color(QPalette::Text))) {
      item->setForeground(palette().color(QPalette::Text));
    }
  };
  const auto bold = [](QTableWidgetItem* item, bool on) {
    if (item->font().bold() == on) return;
    QFont font = item->font();
    font.setBold(on);
    item->setFont(font);
  };
  // Case 1: the window's case, with the load typed above.
  set(0, kLoadColumn, loadField->text().trimmed().isEmpty() ? kDash : loadField->text().trimmed(),
      false);
  if (pattern != nullptr) {
    set(0, kAngleColumn, Text(FormatNumber(outOfPlane ? 0.0 : pattern->angle, 0, 4, sep)), false);
    set(0, kALColumn, Text(FormatNumber(pattern->aL, 0, 4, sep)), false);
  } else if (const CustomGroup* group =
                 source_ ? std::get_if<CustomGroup>(&source_->calculation) : nullptr) {
    set(0, kAngleColumn,
        group->loadAngle ? Text(FormatNumber(*group->loadAngle, 0, 4, sep)) : tr("as drawn"),
        false);
    set(0, kALColumn, QString(), false);
  } else {
    set(0, kAngleColumn, kDash, false);
    set(0, kALColumn, kDash, false);
  }
  for (int row = 1; row < casesTable->rowCount(); ++row) {
    for (const int column : {kLoadColumn, kAngleColumn, kALColumn}) {
      const bool unused = outOfPlane && column == kAngleColumn;
      set(row, column, CellText(casesTable, row, column), !unused);
      if (unused) {
        casesTable->item(row, column)->setForeground(
            palette().color(QPalette::Disabled, QPalette::Text));
        casesTable->item(row, column)->setToolTip(tr("Not used: the load is normal to the plane "
                                                     "of the welds"));
      }
    }
  }
  const bool solved = cases_ && cases_->outcomes.size() == static_cast<std::size_t>(
                                                              casesTable->rowCount());
  for (int row = 0; row < casesTable->rowCount(); ++row) {
    if (!solved) {
      for (const int column : {kCColumn, kAvailableColumn, kRatioColumn}) {
        set(row, column, kDash, false);
      }
      set(row, kVerdictColumn, QString(), false, Qt::AlignLeft);
      for (int column = 0; column < kVerdictColumn; ++column) bold(casesTable->item(row, column), false);
      continue;
    }
    const LoadCaseOutcome& o = cases_->outcomes[static_cast<std::size_t>(row)];
    const bool governs = static_cast<std::size_t>(row) == cases_->governing;
    set(row, kCColumn, Text(FormatNumber(o.input.C, 4, 4, sep)), false);
    set(row, kAvailableColumn, Text(FormatNumber(o.design.available, 2, 2, sep)), false);
    set(row, kRatioColumn, Text(FormatNumber(o.design.ratio, 3, 3, sep)), false);
    set(row, kVerdictColumn,
        o.design.ok ? tr("adequate") : tr("NOT adequate"), false, Qt::AlignLeft);
    casesTable->item(row, kVerdictColumn)
        ->setForeground(o.design.ok ? QColor(0x1a, 0x7f, 0x37) : QColor(0xc0, 0x39, 0x2b));
    for (int column = 0; column < kVerdictColumn; ++column) {
      bold(casesTable->item(row, column), governs && casesTable->rowCount() > 1);
    }
  }
  // The rows numbered as the cases, the governing one marked.
  QStringList numbers;
  for (int row = 0; row < casesTable->rowCount(); ++row) {
    numbers.push_back(solved && casesTable->rowCount() > 1 &&
                              static_cast<std::size_t>(row) == cases_->governing
                          ? QStringLiteral("▶ %1").arg(row + 1)
                          : QString::number(row + 1));
  }
  casesTable->setVerticalHeaderLabels(numbers);
  removeCaseButton->setEnabled(casesTable->rowCount() > 1);
  if (CasesRunning()) {
    casesStatus->setText(tr("Finding C for the load cases\u2026"));
  } else if (solved && casesTable->rowCount() > 1) {
    casesStatus->setText(tr("\u25b6 Case %1 governs (the largest ratio): its figures are shown.")
                             .arg(cases_->governing + 1));
  } else if (solved && outOfPlane) {
    casesStatus->setText(tr("C = %1 at k = 0 for the load normal to the plane of the welds.")
                             .arg(Text(FormatNumber(cases_->outcomes.front().input.C, 4, 4, sep))));
  } else {
    casesStatus->setText(source_ ? tr("One case, the load above: add cases for other loads.")
                                 : QString());
  }
  fillingCases_ = false;
  FitCasesTable();
}

bool DesignPanel::CasesRunning() const {
  // Until its end is handled: the worker may have ended before its signal has come.
  return casesRun_ != nullptr;
}

void DesignPanel::StartCases(const LoadCasesRequest& request) {
  // The same cases already being solved: their C does not depend on the loads or the weld.
  const auto unknownKeys = [](const LoadCasesRequest& r) {
    std::vector<std::string> keys;
    for (const LoadCase& c : r.cases) {
      if (!c.knownC) keys.push_back(CaseKey(c.calculation, r.options.model.directionalIncrease));
    }
    return keys;
  };
  if (casesRun_ != nullptr && !casesRun_->StopRequested() &&
      unknownKeys(casesRun_->Request()) == unknownKeys(request)) {
    return;
  }
  StopCases();
  if (casesRun_ != nullptr) {
    casesWorker_.waitForFinished();
    TakeOver(casesRun_.get());
  }
  casesRun_ = std::make_unique<CasesRun>(request);
  ++casesStarted_;
  CasesRun* run = casesRun_.get();
  HandOver(run);
  casesWorker_.setFuture(QtConcurrent::run([run] {
    TakeOver(run);
    run->Run();
    HandOver(run);
  }));
}

void DesignPanel::StopCases() {
  if (casesRun_ != nullptr) casesRun_->RequestStop();
}

void DesignPanel::OnCasesFinished() {
  if (casesRun_ == nullptr) return;
  TakeOver(casesRun_.get());
  const std::unique_ptr<CasesRun> run = std::move(casesRun_);
  const LoadCasesRequest& request = run->Request();
  const LoadCasesResult result = run->TakeResult();
  // Every C found is kept for its case; a case the search could not solve is named, and not
  // searched again for this coefficient. A solving stopped for new inputs leaves nothing.
  const bool increase = request.options.model.directionalIncrease;
  for (std::size_t i = 0; i < result.outcomes.size(); ++i) {
    if (!request.cases[i].knownC) {
      const std::string key = CaseKey(request.cases[i].calculation, increase);
      solvedC_[key] = result.outcomes[i].input.C;
      solvedResults_[key] = result.outcomes[i].coefficient;
    }
  }
  if (result.status != LoadCasesStatus::Solved && result.status != LoadCasesStatus::Stopped &&
      result.failedCase < request.cases.size()) {
    failedC_[CaseKey(request.cases[result.failedCase].calculation, increase)] =
        Text(FailureMessage(result.failedResult.failure));
  }
  Recompute();
  emit casesSolved();
}

}  // namespace orvanta::app
