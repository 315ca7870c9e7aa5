/*
 * Builds a file dialog for one extension, ties its outcome to a callback and opens it without
 * blocking. Both choose methods take the same path: fileDialog() makes the common setup, the
 * method adds its modes, and answerOnce() connects the callback before open(). They return while
 * the dialog is still up, so whatever the callback captures must live until the user answers.
 */
#include "ProjectDialogs.h"

#include "views/common/ProjectPaths.h"

#include <QDir>
#include <QFileDialog>

namespace {

// The name the filter gives files of the extension.
QString kindOfFile(const QString &extension)
{
    if (extension == QLatin1String(ProjectPaths::kProjectExtension))
        return QStringLiteral("Quillmark");
    if (extension == QLatin1String("fdx"))
        return QStringLiteral("Final Draft");
    if (extension == QLatin1String("doc"))
        return QStringLiteral("Word");
    // An extension not named above is shown in capitals: "pdf" gives "PDF".
    return extension == QLatin1String("txt") ? QStringLiteral("Text") : extension.toUpper();
}

QFileDialog *fileDialog(QWidget *window, const QString &title, const QString &folder,
                        const QString &extension)
{
    auto *dialog = new QFileDialog(window, title, folder);
    // No one keeps the pointer, so the dialog has to delete itself, above all when it has no
    // parent window.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog->setNameFilter(QStringLiteral("%1 (*.%2)").arg(kindOfFile(extension), extension));
    // Qt adds this only to a name without a suffix: with "txt", "draft" becomes "draft.txt".
    dialog->setDefaultSuffix(extension);
    return dialog;
}

void answerOnce(QFileDialog *dialog, ProjectDialogs::Chosen chosen)
{
    // The two lambdas are separate copies, so they share the flag through the heap. It is set
    // before the callback runs; a rejection during or after that call then does not report a
    // cancel as well.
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
                                        const QString &extension, Chosen chosen)
{
    QFileDialog *dialog = fileDialog(window, title, folder, extension);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Accepts the name of a file that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(proposedName);
    dialog->setLabelText(QFileDialog::FileName,
                         QStringLiteral("Select a location on your local hard drive."));
    answerOnce(dialog, std::move(chosen));
    dialog->open();
}

void FileProjectDialogs::chooseOpenPath(QWidget *window, const QString &title,
                                        const QString &folder, const QString &extension,
                                        Chosen chosen)
{
    QFileDialog *dialog = fileDialog(window, title, folder, extension);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // Turns off changes to the folder from within the dialog, such as renaming or deleting; it
    // does not govern how the chosen file is opened later.
    dialog->setOption(QFileDialog::ReadOnly);
    answerOnce(dialog, std::move(chosen));
    dialog->open();
}
