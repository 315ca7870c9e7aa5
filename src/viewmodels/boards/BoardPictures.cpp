/*
 * Collects scene UUIDs with a single prepared query over the attachment links. An empty set means
 * that no scene has a picture, while nullopt means that the answer is unknown, so callers need to
 * tell the two apart.
 */
#include "viewmodels/boards/BoardPictures.h"

#include "core/Database.h"
#include "core/Story.h"
#include "platform/LogSink.h"
#include "records/board/BoardEntity.h"

namespace BoardPictures {

std::optional<QSet<QString>> scenesWithPictures(Story &project)
{
    if (!project.connection())
        return std::nullopt;
    // The same links as a card's own look-up of its primary image.
    Statement statement(*project.connection(), QStringLiteral(
        "SELECT DISTINCT tblEntityAttachment.EntityUUID FROM tblAttachment JOIN "
        "tblEntityAttachment ON tblEntityAttachment.AttachmentUUID = tblAttachment.AttachmentUUID "
        "WHERE tblEntityAttachment.EntityType = ? AND tblEntityAttachment.PrimaryImageFlag = 1 AND "
        "tblEntityAttachment.DeletedFlag = 0 AND tblAttachment.DeletedFlag = 0"));
    if (!statement.isValid()) {
        logLine("Error: %s", qUtf8Printable(statement.prepareError()));
        return std::nullopt;
    }
    // Fills the query's one placeholder, which limits the links to those of scene cards.
    statement.bindAll({BoardEntity::kSceneCardType});
    QSet<QString> scenes;
    while (statement.stepRow())
        scenes.insert(statement.columnText(0));
    // stepRow() ends the loop both at the last row and on an error. This check tells them apart,
    // and a partly filled set is dropped rather than returned as complete.
    if (statement.stepFailed()) {
        logLine("Error: %s", qUtf8Printable(statement.errorMessage()));
        return std::nullopt;
    }
    return scenes;
}

} // namespace BoardPictures
