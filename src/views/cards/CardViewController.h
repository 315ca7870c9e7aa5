#pragma once

#include "controls/CustomViewDelegate.h"
#include "controls/DropDecision.h"
#include "controls/Resizer.h"
#include "viewmodels/boards/ObjectCardDrops.h"
#include "viewmodels/cards/CardGeometry.h"
#include "views/common/CardRowWidget.h"
#include "views/cards/CardObservers.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include <QByteArray>

#include <functional>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

class Board;
class BoardEntity;
class CustomImageView;
class CustomView;
class EntityTracking;
class QAbstractButton;
class QFont;
class QLabel;

// The base of the object cards, which serve the card lists and the board.
// A card is a QObject that owns its root widget, a flipped CustomView, and
// is that view's child, so it lives as long as its view.
//
// Life of a card: bound to one record (configure() in a list, a binding
// setter elsewhere), laid out for a width (configureForWidth()), rescaled on
// zoom and recoloured on theme changes, and cleaned (clear() / cleanHouse()),
// which ends its observers and drops its records and labels, so that it can
// be bound again to another record of its kind.
//
// What a card draws: only what its follower holds (CardObservers). The
// record its binding hands it is held; every other record it draws (a type,
// a colour code, a linked object's name) it asks by key (followedRecord); a
// count or list of rows that name its record (a pay-off's set-ups, a set-up's
// links, a sequence's scenes) it asks by the column that names it
// (followedRowsNaming). A card never asks the project itself while it draws:
// what it showed would not follow the file. Where its owner makes the card
// again on every change of such rows (the boards, for tracking entries and a
// sequence's scenes; a full view's relationships tab, for a relationship's
// members), they are held from the first ask instead (heldRecord,
// heldRowsNaming).
//
// Layout: each card places its controls for a width at 100 % with their
// designed fonts; the resizer then records that layout and zooms it. Every
// measuring starts from the designed fonts, so a card measured again at the
// same width and zoom ends at the same size.
class CardViewController : public QObject, public CardRowWidget, protected CustomViewDelegate
{
    Q_OBJECT

public:
    // What a card asks its window to open; the list or the board passes it on.
    enum class Target {
        Beat,
        Setup,
        Payoff,
        Character,
        SceneLocation,
        Thing,
        Relationship,
        BoardEntity,
        EntityAttachment,
        SetupEntity,
        PayoffEntity,
        SceneCardCharacter,
        SceneCardThing,
        SceneCardRelationship,
        Story,
        Chapter,
        BoardLabel,
        BoardSequence,
        EntityTracking,     // a tracking entry (in a list, or under a board card)
        EntityNote,         // a note of an object, in its full view's list
        EntityFact,         // a fact of an object, in its full view's list
        SceneColorCodes,    // the project's scene colour codes, for a scene card's slots
        Advice,             // an advice window: the uuid is its identifier
    };
    Q_ENUM(Target)

    ~CardViewController() override;

    CustomView *view() const { return m_view; }
    QWidget *widget() override;

    // The list's binding: the context, the row's record, the theme, and the
    // layout at the view's width (the designed width while it has none).
    void configure(const CardListRow &row, const CardRowContext &context) override;
    void clear() override { cleanHouse(); }

    // The project, the story on show, the session and the zoom a card works
    // with; binding setters need it first.
    void setContext(const CardRowContext &context) { m_context = context; }
    const CardRowContext &context() const { return m_context; }

    // Lays the card out for width points at the context's zoom.
    void configureForWidth(int width);
    // Rescales the card to the context's zoom from its last 100 % layout.
    void zoomPercentageChanged();
    void setZoom(double zoom);
    // Recolours the card from the current theme.
    virtual void themeChanged() = 0;
    // Ends the observers and drops the records and labels of the binding.
    void cleanHouse();
    // Ends the observers of the binding and keeps what it shows: for an owner
    // whose card keeps what it showed when it was bound.
    void endObservers() { m_observers.clear(); }

    // A board card: the board it lies on (its zoom and layout) and whether
    // its edit button shows; set before the board entity is bound.
    void setBoard(Board *board, bool canEdit);
    Board *board() const { return m_board; }
    bool canEdit() const { return m_canEdit; }
    const std::shared_ptr<BoardEntity> &boardEntity() const { return m_boardEntity; }
    // A card the board canvas shows (not a row of a list); set by the canvas
    // before the card is bound.
    void setOnCanvas(bool onCanvas) { m_onCanvas = onCanvas; }
    bool isOnCanvas() const { return m_onCanvas; }
    // A board card: the board section and page under the card's top left,
    // stored in its board entity (not saved); see BoardCardPlacement.
    void setPageNumber();

    // The card's height at the list's zoom after its last layout.
    qreal laidOutHeight() const override;

