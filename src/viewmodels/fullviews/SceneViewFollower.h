#pragma once

#include "core/RecordAccessor.h"
#include "session/ComparableFollower.h"
#include "viewmodels/fullviews/SceneFullViewPresenter.h"
#include "viewmodels/script/SceneScript.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <optional>

struct RecordChangeRow;
class PictureFollower;

// What the full scene view shows, widget-free: the board placement and scene
// card bound (through its presenter, which also makes the view's edits), the
// card's page, the window title, the locations offered, the card's script
// and its primary image. It follows the story, the placement and the page
// counts, and the card, its script, its picture links and the locations, the
// same way for every change (an edit in any window, an undo or redo, a
// partner's batch): it reads again what a change touched, compares it with
// what it holds and tells the view only what now shows otherwise. Following
// the view's own write reads what was stored and tells nothing.
class SceneViewFollower final : public StoryFollower
{
    Q_OBJECT

public:
    SceneViewFollower(ProjectSession &session, Story &shownStory, QObject *parent = nullptr);
    ~SceneViewFollower() override;

    SceneFullViewPresenter &presenter() { return m_presenter; }
    const SceneFullViewPresenter &presenter() const { return m_presenter; }
    SceneScript &script() { return m_script; }

    // Shows the placement (its card, script, page and picture); "" shows
    // none, as does a key whose placement or card cannot be found (false).
    // An unreadable script is shown empty and never written over.
    bool bind(const QString &boardEntityUUID);

    QString title() const { return m_title; }
    QString page() const { return m_page; }
    // The bytes of the card's primary image; none without one.
    const std::optional<QByteArray> &picture() const { return m_picture; }

    // The tab the story last showed (-1: none stored or unreadable) and the
    // upper pane's stored share of the view's height (none: not stored or
    // unreadable); both are view settings of the story shown.
    int storedTab() const;
    std::optional<double> storedUpperShare() const;
    void storeTab(int tabID);
    void storeUpperShare(double share);

    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

    Q_SIGNAL void titleChanged();
    Q_SIGNAL void pageChanged();
    // The card's row was written: its fields, dates, colour codes and
    // emotional change may show otherwise.
    Q_SIGNAL void fieldsChanged();
    // The locations offered, or the card's own, were read again.
    Q_SIGNAL void locationsChanged();
    // The script was read again: the stored script differs from the model's.
    Q_SIGNAL void scriptChanged();
    Q_SIGNAL void pictureChanged();

private:
    void follow();
    void readTitle();
    void readPage();
    void readPicture();
    // Whether the row is of the script shown: its version, or one of its
    // paragraphs (one not cached is read from the file).
    bool writesScript(const RecordChangeRow &row) const;
    // Whether the model holds what the file holds of the card's script: the
    // same lines with the same elements, each stored line's row its own (a
    // line the model has not learnt the new row of yet counts as its own).
    bool scriptShowsStored() const;

    std::shared_ptr<Story> m_ownStory;       // a member story looked up on another session
    SceneFullViewPresenter m_presenter;
    SceneScript m_script;
    QString m_title;
    QString m_page;
    PictureFollower *m_pictures;
    std::optional<QByteArray> m_picture;
};
