#pragma once

#include "core/RecordAccessor.h"
#include "session/ComparableFollower.h"
#include "viewmodels/fullviews/SceneSiblings.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

struct MatchedChanges;

class PictureFollower;

// What the scene window's slider shows, widget-free: the scenes of a board or
// of a sequence (SceneSiblings) with their headings, the title, a sequence's
// type colours, and each scene's primary image. It follows the placements,
// the scene cards' headings, the sequences and their links and types, the
// boards and the tables the reading order comes from, and the scenes'
// pictures, the same way for every change (an edit in any window, an undo or
// redo, a partner's batch): it reads again and tells the window what changed.
class SceneSliderFollower final : public StoryFollower
{
    Q_OBJECT

public:
    SceneSliderFollower(ProjectSession &session, Story &shownStory, QObject *parent = nullptr);
    ~SceneSliderFollower() override;

    const SceneSiblings &siblings() const { return m_siblings; }
    // Reads the scenes of the board the placement lies on, or of a live
    // sequence, with their pictures; false as SceneSiblings answers.
    bool load(const QString &boardEntityUUID);
    bool loadSequence(const QString &boardSequenceUUID);
    // The bytes of each scene's primary image, parallel to the scenes; none
    // for a scene without one.
    const std::vector<std::optional<QByteArray>> &pictures() const { return m_pictures; }

    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // The scenes were read again. former: the scenes held before; read:
    // whether they could be read (a sequence no longer live reads as not);
    // titleChanged: the title or a sequence's colours changed; cardsChanged:
    // the scenes or their headings changed.
    struct Change {
        QStringList former;
        bool read = false;
        bool titleChanged = false;
        bool cardsChanged = false;
    };
    Q_SIGNAL void siblingsChanged(const SceneSliderFollower::Change &change);
    // A scene's picture shows otherwise.
    Q_SIGNAL void picturesChanged();

private:
    bool touchesSiblings(const MatchedChanges &changes) const;
    void reload();
    // Shows the pictures of the scenes now held; true when one of them changed.
    bool readPictures();
    // Takes the pictures the picture follower holds; true when one changed.
    bool takePictures();

    std::shared_ptr<Story> m_ownStory;       // a member story looked up on another session
    SceneSiblings m_siblings;
    PictureFollower *m_pictured;
    std::vector<std::optional<QByteArray>> m_pictures;
};
