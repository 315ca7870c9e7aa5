#pragma once

#include "viewmodels/cardlists/CardListRow.h"
#include "viewmodels/cardlists/CardListSource.h"
#include "viewmodels/cardlists/DividerForm.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Attachment;
struct ChangeContext;
class ProjectSession;
class Story;

// What the dividers of a list bound to one object add to it: its notes,
// facts and tracking entries, and its attachments from files or image data.
// Every add is one undo step, and the list shows the new row as it follows
// the rows the step wrote.
class CardListAdds
{
public:
    // The rows are the list's, as shown now.
    CardListAdds(ProjectSession &session, Story &shownStory, const CardListSource &source,
                 const std::vector<CardListRow> &rows);

    // Adds a note (with noteText), fact or tracking entry of the request's
    // type to the list's object as one undo step ("ADDENTITYNOTE",
    // "ADDENTITYFACT", "ADDENTITYTRACKING"): it goes after the last of its
    // type (at the end when its type is not listed), every annotation of its
    // kind in the list is numbered 1 to n in list order, and a tracking entry
    // is mirrored on every card of the object (linked to it, of its sort
    // order). The new record's UUID; "" for another request, an unbound
    // list, or when the file took no write.
    QString addAnnotation(const DividerAddRequest &request, const QString &noteText);
    // Stores the file in the project (its tile at location on the notes
    // board) and links it to the list's object under the attachment type,
    // after the object's other attachments (highest sort order + 1), as one
    // undo step "ADDATTACHMENT". The link's UUID; "" without a type, for an
    // unbound list, or when the file could not be stored.
    QString addAttachment(const QString &typeUUID, const QString &path, const QPointF &location,
                          bool makePrimaryImage);
    // The same for image data dropped on a view, kept as its file would be.
    // Made the primary image, the link takes the place of the object's old
    // primary image in the same step.
    QString addAttachmentFromImageData(const QString &typeUUID, const QByteArray &data,
                                       const QPointF &location, bool makePrimaryImage);

    // Links the attachment that create makes inside the step to the object
    // under the type, after its other attachments, as one undo step
    // "ADDATTACHMENT"; made the primary image, it takes the place of the
    // object's old primary image. The link's UUID; "" without an object or a
    // type, or when nothing was stored.
    using MakeAttachment = std::function<std::shared_ptr<Attachment>(ChangeContext &)>;
    static QString linkAttachment(ProjectSession &session, int entityType,
                                  const QString &entityUUID, const QString &typeUUID,
                                  bool makePrimaryImage, const MakeAttachment &create);

private:
    std::size_t insertionIndex(DividerKind divider, const QString &recordClass,
                               const QString &typeUUID) const;

    ProjectSession &m_session;
    Story &m_shown;
    const CardListSource &m_source;
    const std::vector<CardListRow> &m_rows;
};
