#pragma once

#include "session/ComparableFollower.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class ProjectSession;

// The primary pictures of the objects a view shows, keyed by object, without
// widgets: the one follower that the cards, the full views and their
// sliders, the relationship view's member rows and the scene view take their
// pictures from. An object is its entity type (1 character, 2 location, 3
// thing, 4 relationship, 7 scene card) and key; its picture is the one its
// live link marked primary gives (an image's full image, a file's
// thumbnail), read by type and key when it is first asked for (a board's
// cards without pictures ask for none) and again on each change of it. The
// first ask tells, in one query a type for every object not read yet, which
// of them have a picture at all, so that a slider of hundreds of objects
// reads only the pictures there are.
//
// One rule for every view: a change of the links of pictures, or of the
// pictures they link, reads again the pictures of the objects whose links or
// linked pictures it wrote (an edit in any window, an undo or redo, a
// partner's batch alike), and picturesChanged names those whose picture is
// now another. A follower made to hold keeps the pictures as first read
// (readAgain() reads them again) but for those the rule finds touched by a
// change that deletes a link of a picture or a picture: a picture gone is
// shown no more.
class PictureFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    struct Object {
        qint64 entityType = 0;
        QString uuid;
    };
    enum class Mode { Follow, Hold };
    static constexpr qint64 kSceneCardType = 7;

    explicit PictureFollower(ProjectSession &session, Mode mode = Mode::Follow,
                             QObject *parent = nullptr);
    ~PictureFollower() override;

    // The entity types whose objects have a primary picture.
    static bool hasPictures(qint64 entityType);

    // Shows the pictures of these objects in place of those shown before;
    // objects of other types, and the empty key, are left out.
    void show(const std::vector<Object> &objects);
    // One object more (nothing for one shown already).
    void add(const Object &object);
    // Reads every picture read before again; whether one is now another.
    bool readAgain();

    // The picture of the object with the key: its bytes, none for an object
    // without one or not shown ...
    const std::optional<QByteArray> &picture(const QString &uuid) const;
    // ... and the key of the attachment they are of ("" for none).
    QString attachmentUUID(const QString &uuid) const;
    bool isEmpty() const { return m_held.empty(); }

    // The objects whose picture changed (or may have, for a picture not
    // asked for yet), in the order shown.
    Q_SIGNAL void picturesChanged(const QStringList &uuids);

    // ComparableFollower: each object's type, key and picture's attachment.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    struct Held {
        Object object;
        mutable bool read = false;
        // Whether the file was asked if the object has a picture at all (it
        // is, once read).
        mutable bool asked = false;
        mutable QString attachmentUUID;
        mutable std::optional<QByteArray> bytes;
    };
    // The held object with the key, its picture read; nullptr for none.
    const Held *find(const QString &uuid) const;
    const Held *findHeld(const QString &uuid) const;
    // Reads the held picture (again); whether it is now another.
    bool read(const Held &held) const;
    // Marks the objects not asked about yet that have no picture as read,
    // their pictures none, asking the file once for each of their types.
    void readThoseWithout() const;
    void follow();

    ProjectSession &m_session;
    Mode m_mode;
    std::vector<Held> m_held;
    QHash<QString, std::size_t> m_index;    // each held object's place by its key
    mutable int m_notAsked = 0;             // the held objects not asked about
    bool m_following = false;
};
