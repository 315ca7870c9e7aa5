/*
 * Shows an attachment as a tile with a picture or file icon, a title and a description, on top of
 * the note card's behaviour. The picture is only stored when it is set; layOut places the labels,
 * settles the tile's height and then scales the picture into the room it got. Columns reach layOut
 * through layoutForWidth, the free board through placeControls.
 */
#include "views/cards/AttachmentViewController.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/ThemeAppliers.h"
#include "platform/StringTable.h"
#include "records/annotations/Attachment.h"
#include "viewmodels/editors/AnnotationGeometry.h"
#include "viewmodels/editors/PopupPlacement.h"
#include "viewmodels/notes/NotesBoardLayout.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// The side of the square at a press that must meet the picture to open it.
constexpr qreal kOpenSquare = 10;

} // namespace

AttachmentViewController::AttachmentViewController(QWidget *board, int layout, float zoom,
                                                   NoteViewDelegate *delegate)
    : NoteViewController(board, layout, zoom, delegate)
{
    view()->setObjectName(QStringLiteral("attachmentTile"));
    view()->setToolTip(ThemeAppliers::showToolTips()
                           ? localizedString(QStringLiteral("TTATTACHMENT"))
                           : QString());
    m_picture = new QLabel(view());
    m_picture->setObjectName(QStringLiteral("picImage"));
    m_picture->setAlignment(Qt::AlignCenter);
    // Presses on the picture fall through to the tile, which handles the double click itself.
    m_picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Puts the picture beneath the tile's other children, so that it cannot cover the texts or the
    // edit button.
    m_picture->lower();
}

AttachmentViewController::~AttachmentViewController() = default;

void AttachmentViewController::prepareForReuse()
{
    NoteViewController::prepareForReuse();
    // The tool tip setting is read again, so a reused tile follows a change of it. The stored
    // picture and file flag stay until setPicture replaces them.
    showToolTip(ThemeAppliers::showToolTips() ? localizedString(QStringLiteral("TTATTACHMENT"))
                                              : QString());
}

void AttachmentViewController::setPicture(const QImage &picture, bool isFile)
{
    m_image = picture;
    m_isFile = isFile;
}

void AttachmentViewController::showPicture()
{
    const QSize room = m_picture->size();
    if (m_image.isNull() || room.isEmpty()) {
        m_picture->clear();
        return;
    }
    // The picture keeps its proportions: one of 400 x 200 in a label of 200 x 200 is drawn at 200
    // x 100.
    m_picture->setPixmap(QPixmap::fromImage(
        m_image.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

qreal AttachmentViewController::layOut(bool inColumns)
{
    CustomView *tile = view();
    const qreal width = tile->width();
    // Texts are measured 4 narrower than the file tile's labels are wide, so they do not wrap into
    // more lines than were measured: at a width of 160, 136 against 140.
    const int titleHeight = int(textHeight(titleLabel(), width - 24));
    const int descriptionHeight = int(textHeight(textLabel(), width - 24));
    qreal height = tile->height();
    if (m_isFile) {
        height = AnnotationGeometry::fileTileHeight(height, titleHeight, descriptionHeight,
                                                    inColumns);
        const QRectF icon = AnnotationGeometry::fileTileIcon(width);
        BaseView::setFrame(m_picture, icon);
        // With the icon's bottom at 50 and a title 16 high, the title starts at 52 and the
        // description at 52 + 16 + 7 = 75.
        BaseView::setFrame(titleLabel(), QRectF(10, icon.bottom() + 2, width - 20, titleHeight));
        BaseView::setFrame(textLabel(), QRectF(10, icon.bottom() + 2 + titleHeight + 7, width - 20,
                                               descriptionHeight));
    } else {
        AnnotationGeometry::PictureTile placed =
            AnnotationGeometry::pictureTile(QSizeF(width, height), titleHeight, descriptionHeight);
        if (inColumns) {
            const qreal growth =
                AnnotationGeometry::columnPictureGrowth(placed.picture.height(), zoom());
            // The first placing tells how much height the picture lacks; a tile placed at 240 with
            // a growth of 50 is placed again at 290.
            if (growth > 0)
                placed = AnnotationGeometry::pictureTile(QSizeF(width, placed.height + growth),
                                                         titleHeight, descriptionHeight);
        }
        height = placed.height;
        BaseView::setFrame(m_picture, placed.picture);
        BaseView::setFrame(titleLabel(), placed.title);
        BaseView::setFrame(textLabel(), placed.description);
    }
    BaseView::setFrame(tile, QRectF(tile->x(), tile->y(), width, height));
    // The edit button sits at the right edge, level with the title's middle.
    QPushButton *edit = editButton();
    // Read back from the label, so both kinds of tile share one rule: a title at 100, 20 high,
    // puts a button 22 high at 99.
    const QRectF title = BaseView::frame(titleLabel());
    BaseView::setFrame(edit, QRectF(width - 2 - edit->width(),
                                    title.y() + title.height() / 2 - edit->height() / 2.0,
                                    edit->width(), edit->height()));
    // Must follow the placing, because the picture is scaled to its label's present size.
    showPicture();
    return height;
}

// layOut starts from the tile's present height, so the height is reset first; otherwise a second
// call would build on the growth of the one before.
qreal AttachmentViewController::layoutForWidth(qreal width)
{
    CustomView *tile = view();
    // A tile made for a column starts at the default tile's height.
    BaseView::setFrame(tile, QRectF(tile->x(), tile->y(), width, Attachment::kTileHeight * zoom()));
    return layOut(true);
}

void AttachmentViewController::placeControls()
{
    if (layout() == NotesBoardLayout::Free)
        layOut(false);
}

void AttachmentViewController::doubleClicked(const QPointF &point)
{
    // The square reaches right and down from the press. For a picture starting at x 20, a press at
    // 12 still meets it, while one at 10 only touches its edge and does not count.
    const QRectF square(point, QSizeF(kOpenSquare, kOpenSquare));
    if (square.intersects(BaseView::frame(m_picture)) && wantsToOpen) {
        wantsToOpen(*this);
        return;
    }
    NoteViewController::doubleClicked(point);
}

QSizeF AttachmentViewController::resizedSize(const QSizeF &atPress, const QPointF &pointer,
                                             const QPointF &press) const
{
    return PopupPlacement::resizedSize(atPress, view()->size(), pointer - press,
                                       AnnotationGeometry::tileMinimum());
}
