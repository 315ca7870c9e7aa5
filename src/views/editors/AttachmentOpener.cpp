/*
 * Takes an attachment from its record to an exported file and on to the host, which launches it,
 * shows the messages and asks the question. A failed step ends the path.
 */
#include "views/editors/AttachmentOpener.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "session/ProjectSession.h"
#include "viewmodels/editors/AttachmentFiles.h"
#include "views/common/SectionHost.h"

#include <QFileInfo>

namespace {

const QString kTitleKey = QStringLiteral("OPENATTACHMENTTITLE");

void open(const SectionHost &host, const QString &path)
{
    if (!host.openWithDefaultApplication(path))
        host.showMessage(localizedString(kTitleKey),
                         localizedString(QStringLiteral("NOAPPLICATIONFORATTACHMENT"))
                             .arg(QFileInfo(path).fileName()));
}

} // namespace

void openAttachmentOnDesktop(SectionHost &host, const QString &attachmentUUID)
{
    ProjectSession *session = host.session();
    if (!session)
        return;
    Retained<Attachment> attachment =
        records<Attachment>(session->project()).retainForUUID(attachmentUUID);
    if (!attachment)
        return;
    // An empty path marks a failed export; the error text then goes into the message.
    const AttachmentFiles::Export written = AttachmentFiles::exportForOpening(*attachment);
    if (written.path.isEmpty()) {
        host.showMessage(localizedString(kTitleKey),
                         localizedString(QStringLiteral("OPENATTACHMENTFAILED")).arg(written.error));
        return;
    }
    if (!written.executable) {
        open(host, written.path);
        return;
    }
    // The callback copies the path and so needs neither the export nor the record; the host is
    // held by reference and must still exist when the answer comes.
    const QString path = written.path;
    host.askNoOrYes(localizedString(kTitleKey),
                    localizedString(QStringLiteral("OPENEXECUTABLEATTACHMENT"))
                        .arg(QFileInfo(path).fileName()),
                    [&host, path](int button) {
                        // Yes is button 2 here; other answers leave the file unopened.
                        if (button == 2)
                            open(host, path);
                    });
}
