#pragma once

#include "core/WindowKinds.h"
#include "session/ComparableFollower.h"
#include "viewmodels/fullviews/FullObjectList.h"
#include "viewmodels/fullviews/FullViewRecords.h"
#include "viewmodels/fullviews/SliderCards.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class ProjectSession;
class Story;

// What the full object view of one kind shows from the file, widget-free:
// its objects along the slider with what each card shows (title, type
// colour, picture, theme type), the object shown, the title of the beats'
// sheet and the title of the story that the window's title names.
//
// It follows the kind's table, the links of pictures and the pictures, and
// the shown story's row, the same way for every change (an edit in any
// window, an undo or redo, a partner's batch): it reads the objects or the
// pictures again and tells its view what changed. Following the view's own
// edit reads what it stored.
class FullObjectFollower final : public QObject, public ComparableFollower
{
    Q_OBJECT

public:
    struct Card {
        QString uuid;
        QString title;
        QString fill;               // a type's colour text; "" for the theme's colours
        SliderCards::Picture picture;
        int themeType = 0;          // the theme type of its colours; 0: its fill's or the palette's
    };

    FullObjectFollower(ProjectSession &session, Story &shownStory, FullViewKind kind,
                       QObject *parent = nullptr);
    ~FullObjectFollower() override;

    FullViewKind kind() const { return m_list->kind(); }
    Story &shownStory() const { return m_shown; }
    // The kind's records (the siblings and the record the frame edits) and the
    // objects along the slider with the one shown.
    FullViewRecords &records() const { return *m_records; }
    FullObjectList &list() const { return *m_list; }

    // Reads the objects and picks the one to show (FullObjectList::configure).
    // The first configure starts the following: until then no object is
    // listed or shown.
    bool configure(const QString &initialUUID);
    // Reads the objects again, as a change of their rows does.
    bool reload();

    const std::vector<Card> &cards() const { return m_cards; }
    // The beats' sheet title, which is the view's title; "" for the other kinds.
    QString listTitle() const { return m_listTitle; }
    // The title of the story shown, as the window's title names it.
    QString storyTitle() const { return m_storyTitle; }

    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    // The objects were read again; shownChanged when another object, or
    // none, is shown now. Told on ProjectSession::recordsChanged, once every
    // subscriber has followed the change: the view's panes show it already.
    Q_SIGNAL void objectsChanged(bool shownChanged);
    // The cards' pictures were read again.
    Q_SIGNAL void picturesChanged();
    // The story's title changed.
    Q_SIGNAL void storyTitleChanged();

private:
    FullObjectFollower(ProjectSession &session, std::shared_ptr<Story> heldStory, FullViewKind kind);
    void follow();
    void readCards();
    // The cards take the pictures the picture follower holds now.
    void showPictures();

    ProjectSession &m_session;
    std::shared_ptr<Story> m_heldStory;     // a member story found on another session
    Story &m_shown;
    std::unique_ptr<FullViewRecords> m_records;
    std::unique_ptr<FullObjectList> m_list;
    // The pictures of the slider's objects, parallel to the cards.
    PictureFollower *m_pictures = nullptr;
    std::vector<PictureFollower::Object> m_pictured;
    std::vector<Card> m_cards;
    QString m_listTitle;
    QString m_storyTitle;
    bool m_following = false;
    // Read again during the delivery of a change, told after it.
    bool m_objectsRead = false;
    bool m_shownChanged = false;
};
