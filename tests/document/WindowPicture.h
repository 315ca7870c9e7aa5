#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

// Pictures of the windows go to the folder QM_WINDOW_PICTURES names, when it
// names one: what a writer sees, for looking at by eye.
inline void picture(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("QM_WINDOW_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
