#pragma once

#include "core/RecordAccessor.h"
#include "views/cards/PaintedCardViewController.h"

#include <QImage>
#include <QTimer>

#include <optional>

#include <array>
#include <functional>
#include <memory>

namespace SceneBeatText {
enum class Field;
}

class BoardEntity;
class CardTextEditing;
class ColourCodeStrip;
class PaintedCardTexts;
class QAbstractButton;
class QLabel;
class SceneCard;

// The scene card: a title bar, the scene heading with its page, the six
// colour codes, the description (beside the scene's primary image when it
// has one), the emotional change and the conflict, and an edit button on the
// board. The texts and their captions are painted by one child of the view
// (PaintedCardTexts); a click on a text opens its editor over it. One class serves the canvas, the board lists and the holding area;
// it is bound to the board entity that places the scene (entity type 7),
// after setBoard.
//
// While bound it holds the scene card's count and follows the scene's
// fields, its colour codes, the page count of the beat sheets and the theme;
// cleaning gives the count back. A card on the canvas is laid out at the
// entity's stored size and zoomed once, at the board's zoom.
class SceneCardViewController final : public PaintedCardViewController
{
    Q_OBJECT

public:
    // Layout style 100 is the hover preview of the full view's slider. A card
    // of the canvas is made at its board's zoom (see setBuildZoom); it looks
    // the same at any.
    explicit SceneCardViewController(QWidget *parent, int layoutStyle = 0, float zoom = 1.0f);
    ~SceneCardViewController() override;

    // A list row: set before the entity is bound.
    void setBoardEntity(std::shared_ptr<BoardEntity> entity);
    // Whether the scene of the entity bound next has a primary image, known
    // by the caller (which read a board's pictures at once): without one the
    // card does not look its picture up when it is bound. Later refreshes
    // look it up again.
    void setPictureExpected(bool expected) { m_pictureExpected = expected; }
    // The scene shown, as the card's follower holds it.
    std::shared_ptr<SceneCard> sceneCard() const;
    // Shows the bound scene's texts, colours and picture again.
    void refreshSceneCard();

    void edit();
    void themeChanged() override;
    // The section and page under the card's top left, kept in its board
    // entity (not saved), and the page shown.
    void showPage();

    // The painted texts, in the order they are painted.
    enum class Field {
        Heading,
        Page,
        Description,
        EmotionalChangeCaption,
        EmotionalChange,
        ConflictCaption,
        Conflict,
    };
    // Its fields' texts and places: fieldText, fieldRect, fieldToolTip and
    // fieldEnabled of PaintedCardViewController.

    QLabel *titleBar() const { return m_lblTitleBar; }
    ColourCodeStrip *colourStrip() const { return m_colours; }
    QAbstractButton *editButton() const { return m_cmdEdit; }
    // Made when the scene's beat first has advice to give; nullptr until then.
    QAbstractButton *adviceButton() const { return m_cmdAdvice; }
    // The scene's picture; nullptr until the scene first has one.
    QLabel *picture() const { return m_imgThumbNail; }

signals:
    // A drop linked an object to the scene: the message for the user.
    void linkMessage(const QString &title, const QString &message);

protected:
    bool bindRow(const CardListRow &row) override;
    // Drops of story objects onto a card on the board link them to the scene.
    bool customViewShouldAllowDrop(CustomView *) override { return !showingInListView(); }
    std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *) override;
    std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *, const QString &string,
                                                                bool entering) override;
    void customViewReceivedDroppedString(CustomView *, const QString &string, QPointF) override;
    void customViewDraggingExited(CustomView *) override;
    int layOutUnzoomed(int width) override;
    void unbind() override;

private:
    // In-place edits of the scene, each one step under title; nothing is
    // filed when nothing changed.
    void textEdited(SceneBeatText::Field field, const QString &text);
    void cycleEmotionalChange();
    void setColourCode(int slot, const QString &colorCodeUUID);
    bool colourStripEvent(QEvent *event);
    void setEmotionalChangeTypeColor();
    // The fill of the emotional change caption for the scene's type, the
    // neutral fill for a neutral type; nothing for a type without a fill.
    std::optional<QColor> emotionalChangeTypeColor(const QColor &neutral) const;
    void showTexts();
    // The advice button shown or hidden, made the first time it shows.
    void showAdviceButton(bool shows);
    void showColourCodes();
    void showPicture();

    int m_layoutStyle;
    QLabel *m_lblTitleBar;
    CardTextEditing *m_descriptionEditing = nullptr;
    QTimer m_colourListOpening;
    bool m_releaseOfDoubleClick = false;
    // The frame before a valid drag made the card grow; none while it has not.
    std::optional<QRectF> m_frameBeforeDrag;
    void endDragGrowth();
    ColourCodeStrip *m_colours;
    QLabel *m_imgThumbNail = nullptr;
    QAbstractButton *m_cmdEdit;
    QAbstractButton *m_cmdAdvice = nullptr;
    QString m_adviceIdentifier;     // of the scene's beat; empty without one
    // The count the card holds on its scene, and the scene's key: the card
    // draws and edits the scene its follower holds.
    Retained<SceneCard> m_heldScene;
    QString m_sceneUUID;
    QImage m_thumbnail;
    std::optional<bool> m_pictureExpected;
};
