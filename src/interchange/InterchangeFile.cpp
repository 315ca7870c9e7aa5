/*
 * Chains open, write and commit with short-circuit tests, so a failed or short write never reaches
 * the commit that replaces path.
 */
#include "interchange/InterchangeResult.h"

#include <QSaveFile>

bool InterchangeFile::writeAtomically(const QString &path, const QByteArray &bytes,
                                      QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    return true;
}
