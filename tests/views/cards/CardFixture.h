#pragma once

#include "SessionProject.h"

#include "core/ChangeContext.h"
#include "core/RecordAccessor.h"
#include "core/Story.h"
#include "records/annotations/Attachment.h"
#include "records/annotations/EntityAttachment.h"
#include "session/ProjectSession.h"
#include "views/common/CardRowWidget.h"

#include <QBuffer>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A project made by the creation code, its session, and a list widget that
// parents the cards under test.
struct CardFixture {
    SessionProject project;
    QWidget list;

    CardRowContext context(double zoom = 1.0, bool showToolTips = true) const
    {
        return {&project.story(), &project.story(), project.session.get(), zoom, showToolTips};
    }
    Story &story() const { return project.story(); }

    // Inserts a record of the project without undo; answers it.
    template <class T>
    std::shared_ptr<T> stored(std::shared_ptr<T> record)
    {
        ChangeContext none;
        if (!record->insertIntoDatabase(story(), true, none))
            return nullptr;
        return record;
    }

    // The record of a key as a list holds it: retained from the project's cache.
    template <class T>
    Retained<T> retained(const QString &uuid)
    {
        return records<T>(story()).retainForUUID(uuid);
    }

    // Publishes one written row, as a commit, an undo or a partner's batch
    // would tell it.
    void published(int table, const QString &key, RecordChange change,
                   std::vector<int> columns = {})
    {
        RecordChanges changes;
        changes.add(table, key, change, std::move(columns));
        project.session->publishChanges(changes);
    }
    // Stores a link of a picture to the entity, cached as the views hold it,
    // and publishes its primary flag as written.
    // A primary link of the object written and published as a change; to the
    // attachment of the key (none: to no picture).
    void primaryLinkWritten(qint64 entityType, const QString &entityUUID,
                            const QString &attachmentUUID = QString())
    {
        auto link = std::make_shared<EntityAttachment>();
        link->setEntityType(entityType);
        link->setEntityUUID(entityUUID);
        link->setAttachmentUUID(attachmentUUID);
        link->setPrimaryImageFlag(1);
        ASSERT_TRUE(stored(link));
        m_links.push_back(records<EntityAttachment>(story()).retainForUUID(link->uuid()));
        published(EntityAttachment::kTableNumber, link->uuid(), RecordChange::Updated,
                  {EntityAttachment::PrimaryImageFlagColumn});
    }

    // A live image attachment of a small red picture; its key ("" when it
    // could not be stored).
    QString storedImage()
    {
        auto attachment = std::make_shared<Attachment>();
        attachment->setObjectType(Attachment::ImageObject);
        if (!stored(attachment))
            return QString();
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        ChangeContext none;
        if (!image.save(&buffer, "PNG") || !attachment->saveObjectFromData(png, none))
            return QString();
        return attachment->uuid();
    }

    // A row of the kind showing record.
    static CardListRow row(CardRowKind kind, std::shared_ptr<BaseDatabaseObject> record)
    {
        CardListRow row;
        row.kind = kind;
        row.uuid = record ? record->uuid() : QString();
        row.record = std::move(record);
        return row;
    }

private:
    std::vector<Retained<EntityAttachment>> m_links;
};
