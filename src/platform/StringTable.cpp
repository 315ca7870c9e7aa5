/*
 * Loads the bundled table files into one hash on first use and answers look-ups from it. While
 * recording is on, a missed key goes into two sets behind one lock: takeMissedKeys() empties the
 * first, while the second only grows and answers wasMissed(). The hash does not change after
 * construction, so finding a text takes no lock.
 */
#include "StringTable.h"

#include "platform/PlatformResources.h"
#include "platform/StringTableMisses.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

#include <algorithm>
#include <atomic>

namespace {

std::atomic<bool> recordingMisses{false};

QMutex &missesLock()
{
    static QMutex lock;
    return lock;
}

QSet<QString> &missedKeys()
{
    static QSet<QString> keys;
    return keys;
}

// Every key missed while recording, never taken: a window check asks it.
QSet<QString> &everMissedKeys()
{
    static QSet<QString> keys;
    return keys;
}

} // namespace

const StringTable &StringTable::shared()
{
    static const StringTable table;
    return table;
}

StringTable::StringTable()
{
    registerPlatformResources();
    const QDir folder(QStringLiteral(":/strings"));
    // Files are read in name order, and a key found in two files keeps the text of the later one.
    for (const QString &name : folder.entryList({QStringLiteral("*.strings")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            m_texts.insert(parse(QString::fromUtf8(file.readAll())));
    }
}

QString StringTable::text(const QString &key) const
{
    const auto found = m_texts.constFind(key);
    if (found != m_texts.constEnd())
        return *found;
    // The flag is tested before the lock, so a miss costs no locking while recording is off.
    if (recordingMisses.load(std::memory_order_relaxed) && !key.isEmpty()) {
        const QMutexLocker locker(&missesLock());
        missedKeys().insert(key);
        everMissedKeys().insert(key);
    }
    return key;
}

void StringTable::setRecordingMisses(bool on)
{
    recordingMisses.store(on, std::memory_order_relaxed);
}

QStringList StringTable::takeMissedKeys()
{
    const QMutexLocker locker(&missesLock());
    QStringList keys(missedKeys().cbegin(), missedKeys().cend());
    missedKeys().clear();
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool StringTableMisses::wasMissed(const QString &key)
{
    const QMutexLocker locker(&missesLock());
    return everMissedKeys().contains(key);
}

QHash<QString, QString> StringTable::parse(const QString &source)
{
    QHash<QString, QString> texts;
    const QStringList lines = source.split(QLatin1Char('\n'));
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // A line with no "=" or with nothing before it is skipped. Only the first "=" divides: "A
        // = b = c" gives key "A" and text "b = c".
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        value.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        texts.insert(key, value);
    }
    return texts;
}
