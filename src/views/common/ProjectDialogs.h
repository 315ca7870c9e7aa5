#pragma once

#include <QString>

#include <functional>

class QWidget;

// The file panels of the project windows: where a new project, a copy or an
// export goes, and which project or script file to open, each for files of one
// extension. Each answers through its callback, with the empty text when the
// user cancelled; none runs a nested event loop. Tests put a scripted set in
// place of the dialogs.
class ProjectDialogs
{
public:
    virtual ~ProjectDialogs() = default;
    using Chosen = std::function<void(const QString &path)>;
    virtual void chooseSavePath(QWidget *window, const QString &title, const QString &folder,
                                const QString &proposedName, const QString &extension,
                                Chosen chosen) = 0;
    virtual void chooseOpenPath(QWidget *window, const QString &title, const QString &folder,
                                const QString &extension, Chosen chosen) = 0;
};

// The panels as window-modal file dialogs.
class FileProjectDialogs final : public ProjectDialogs
{
public:
    void chooseSavePath(QWidget *window, const QString &title, const QString &folder,
                        const QString &proposedName, const QString &extension,
                        Chosen chosen) override;
    void chooseOpenPath(QWidget *window, const QString &title, const QString &folder,
                        const QString &extension, Chosen chosen) override;
};
