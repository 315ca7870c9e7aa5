#pragma once

#include "session/ComparableFollower.h"
#include "viewmodels/fullviews/FullViewRecords.h"
#include "viewmodels/fullviews/FullViewTraits.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

class CardListModel;
class PictureFollower;
class ProjectSession;
class Story;

// What the full view of a story-world object shows from the file besides its
// lists, widget-free: the name and the four fields of the object shown, its
// primary picture, and the members of the relationships its relationships
// tab lists.
//
// It follows the kind's table for the texts of the object shown (not for a
// character, whose view follows its whole row itself), the links of pictures
// and the pictures, and the members of relationships and the objects they
// name while the relationships tab shows, the same way for every change (an
// edit in any window, an undo or redo, a partner's batch): it reads again
// what the change touched and tells its view. Following the view's own edit
// reads the text it stored.
class FullViewFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    // records: the kind's records, which the frame binds to the object shown.
    FullViewFollower(ProjectSession &session, Story &shownStory, const FullViewTraits &traits,
                     FullViewRecords &records, QObject *parent = nullptr);
    ~FullViewFollower() override;

    // Reads the texts and the picture of the object bound now ("" for none).
    void read();
    QString uuid() const { return m_uuid; }
    // The name (0) and the four fields under it (1 to 4).
    QString text(int index) const;
    // The primary picture; null for none (or bytes that do not decode).
    const QImage &picture() const { return m_picture; }

    // The list of the relationships tab while it shows; nullptr when another
    // tab shows. The list is read again when a member changes.
    void setRelationshipList(CardListModel *list);

    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // A text of the object shown was written: the view shows text(index).
    Q_SIGNAL void textChanged(int index);
    // The primary picture may show otherwise.
    Q_SIGNAL void pictureChanged();

private:
    void follow();
    void readPicture();
    void decodePicture();
    void readRelationships();

    ProjectSession &m_session;
    std::shared_ptr<Story> m_heldStory;     // a member story found on another session
    Story &m_shown;
    const FullViewTraits &m_traits;
    std::unique_ptr<FullViewRecords> m_ownRecords;
    FullViewRecords &m_records;
    bool m_followsTexts;
    QString m_uuid;
    std::array<QString, FullViewRecords::kFieldCount> m_texts;
    PictureFollower *m_pictures = nullptr;
    QImage m_picture;
    QString m_pictureKey;
    QPointer<CardListModel> m_relationships;
    QStringList m_memberLines;

    // Built on another session: holds its story and records.
    FullViewFollower(ProjectSession &session, std::shared_ptr<Story> heldStory,
                     const FullViewTraits &traits, std::unique_ptr<FullViewRecords> records);
};