    // Whether a board card's board entity has live tracking entries, as its
    // follower holds them: read at the first ask and held, since the boards make
    // their cards again on every change of a tracking entry (BoardsFollower).
    // False off the board. (The items a card shows under it read the entries
    // each time they are shown: TrackingItems.)
    bool hasTrackingEntries() { return !trackingEntryKeys().isEmpty(); }

    // The card's size at 100 % after its last layout.
    QSizeF originalSize() const { return m_originalSize; }
    int observerCount() const { return m_observers.count(); }

signals:
    // The edit button or a double click: open what the card shows. uuid is
    // the record's key; beatSheetUUID is set for beats only.
    void editWanted(CardViewController::Target target, const QString &uuid,
                    const QString &beatSheetUUID);
    // A drop onto the card or its picture: the message for the user.
    void dropMessage(const QString &title, const QString &message);

protected:
    // The title bar of scene and sequence cards: the current theme's colour
    // for it, else fallback.
    static QColor themeTitleBarColor(const QColor &fallback);
    // How a card in a list takes the list's width back after zooming.
    enum class WidthRule {
        KeepZoomedSize,         // board cards: the zoomed size
        ScaleByListRatio,       // height ÷ (list width ÷ zoomed width)
        KeepZoomedHeight,       // the zoomed height at the list's width
    };

    CardViewController(QWidget *parent, const QSizeF &designedSize);

    // Binds the row's record; false when the row holds nothing for the card.
    virtual bool bindRow(const CardListRow &row) = 0;
    // Places the controls for width at 100 % with their designed fonts and
    // answers the card's height.
    virtual int layOutUnzoomed(int width) = 0;
    // Runs after each zoom, on the zoomed controls.
    virtual void zoomed() {}
    // Drops the records and labels of the binding.
    virtual void unbind() = 0;
    virtual WidthRule widthRule() const = 0;
    virtual float zoomFactor() const;

    CardObservers &observers() { return m_observers; }
    const CardObservers &observers() const { return m_observers; }
    // Holds the record the card is bound with in its follower, which the
    // list or board that bound it follows, and answers it as the follower
    // holds it: what the card draws.
    template <class T>
    std::shared_ptr<T> holdShown(std::shared_ptr<T> record)
    {
        if (!record)
            return nullptr;
        const QString key = record->uuid();
        m_observers.hold(m_context.session, std::move(record));
        return m_observers.follower()->heldRecord<T>(key);
    }
    // A record the card draws beside the one it is bound with (a type, a
    // colour code, a beat), as its follower holds it (CardObservers::followed).
    template <class T>
    std::shared_ptr<T> followedRecord(const QString &key, std::function<void()> changed)
    {
        return m_observers.followed<T>(m_context.session, key, std::move(changed));
    }
    // The keys of the rows of T's table whose column names the key, as its
    // follower holds them (CardObservers::followedRowsNaming).
    template <class T>
    QStringList followedRowsNaming(int column, const QString &key, std::function<void()> changed)
    {
        return m_observers.followedRowsNaming<T>(m_context.session, column, key, std::move(changed));
    }
    // A record held from the first ask, for a card the board makes again on
    // every change of it (CardObservers::held).
    template <class T>
    std::shared_ptr<T> heldRecord(const QString &key)
    {
        return m_observers.held<T>(m_context.session, key);
    }
    // The same rows held from the first ask, for a card the board makes
    // again on every change of them (CardObservers::heldRowsNaming).
    template <class T>
    QStringList heldRowsNaming(int column, const QString &key)
    {
        return m_observers.heldRowsNaming<T>(m_context.session, column, key);
    }
    QStringList trackingEntryKeys();
    // The name of the story-world object of entity type 1 to 4 with the key,
    // as its follower holds it (followedRecord); empty for another type.
    QString followedEntityName(qint64 entityType, const QString &key, std::function<void()> changed);
    // The same name held from the first ask (heldRecord).
    QString heldEntityName(qint64 entityType, const QString &key);

