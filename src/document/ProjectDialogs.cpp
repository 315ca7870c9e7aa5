/*
 * Shows the save and open dialogs for project files and hands the chosen path to a callback. Both
 * methods share one setup, connect the callback, then open the dialog and return without waiting
 * for the user. A cancelled dialog answers with an empty string, so the caller hears back either
 * way.
 */
#include "ProjectDialogs.h"

#include "document/ProjectPaths.h"

#include <QDir>
#include <QFileDialog>

namespace {

QFileDialog *projectDialog(QWidget *window, const QString &title, const QString &folder)
{
    auto *dialog = new QFileDialog(window, title, folder);
    // The dialog deletes itself once closed, so no caller keeps or frees it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setNameFilter(QStringLiteral("Quillmark (*.%1)").arg(ProjectPaths::kProjectExtension));
    dialog->setDefaultSuffix(QLatin1String(ProjectPaths::kProjectExtension));
    return dialog;
}

void answerOnce(QFileDialog *dialog, ProjectDialogs::Chosen chosen)
{
    // Both lambdas hold the same flag through the shared pointer; a plain bool captured by value
    // would give each its own copy, and neither would see the other's answer.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog,
                     [chosen, answered](const QString &path) {
                         *answered = true;
                         chosen(path);
                     });
    QObject::connect(dialog, &QDialog::rejected, dialog, [chosen, answered] {
        if (!*answered)
            chosen(QString());
    });
}

} // namespace

void FileProjectDialogs::chooseSavePath(QWidget *window, const QString &title,
                                        const QString &folder, const QString &proposedName,
                                        Chosen chosen)
{
    QFileDialog *dialog = projectDialog(window, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile accepts a name that does not exist yet, which a new project needs; ExistingFile in
    // chooseOpenPath does not.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(proposedName);
    dialog->setLabelText(QFileDialog::FileName,
                         QStringLiteral("Select a location on your local hard drive."));
    answerOnce(dialog, std::move(chosen));
    dialog->open();
}

void FileProjectDialogs::chooseOpenPath(QWidget *window, const QString &title,
                                        const QString &folder, Chosen chosen)
{
    QFileDialog *dialog = projectDialog(window, title, folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setOption(QFileDialog::ReadOnly);
    answerOnce(dialog, std::move(chosen));
    dialog->open();
}
