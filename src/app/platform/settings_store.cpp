#include "app/platform/settings_store.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>
#include <QVariant>

#include "app/platform/build_info.h"

namespace orvanta::app {
namespace {

QString KeyPath(const QString& section, const QString& key) {
  return section + u'/' + key;
}

// True when the store is a file that QSettings can write back without losing anything in it: a
// missing file, or UTF-8 text without control characters whose every line is blank, a comment, a
// [section] or a key=value pair. QSettings reports some other files as malformed; others it reads
// without an error (a control character, bytes that are not UTF-8, text after a section's "]")
// but writes back changed.
bool FileCanBeRewritten(const QSettings& settings) {
#if defined(Q_OS_WIN) || defined(Q_OS_DARWIN)
  // The native store there is the registry or a property list, not a text file.
  if (settings.format() != QSettings::IniFormat) return true;
#endif
  const QString path = settings.fileName();
  const QFileInfo info(path);
  if (!info.exists()) return true;
  if (!info.isFile()) return false;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = file.readAll();
  if (file.error() != QFileDevice::NoError) return false;

  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(content);
  if (utf8.hasError()) return false;
  for (const QChar c : text) {
    if (c.category() == QChar::Other_Control && c != u'\t' && c != u'\n' && c != u'\r') {
      return false;
    }
  }
  for (const QStringView raw : QStringView(text).split(u'\n')) {
    const QStringView line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#')) continue;
    if (line.startsWith(u'[')) {
      if (!line.endsWith(u']')) return false;
      continue;
    }
    if (line.indexOf(u'=') <= 0) return false;
  }
  return true;
}

}  // namespace

// QSettings parses its file at the first read, and only then knows whether the file is
// malformed: the store reads at once, so that its status is known before anything is believed
// or written.
QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromUtf8(build_info::kApplicationTitle),
                                            QString::fromUtf8(build_info::kApplicationTitle))) {
  settings_->allKeys();
}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {
  settings_->allKeys();
}

QtSettingsStore::~QtSettingsStore() = default;

// QSettings reports the first error it met, from the reading of the store on: one object is kept
// for the store's lifetime so that an unreadable store stays known as such. (A second QSettings on
// the same file in this process would share the parsed copy and report no error.)
QString QtSettingsStore::Read(const QString& section, const QString& key,
                              const QString& defaultValue) const {
  const QVariant value = settings_->value(KeyPath(section, key));
  if (settings_->status() != QSettings::NoError) return defaultValue;
  if (!value.isValid() || !value.canConvert<QString>()) return defaultValue;
  return value.toString();
}

bool QtSettingsStore::Write(const QString& section, const QString& key, const QString& value) {
  // A store that could not be read is not rewritten: that would drop whatever else it holds.
  const QVariant stored = settings_->value(KeyPath(section, key));
  if (settings_->status() != QSettings::NoError || !settings_->isWritable()) return false;
  // Nor is a store rewritten to hold what it already holds (the start-up sets the check box from
  // the store, and the box writes its state back).
  if (stored.isValid() && stored.canConvert<QString>() && stored.toString() == value) return true;
  // Nor a file that QSettings read without an error but could not write back whole.
  if (!FileCanBeRewritten(*settings_)) return false;
  // QSettings saves a file through a temporary file and a rename, so a failed save leaves the
  // old file as it was.
  settings_->setValue(KeyPath(section, key), value);
  settings_->sync();
  return settings_->status() == QSettings::NoError;
}

int ReadAlwaysOnTop(const SettingsStore& store) {
  const QString value = store.Read(QString::fromLatin1(kSettingsSection),
                                   QString::fromLatin1(kAlwaysOnTopKey), QStringLiteral("0"));
  // The program writes only "1" and "0"; anything else is read as the default.
  return value == u"1" ? 1 : 0;
}

void WriteAlwaysOnTop(SettingsStore& store, bool onTop) {
  store.Write(QString::fromLatin1(kSettingsSection), QString::fromLatin1(kAlwaysOnTopKey),
              onTop ? QStringLiteral("1") : QStringLiteral("0"));
}

}  // namespace orvanta::app
