#pragma once

#include "core/RecordAccessor.h"
#include "viewmodels/cards/SceneBeatText.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class BoardEntity;
class ProjectSession;
class SceneCard;
class SceneLocation;
class Story;

// The commits of the full scene view, without widgets: the board placement
// and scene card shown, the fields they edit and the location list. Every
// ended edit is one UndoableEdit whose undo text, when not empty, is one step
// on the project's stack; an edit that changes nothing files nothing.
class SceneFullViewPresenter
{
public:
    using Field = SceneBeatText::Field;
    enum class DateField { Start, End };

    SceneFullViewPresenter(ProjectSession &session, Story &shownStory);
    ~SceneFullViewPresenter();

    // Shows the placement of boardEntityUUID and its card ("" shows none).
    // False when a placement or card of that key cannot be found: nothing is
    // bound then.
    bool bind(const QString &boardEntityUUID);
    bool isBound() const { return m_card.get() != nullptr; }
    QString boardEntityUUID() const;
    QString sceneCardUUID() const;
    SceneCard *card() const { return m_card.get(); }
    BoardEntity *boardEntity() const { return m_entity.get(); }

    // "%1 - Scenes - %2" with the story's title and the heading.
    QString windowTitle() const;
    // The page label's text.
    QString pageText() const;

    QString field(Field field) const;
    // The text a field commit stores: an empty heading, emotional change or
    // conflict becomes the upper-cased text of its key; the heading is stored
    // upper-cased.
    static QString committedText(Field field, const QString &typed);
    // Stores an ended edit ("CHANGESCENE"). A description also goes to the
    // card's beat in the same step when the project syncs them and the texts
    // differ. False when the file took no write.
    bool commit(Field field, const QString &typed);

    // The card's date as the date fields show it (the locale's short date
    // and time; "" for none).
    QString dateText(DateField which) const;
    // The date the picker opens on: the card's, or now when it has none.
    QDateTime pickerDate(DateField which) const;
    // The message key of the alert a picked date calls for: a start later
    // than the card's end ("STARTDATEBEFOREENDDATE"), an end earlier than its
    // start ("ENDDATEAFTERSTARTDATE"); "" when the other date is empty or the
    // order holds. The alert only informs: the date is stored all the same.
    QString dateOrderAlertKey(DateField which, const QDateTime &picked) const;
    // Stores the picked date, or clears it for an invalid date, as one step
    // ("SCENECHANGE"); the date the card holds already files nothing.
    bool storeDate(DateField which, const QDateTime &picked);

    // The project's live locations sorted by title, case ignored, and the
    // index of the card's (-1 none or not listed).
    QStringList locationTitles() const;
    int locationIndex() const;
    // Reads the locations again (after one was added elsewhere).
    bool reloadLocations();
    // A location chosen in the combo (-1: none); "CHANGEDSCENELOCATION".
    bool chooseLocation(int index);
    // Whether a location of this name exists already, ignoring case.
    bool locationNameTaken(const QString &name) const { return indexOfLocationTitle(name) >= 0; }
    // The index among locationTitles() of the location of this name, case
    // ignored; -1 when none is listed.
    int indexOfLocationTitle(const QString &name) const;
    // A new location of the name, chosen for the card, in one step
    // ("ADDLOCATION"); refused for a blank or taken name.
    bool addLocation(const QString &name);

    // The colour-code slots 1 to 6: the key of the code in a slot ("" empty).
    QString colorCode(int slot) const;
    // The code in a slot as its label shows it: its fill colour's text and
    // its title; none for an empty slot or a key that names no colour code.
    struct ColorLook {
        QString fillColor;
        QString title;
    };
    std::optional<ColorLook> colorLook(int slot) const;
    // The project's colour code a dragged string names
    // ("PreferenceItem:<row>:ColorCode:<key>"); "" for any other text and
    // for a key that names no live colour code.
    QString colorCodeOfDrag(const QString &string) const;
    // Puts the dragged colour code into the slot ("CHANGESCENECOLORCODE");
    // refused (false) for a text that names no colour code. The code a slot
    // holds already changes nothing and files nothing.
    bool dropColorCode(int slot, const QString &string);
    // Empties the slot as one step ("CHANGESCENECOLORCODE").
    bool clearColorCode(int slot);

    // Drops on the view (onPicture false) and on its picture, each one step.
    // Text becomes a note of the last note type of scene cards; a file or
    // image data an attachment of the last attachment type of scene cards,
    // which on the picture becomes the primary image (a file only when it
    // is an image file); a dragged attachment card of the card's own image
    // its primary image ("CHANGEDPRIMARYIMAGE"). Each answers whether a
    // step was stored.
    bool dropText(const QString &text);
    bool dropFile(const QString &path, bool onPicture);
    bool dropImageData(const QByteArray &data, bool onPicture);
    bool acceptsImageLink(const QString &dragText) const;
    bool dropImageLink(const QString &dragText);

    // The next emotional-change type (0, 1, 2, 0...; another value stays) in
    // one step ("CHANGEDEMOTIONALCHANGE").
    bool cycleEmotionalChange();

private:
    bool saveCard(const QString &titleKey);
    bool setColorCode(int slot, const QString &uuid);

    ProjectSession &m_session;
    Story &m_shownStory;
    Retained<BoardEntity> m_entity;
    Retained<SceneCard> m_card;
    RecordList<SceneLocation> m_locations;
};
