/*
 * Compares, pixel for pixel, how note and attachment cards paint their text with how a reference
 * card paints it. A card is shown with a case's colours and grabbed; then a second card with the
 * same content has its label palettes replaced by ones that set only the text colour, and is
 * grabbed too. Equal images mean the card's own colouring changes nothing but the text.
 */
#include "views/cards/AttachmentViewController.h"

#include "controls/CustomView.h"
#include "viewmodels/notes/NotesBoardLayout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QWidget>

namespace {

using NotesBoardLayout::Kind;

// One row of the table below. The layout decides how show() sizes the card, and the name labels a
// failure.
struct ColourCase {
    const char *name;
    Kind kind;
    int layout;
    QColor fill;
    QColor text;
    QColor before;          // valid: the card showed this text colour first (a kept card)
};

const ColourCase kColourCases[] = {
    {"note in columns", Kind::Note, NotesBoardLayout::NotesThenAttachments,
     QColor(255, 250, 200), QColor(160, 20, 30), QColor()},
    {"free note", Kind::Note, NotesBoardLayout::Free, QColor(255, 250, 200),
     QColor(160, 20, 30), QColor()},
    {"white on dark", Kind::Note, NotesBoardLayout::NotesThenAttachments, QColor(20, 40, 90),
     Qt::white, QColor()},
    {"see-through text", Kind::Note, NotesBoardLayout::Free, QColor(255, 250, 200),
     QColor(0, 0, 255, 100), QColor()},
    {"tile in columns", Kind::Attachment, NotesBoardLayout::NotesThenAttachments,
     QColor(230, 240, 255), QColor(0, 110, 40), QColor()},
    {"free tile", Kind::Attachment, NotesBoardLayout::Free, QColor(230, 240, 255),
     QColor(0, 110, 40), QColor()},
    // Kept cards recoloured, as a column move into another type does.
    {"kept note recoloured", Kind::Note, NotesBoardLayout::NotesThenAttachments,
     QColor(255, 250, 200), QColor(160, 20, 30), QColor(0, 110, 40)},
    {"kept tile recoloured", Kind::Attachment, NotesBoardLayout::Free, QColor(255, 250, 200),
     QColor(160, 20, 30), QColor(0, 110, 40)},
};

// A tile gets its picture before any content is shown. Card and reference receive the same
// picture, so it cannot cause a difference between the grabs.
NoteViewController *makeCard(QWidget *board, const ColourCase &c)
{
    if (c.kind == Kind::Note)
        return new NoteViewController(board, c.layout, 1, nullptr);
    auto *tile = new AttachmentViewController(board, c.layout, 1, nullptr);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(QColor(90, 140, 200));
    tile->setPicture(picture, false);
    return tile;
}

// The text colour is passed separately so that a kept card can first be shown in its earlier
// colour. A free card gets its frame before the content; a column card is laid out for its width
// afterwards, when its text is known.
void show(NoteViewController *card, const ColourCase &c, const QColor &text)
{
    NoteViewController::Content content;
    content.kind = c.kind;
    content.uuid = QStringLiteral("a-card");
    content.title = QStringLiteral("Note 7");
    content.text = QStringLiteral("What happens at the station, and who sees it.");
    content.fillColor = c.fill;
    content.textColor = text;
    if (c.layout == NotesBoardLayout::Free)
        card->setFrame(QRectF(0, 0, 200, 160));
    card->setContent(content);
    if (c.layout != NotesBoardLayout::Free)
        card->layoutForWidth(250);
}

QImage painted(const NoteViewController *card)
{
    // One fixed pixel format for both grabs, so comparing them compares their pixels.
    return card->view()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// A card's labels paint as labels given the text colour in a palette of
// their own that leaves every other role to their board: for notes and
// tiles, in both kinds of layout, for new cards and kept ones recoloured.
TEST(NoteCardColour, LabelsPaintAsWithTheirOwnWindowTextAlone)
{
    for (const ColourCase &c : kColourCases) {
        SCOPED_TRACE(c.name);
        QWidget board;
        board.resize(600, 400);
        board.show();

        NoteViewController *card = makeCard(&board, c);
        // An invalid colour marks a new card. Otherwise the card is shown twice, and nothing of
        // the first colour may remain.
        if (c.before.isValid())
            show(card, c, c.before);
        show(card, c, c.text);
        // Grabbed before the reference card is added to the same board.
        const QImage shown = painted(card);
        for (QLabel *label : {card->titleLabel(), card->textLabel()})
            EXPECT_EQ(label->palette().color(QPalette::WindowText), c.text);

        NoteViewController *reference = makeCard(&board, c);
        show(reference, c, c.text);
        for (QLabel *label : {reference->titleLabel(), reference->textLabel()}) {
            QPalette own = board.palette();
            // Clearing the mask makes every role count as inherited; setting WindowText then marks
            // that one alone as the label's own.
            own.setResolveMask(0);
            own.setColor(QPalette::WindowText, c.text);
            label->setPalette(own);
            // A full mask would mean the label overrides every role and takes nothing from its
            // board, which would make it useless as a reference.
            ASSERT_NE(label->palette().resolveMask(), ~QPalette::ResolveMask(0));
        }
        EXPECT_EQ(shown, painted(reference));
    }
}
