/*
 * Shows a Qt folder dialog without blocking and hands the picked folder, or an empty text after a
 * cancel, to the caller's callback.
 */
#include "DialogFolderChooser.h"

#include "platform/StringTable.h"

#include <QFileDialog>

void DialogFolderChooser::chooseFolder(const QString &startFolder,
                                       std::function<void(const QString &)> chosen)
{
    auto *dialog = new QFileDialog(nullptr, localizedString(QStringLiteral("Master Preferences File Location")),
                                   startFolder);
    // open() returns at once and the pointer is not kept, so the dialog has to delete itself when
    // it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setLabelText(QFileDialog::LookIn, localizedString(QStringLiteral(
        "Select a location on your local hard drive for your Master Preferences file.")));
    dialog->setLabelText(QFileDialog::Accept, localizedString(QStringLiteral("Save")));
    // Both handlers below share this one callback. Whichever runs first empties it before calling
    // it, so a second signal, or one raised during the call, finds nothing to run.
    auto answer = std::make_shared<std::function<void(const QString &)>>(std::move(chosen));
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [answer](const QString &folder) {
        if (*answer)
            std::exchange(*answer, nullptr)(folder);
    });
    QObject::connect(dialog, &QFileDialog::rejected, dialog, [answer] {
        if (*answer)
            std::exchange(*answer, nullptr)(QString());
    });
    dialog->open();
}
