#pragma once

#include "controls/CustomView.h"
#include "controls/AnnotationDropDelegate.h"
#include "viewmodels/notes/NotesBoardFollower.h"
#include "views/cards/NoteViewController.h"

#include <QBrush>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class AttachmentViewController;
class ProjectSession;
class QMimeData;
class QPushButton;
class QLabel;
class Story;

// The view of the general notes board: a CustomView that paints the theme's
// fill colour, or a texture brush of the theme's picture.
class NotesBoardView final : public CustomView
{
    Q_OBJECT

public:
    using CustomView::CustomView;
    // A texture brush paints the board in place of its background colour;
    // Qt::NoBrush paints the colour again.
    void setTexture(const QBrush &texture);
    const QBrush &texture() const { return m_texture; }
    // The child that holds the cards, headings and buttons; it covers the
    // board and follows its size. It is shown by its owner.
    void setLayer(QWidget *layer);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QBrush m_texture;
    QPointer<QWidget> m_layer;
};

// The general notes board of one story: its notes and attachments as cards
// on a board view, in the free layout or one of the three column layouts with
// a heading and "+" button per type. The board adds notes (a double click,
// a column's "+", dropped text) and attachments (a column's "+" through the
// file panel, dropped files and images), and moves cards; every change is one
// undo step. It draws the records its follower holds, built again after
// each change the follower tells (queued, so that no card goes while it
// handles the mouse), whoever wrote it.
class GeneralNotesBoard final : public QObject, private AnnotationDropDelegate, private NoteViewDelegate
{
    Q_OBJECT

public:
    GeneralNotesBoard(ProjectSession &session, Story &shown, QWidget *parent);
    ~GeneralNotesBoard() override;

    NotesBoardView *view() const { return m_view; }
    NotesBoard &model() { return *m_model; }

    // Rebuilds the board from the file in the story's layout.
    void refreshView();
    // Rebuilds the board from the records its follower holds.
    void showRows();
    // Rebuilds once control is back in the event loop; requests made before
    // then are answered by one rebuild.
    void requestRefresh();
    // Lets every card and heading and the records go.
    void cleanHouse();

    // Adds a note of the type (empty: the type of the place) at point, and
    // opens its editor; false when the place takes no note.
    bool addNoteOfTypeAtLocation(const QString &typeUUID, const QPointF &point);
    // Adds an attachment of the type from a file at point and opens its editor.
    bool addAttachmentOfTypeWithFileAtLocation(const QString &typeUUID, const QString &path,
                                               const QPointF &point);

    // The cards, headings and "+" buttons on show.
    const std::vector<NoteViewController *> &cards() const { return m_cards; }
    NoteViewController *cardFor(const QString &uuid) const;
    const std::vector<NotesBoardLayout::Column> &columns() const { return m_columns; }
    const std::vector<QLabel *> &layoutLabels() const { return m_labels; }
    const std::vector<QPushButton *> &layoutAddButtons() const { return m_addButtons; }

    // What the board asks its owner: the size it needs (zero: the stored
    // size) and whether to store it as the free board's size; an editor for a
    // note or an attachment; a file for an attachment column's "+"; the start
    // of a drag of a card lifted off the board (the owner takes the payload).
    std::function<void(const QSizeF &size, bool storeSize)> wantsToConfigureSize;
    std::function<void(NotesBoardLayout::Kind kind, const QString &uuid, bool isNew)> wantsToEdit;
    std::function<void(std::function<void(const QString &path)> chosen)> chooseFile;
    std::function<void(NoteViewController &card, QMimeData *payload)> startDrag;
    // A double click on an attachment's picture: open it on the desktop.
    std::function<void(const QString &attachmentUUID)> wantsToOpenAttachment;
    // The board was rebuilt in a layout (a NotesBoardLayout code).
    std::function<void(int code)> rebuilt;

private:
    // A read-only project's board: no card is added, moved, resized or dragged away.
    bool readOnly() const;
    // The board view's own events.
    std::optional<bool> acceptsMouseMoveEventsFromCustomView(CustomView *) override { return true; }
    void mouseDownFrom(QMouseEvent *event, CustomView *view) override;
    bool takesDrops() const override { return !readOnly(); }
    std::optional<int> customViewRequestsIfDroppedStringIsValid(CustomView *, const QString &,
                                                                bool) override;
    void customViewReceivedDroppedString(CustomView *, const QString &, QPointF) override;
    void customViewReceivedDroppedTextString(CustomView *, const QString &text,
                                             QPointF point) override;
    void customViewReceivedDroppedFile(CustomView *, const QString &path, QPointF point) override;
    void customViewReceivedDroppedTIFF(CustomView *, const QImage &image, QPointF point) override;

