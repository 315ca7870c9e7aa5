#include "viewmodels/fullviews/TrashDrops.h"

#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "records/annotations/EntityFact.h"
#include "records/annotations/EntityNote.h"
#include "records/annotations/EntityTracking.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QUuid>

#include <array>

namespace TrashDrops {

namespace {

const QString kYesNo[] = {QStringLiteral("YES"), QStringLiteral("NO")};

template <class T>
bool isLive(Story &project, const QString &uuid)
{
    return !uuid.isEmpty() && bool(records<T>(project).retainForUUID(uuid));
}

// The message of an attachment link, by the kind of its owner.
QString attachmentMessage(qint64 entityType)
{
    static const std::array<const char *, 8> keys{
        "", "DELETECHARACTERATTACHMENT", "DELETELOCATIONATTACHMENT", "DELETETHINGATTACHMENT",
        "DELETERELATIONSHIPATTACHMENT", "DELETESETUPATTACHMENT", "DELETEPAYOFFATTACHMENT",
        "DELETESCENECARDATTACHMENT"};
    if (entityType < 1 || entityType >= qint64(keys.size()))
        return QString();
    return QString::fromLatin1(keys[std::size_t(entityType)]);
}

template <class T>
bool softDelete(Story &project, const QString &uuid, const QString &group, ChangeContext &context)
{
    Retained<T> record = records<T>(project).retainForUUID(uuid);
    if (!record || !record->deleteFromDatabaseWithGroupUUID(group, context))
        return false;
    record.release(true);
    return true;
}

} // namespace

std::optional<Question> questionFor(ProjectSession &session, const QString &dragText)
{
    const QStringList fields = dragText.split(QLatin1Char(':'));
    if (fields.size() < 2 || fields[1].isEmpty())
        return std::nullopt;
    Story &project = session.project();
    const QString &kind = fields[0];
    const QString &uuid = fields[1];
    Question question;
    question.info = uuid;
    question.buttonKeys = {kYesNo[0], kYesNo[1]};
    if (kind == QLatin1String("EntityNote")) {
        if (!isLive<EntityNote>(project, uuid))
            return std::nullopt;
        question.alertName = QStringLiteral("deleteEntityNote");
        question.titleKey = QStringLiteral("DELETEENTITYNOTE");
        question.messageKey = QStringLiteral("DELETENOTE");
        return question;
    }
    if (kind == QLatin1String("EntityFact")) {
        if (!isLive<EntityFact>(project, uuid))
            return std::nullopt;
        question.alertName = QStringLiteral("deleteEntityFact");
        question.titleKey = QStringLiteral("DELETEFACTTITLE");
        question.messageKey = QStringLiteral("DELETEFACT");
        return question;
    }
    if (kind == QLatin1String("EntityTracking")) {
        if (!isLive<EntityTracking>(project, uuid))
            return std::nullopt;
        question.alertName = QStringLiteral("deleteEntityTracking");
        question.titleKey = QStringLiteral("DELETETRACKINGTITLE");
        question.messageKey = QStringLiteral("DELETETRACKING");
        return question;
    }
    if (kind == QLatin1String("EntityAttachment")) {
        Retained<EntityAttachment> link = records<EntityAttachment>(project).retainForUUID(uuid);
        if (!link)
            return std::nullopt;
        question.alertName = QStringLiteral("deleteEntityAttachment");
        question.titleKey = QStringLiteral("DELETEENTITYATTACHMENT");
        question.messageKey = attachmentMessage(link->entityType());
        question.buttonKeys = {QStringLiteral("REMOVE"), QStringLiteral("DELETE"),
                               QStringLiteral("CANCEL")};
        return question;
    }
    return std::nullopt;
}

EditOutcome answer(ProjectSession &session, const Question &question, int button)
{
    Story &project = session.project();
    const QString group = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString &uuid = question.info;
    const auto step = [&](const char *titleKey, const std::function<bool(ChangeContext &)> &write) {
        return editAsOneStep(session, QString::fromLatin1(titleKey),
                             [&](UndoableEdit &edit) { return write(edit.context()); });
    };
    if (question.alertName == QLatin1String("deleteEntityAttachment")) {
        if (button != 1 && button != 2)
            return EditOutcome::Unchanged;
        Retained<EntityAttachment> link = records<EntityAttachment>(project).retainForUUID(uuid);
        if (!link)
            return EditOutcome::Refused;
        const QString attachment = link->attachmentUUID();
        link.release();
        return step("DELETEENTITYATTACHMENT", [&](ChangeContext &context) {
            if (button == 1)
                return softDelete<EntityAttachment>(project, uuid, group, context);
            return Attachment::deleteAttachment(project, attachment, group, context);
        });
    }
    if (button != 1)
        return EditOutcome::Unchanged;
    if (question.alertName == QLatin1String("deleteEntityNote")) {
        if (!isLive<EntityNote>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETEENTITYNOTE", [&](ChangeContext &context) {
            return softDelete<EntityNote>(project, uuid, group, context);
        });
    }
    if (question.alertName == QLatin1String("deleteEntityFact")) {
        if (!isLive<EntityFact>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETEFACT", [&](ChangeContext &context) {
            return softDelete<EntityFact>(project, uuid, group, context);
        });
    }
    if (question.alertName == QLatin1String("deleteEntityTracking")) {
        if (!isLive<EntityTracking>(project, uuid))
            return EditOutcome::Refused;
        return step("DELETETRACKING", [&](ChangeContext &context) {
            return EntityTracking::deleteEntityTrackingUUID(project, uuid, group, context);
        });
    }
    return EditOutcome::Refused;
}

} // namespace TrashDrops