    // Drops of text, files, images and attachment cards onto the card of a
    // story-world object, set-up or pay-off (ObjectCardDrops): the object
    // they annotate, none where the card (or, picture, its picture) takes
    // none. The card's view asks through the drop answers below; an image
    // card's picture asks through objectDropOperation and receiveObjectDrop.
    virtual ObjectCardDrops::Target dropTarget(bool /*picture*/) const { return {}; }
    std::optional<int> objectDropOperation(DropDecision::Delivery::Kind kind, const QString &value,
                                           bool picture);
    void receiveObjectDrop(DropDecision::Delivery::Kind kind, const QString &value,
                           const QImage &image, bool picture);
    bool customViewShouldAllowDrop(CustomView *) override;
    std::optional<unsigned> customViewWantsToRegisterForDraggedTypes(CustomView *) override;
    std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *, const QString &string,
                                                                bool entering) override;
    std::optional<int> customViewRequestsIfDroppedTextStringIsValid(CustomView *,
                                                                    const QString &text,
                                                                    bool entering) override;
    std::optional<int> customViewRequestsIfDroppedFileIsValid(CustomView *, const QString &path,
                                                              bool entering) override;
    std::optional<int> customViewRequestsIfTIFFIsValidWithDraggingEntered(CustomView *,
                                                                          bool entering) override;
    void customViewReceivedDroppedString(CustomView *, const QString &string, QPointF) override;
    void customViewReceivedDroppedTextString(CustomView *, const QString &text, QPointF) override;
    void customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF) override;
    void customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF) override;
    // The board entity a board card shows; reset by the card's unbind.
    void setShownBoardEntity(std::shared_ptr<BoardEntity> entity) { m_boardEntity = std::move(entity); }
    // Starts the theme observation of a binding.
    void observeTheme();

    // Sets the view's frame without moving its controls by their masks: they
    // are placed for the new frame already.
    void setViewFrameKeepingControls(const QRectF &frame);
    // The system font at a designed size.
    static QFont designedFont(qreal pointSize, bool bold);
    // Controls added from now on are made at their fonts scaled by zoom, the
    // zoom the card is about to be laid out at, so that the zoom finds them at
    // size; the first layout still records their designed sizes. 1 makes them
    // at their designed fonts.
    void setBuildZoom(float zoom) { m_buildZoom = zoom; }
    // Sets a control's designed font, scaled by the build zoom. The font is
    // a copy: it may be the control's own, which the zoomed one replaces.
    void setDesignedFont(QWidget *control, QFont font);
    // Gives the controls made at a zoomed font their designed fonts, for a
    // card that is not laid out.
    void restoreDesignedFonts();
    // A label child of the view, by resizer name, at a frame.
    QLabel *addLabel(const QString &name, const QFont &font, bool wraps);
    // The same for a card whose layout gives every label its frame: the label
    // starts empty instead of being sized to its text when it is shown.
    QLabel *addLaidOutLabel(const QString &name, const QFont &font, bool wraps);
    // A laid-out label that fills its background from its palette (see
    // FilledLabel), in place of autoFillBackground.
    QLabel *addFilledLabel(const QString &name, const QFont &font, bool wraps, bool laidOut);
    QAbstractButton *addButton(const QString &name, const QString &text, const QRectF &frame);
    // The title fitted in bold from its current size to its width, less the
    // edit button's when that is shown; left-aligned.
    static void setFittedTitle(QLabel *title, const QString &text, const QWidget *editButton);
    // The title's font refitted to its width from its current font.
    static void refitTitleFont(QLabel *title);
    // The height of a label's text wrapped in width with its font.
    static float textHeight(const QLabel *label, float width);
    // Adds the numbered labels of a list card to the view, each with the font
    // its role names; they are laid out by placeLabels.
    std::vector<QLabel *> addNumberedLabels(const std::vector<CardGeometry::NumberedLabel> &labels,
                                            const std::function<QFont(int role)> &fontOfRole);
    // The role a numbered label was added with.
    static int labelRole(const QLabel *label);
    // Places labels at the layout's tops and heights, left and width points.
    static void placeLabels(const std::vector<QLabel *> &labels,
                            const CardGeometry::StackedLayout &layout, qreal left, qreal width);
    // Takes the labels out of the view at once and empties the list.
    static void removeLabels(std::vector<QLabel *> &labels);
    // Shows image data (a primary image or a thumbnail) in picture, or the
    // stock picture of that name when there is none; the picture's
    // "stockPicture" property names the stock picture shown ("" for data).
    static void showPicture(CustomImageView *picture, const std::optional<QByteArray> &data,
                            const QString &stockName);
    // Applies theme kind (none for 0) to the view; with border, the view's border takes the
    // title's text colour at width 2, else width 1.
    void applyThemeKind(int kind, const QLabel *title, bool border);
    // On the canvas, a view that paints every pixel of its frame (an opaque
    // background without rounded corners or a rounded clip) is marked
    // opaque: Qt then paints nothing of what it covers, the cards under it
    // and the canvas. Cards call it after each change of their colours.
    void markOpaqueOnCanvas();

private:
    QLabel *makeLabel(const QString &name, const QFont &font, bool wraps, bool laidOut,
                      bool filled = false);
    bool eventFilter(QObject *watched, QEvent *event) override;

    CustomView *m_view;
    QSizeF m_designedSize;
    std::unique_ptr<Resizer> m_resizer;
    QSizeF m_originalSize;
    CardRowContext m_context;
    CardObservers m_observers;
    Board *m_board = nullptr;
    bool m_canEdit = false;
    bool m_onCanvas = false;
    std::shared_ptr<BoardEntity> m_boardEntity;
    int m_laidOutWidth = 0;
    bool m_layingOut = false;
    float m_buildZoom = 1.0f;
    // The controls made at a zoomed font and their designed fonts, until the
    // first layout records them.
    std::vector<std::pair<QPointer<QWidget>, QFont>> m_designedFonts;
};