    // The cards' calls.
    void popToTheTop(NoteViewController &card) override;
    void noteViewWantsToEdit(NoteViewController &card, bool isNew) override;
    bool noteViewWasMoved(NoteViewController &card) override;
    void noteViewWasPlaced(NoteViewController &card) override;
    void noteViewWasResized(NoteViewController &card) override;
    void noteViewLiftedOff(NoteViewController &card, QMimeData *payload) override;
    TextHeights *noteViewTextHeights() override { return &m_textHeights; }

    // A type's title and colours; white and black without a type.
    struct TypeLook {
        QString title;
        QColor fill = Qt::white;
        QColor text = Qt::black;
    };
    template <class Type>
    static TypeLook lookOf(const std::shared_ptr<Type> &type);
    // The look of a type, read and parsed once per rebuild: the cards of a
    // type share it, and the free layout holds no type lists to find it in.
    const TypeLook &noteLook(const QString &typeUUID);
    const TypeLook &attachmentLook(const QString &typeUUID);

    void layOutColumns();
    void layOutFree();
    // A card of the kind's record at index; a free card takes frame before
    // its content, so that its texts are placed once.
    NoteViewController *makeCard(NotesBoardLayout::Kind kind, int index,
                                 const QRectF *frame = nullptr);
    AttachmentViewController *makeTile(const Attachment &attachment,
                                       NoteViewController *kept);
    // The card kept from the last rebuild for the record, or null.
    NoteViewController *keptCard(NotesBoardLayout::Kind kind, const QString &uuid);
    void addHeading(const NotesBoardLayout::Column &column);
    void addDroppedAttachment(const std::function<QString(const QString &type)> &add, qreal x);
    void clearIndexes();
    void removeControls();
    // Whether the next rebuild may keep the cards on show: they were made for
    // the layout and zoom now stored, and none is following a press.
    bool canKeepCards() const;
    // Whether every card stands in the column of its record's type, each
    // column's cards in their records' order from the top.
    bool cardsShowOrder() const;
    void keepCards();
    void retireKeptCards();
    void restack();
    void showLayer();

    ProjectSession &m_session;
    Story &m_shown;
    NotesBoardView *m_view = nullptr;
    QPointer<QWidget> m_layer;              // the present rebuild's widgets
    NotesBoardFollower *m_follower;         // a child: the records the board draws
    NotesBoard *m_model;                    // the follower's records
    std::vector<NoteViewController *> m_cards;
    std::vector<qsizetype> m_cardRecords;   // each card's index in its kind's records
    // Column layouts: each card's column in m_columns, so that a move finds
    // the cards of the columns it touches without reading every record.
    std::vector<int> m_cardColumns;
    std::vector<NotesBoardLayout::Column> m_columns;
    std::vector<QLabel *> m_labels;
    std::vector<QPushButton *> m_addButtons;
    // The cards of the last rebuild by record, while a rebuild that keeps
    // them runs; those it does not take again go once it is done.
    QHash<QString, NoteViewController *> m_keptNotes;
    QHash<QString, NoteViewController *> m_keptTiles;
    QHash<QString, TypeLook> m_noteLooks;
    QHash<QString, TypeLook> m_attachmentLooks;
    TextHeights m_textHeights;
    bool m_refreshQueued = false;
};
