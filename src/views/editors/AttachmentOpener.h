#pragma once

#include <QString>

class SectionHost;

// Opens an attachment of the window's project with the desktop's application:
// written out to a private copy first (AttachmentFiles), a program or script
// only after the user said Yes to the question, and a failed write or open
// told in an alert. The project is not changed.
void openAttachmentOnDesktop(SectionHost &host, const QString &attachmentUUID);
