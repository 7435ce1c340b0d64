#include "app/platform/settings_store.h"

#include <QSettings>
#include <QVariant>

#include "app/platform/build_info.h"

namespace orvanta::app {
namespace {

QString KeyPath(const QString& section, const QString& key) {
  return section + u'/' + key;
}

}  // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QString::fromUtf8(build_info::kApplicationTitle),
                                            QString::fromUtf8(build_info::kApplicationTitle))) {}

QtSettingsStore::QtSettingsStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

// QSettings reports the first error it met, from the reading of the store on: one object is kept
// for the store's lifetime so that an unreadable store stays known as such. (A second QSettings on
// the same file in this process would share the parsed copy and report no error.)
QString QtSettingsStore::Read(const QString& section, const QString& key,
                              const QString& defaultValue) const {
  if (settings_->status() != QSettings::NoError) return defaultValue;
  const QVariant value = settings_->value(KeyPath(section, key));
  if (!value.isValid() || !value.canConvert<QString>()) return defaultValue;
  return value.toString();
}

bool QtSettingsStore::Write(const QString& section, const QString& key, const QString& value) {
  // A store that could not be read is not rewritten: that would drop whatever else it holds.
  if (settings_->status() != QSettings::NoError || !settings_->isWritable()) return false;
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
