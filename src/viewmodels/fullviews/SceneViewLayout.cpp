/*
 * Computes the frames of the full scene view from plain numbers, with no widgets involved.
 * layoutView places the outer columns and the lower pane, and layoutUpperPane places the fields of
 * the upper one; neither calls the other or keeps state, so a caller can run them in either order.
 * Within each function the order does matter, because later frames are derived from edges of
 * earlier ones in the same result. Gaps are exact because QRectF's right() and bottom() are the
 * true edges, x + width and y + height.
 */
#include "viewmodels/fullviews/SceneViewLayout.h"

#include <cmath>

namespace SceneViewLayout {

// Works from the outside in: the list column is fixed to the right edge, the splitter takes the
// width left of it, and the script is centred in the splitter's width. The script, combo and Save
// frames are in the lower pane's own coordinates, the others in the view's.
ViewFrames layoutView(const ViewInput &in)
{
    ViewFrames out;
    // A zoom of zero or less counts as 1, so the scaled widths below stay positive.
    const qreal z = in.zoom > 0 ? in.zoom : 1.0;

    // The colour labels fill the space between the act and beat labels; the
    // last one takes what the truncation leaves.
    const qreal top = std::trunc(in.act.bottom());
    const qreal bottom = std::trunc(in.beat.top());
    // Truncating keeps the bands on whole points. With top 40 and bottom 500, step is 76; five
    // bands reach 420 and the sixth is 80 high, so the column still ends exactly at 500.
    const qreal step = std::trunc((bottom - top) / 6);
    for (int n = 0; n < 5; ++n)
        out.colors[std::size_t(n)] = QRectF(0, top + n * step, in.splitterX, step);
    out.colors[5] = QRectF(0, top + 5 * step, in.splitterX, bottom - (top + 5 * step));

    out.image = QRectF(QPointF(11, 8), in.image.size());
    const qreal listWidth = kListWidth * z;
    const qreal columnTop = in.act.bottom();
    const qreal columnHeight = in.beat.top() - columnTop - 2;
    // The right margin repeats the image's left inset of 11, so both sides of the view match.
    out.lists = QRectF(in.view.width() - out.image.x() - listWidth, columnTop, listWidth,
                       columnHeight);
    out.splitter = QRectF(in.splitterX, columnTop, out.lists.x() - 8 - in.splitterX, columnHeight);

    qreal upper = in.upperPaneHeight;
    // The minimum grows with the zoom: 217 at zoom 1, 434 at zoom 2. upperPaneHeight is set only
    // when the divider stood above that, so an empty optional tells the caller to leave the
    // divider alone.
    if (kUpperPaneMinimum * z > upper) {
        upper = kUpperPaneMinimum * z;
        out.upperPaneHeight = upper;
    }
    const qreal lowerWidth = out.splitter.width();
    // Clamped to zero for a view too short to hold the raised upper pane and the divider handle.
    const qreal lowerHeight = std::max<qreal>(0, columnHeight - upper - in.handleWidth);
    const qreal scriptWidth = kScriptPageWidth * kScriptZoom * z;
    // Centred on the pane: at zoom 1 the page is 734.4 wide, so a 1000-point pane puts it at x
    // 132.8. In a pane narrower than the page x turns negative and both sides are cut equally.
    out.script = QRectF(lowerWidth / 2 - scriptWidth / 2, in.save.bottom() + 5, scriptWidth,
                        lowerHeight - in.elementLabel.bottom() - in.elementLabel.y() - 20);
    // Without a combo its frame stays the default empty QRectF.
    if (in.hasElementCombo)
        out.elementCombo = QRectF(in.elementLabel.right() + 5, in.elementLabel.y(), 166, 16);
    out.save = QRectF(QPointF(in.save.x(), in.elementLabel.y()), in.save.size());
    return out;
}

// The top row is laid from both ends towards the middle, the bottom rows upward from the date row,
// and the description takes the height left between them. A changed height in a lower row
// therefore moves the rows above it and shrinks the description.
PaneFrames layoutUpperPane(const PaneInput &in)
{
    PaneFrames out;
    const qreal w = in.pane.width();
    const qreal h = in.pane.height();
    const QRectF image(QPointF(11, 8), in.image.size());

    out.headingLabel = QRectF(QPointF(image.right() + 6, in.headingY), in.headingLabel);
    // The page field is placed first, against the right edge, then its label to its left; the
    // heading gets what remains and ends 8 before that label.
    out.page = QRectF(QPointF(w - in.page.width() - 8, in.headingY), in.page);
    out.pageLabel = QRectF(QPointF(out.page.x() - in.pageLabel.width() - 5, in.headingY),
                           in.pageLabel);
    const qreal headingX = out.headingLabel.right() + 5;
    out.heading = QRectF(headingX, in.headingY,
                         out.pageLabel.x() - 8 - out.headingLabel.right() - 5, in.fieldHeight);
    out.locationLabel = QRectF(QPointF(out.headingLabel.x(), out.headingLabel.bottom() + 8),
                               in.locationLabel);
    out.location = QRectF(headingX, out.locationLabel.y(), out.heading.width(), 18);

    // The date row along the bottom.
    const qreal dateY = h - in.dateFieldHeight - in.headingY;
    // What is left after the labels, pickers and gaps is split between the two date fields. With a
    // width of 600, labels of 40, pickers of 20 and the first label at 117, each field gets 163.5,
    // and the end picker stops at 592, 8 short of the edge. A gap changed in the frames below must
    // be changed here too.
    const qreal dateWidth = (w - in.startLabel.width() - in.endLabel.width() - out.headingLabel.x()
                             - 5 - 5 - 8 - 8 - 2 * in.picker.width() - 5 - 5)
                            / 2;
    out.startLabel = QRectF(QPointF(out.headingLabel.x(), dateY), in.startLabel);
    out.start = QRectF(out.startLabel.right() + 5, dateY, dateWidth, in.dateFieldHeight);
    out.startPicker = QRectF(QPointF(out.start.right() + 5, dateY), in.picker);
    out.endLabel = QRectF(QPointF(out.startPicker.right() + 8, dateY), in.endLabel);
    out.end = QRectF(out.endLabel.right() + 5, dateY, dateWidth, in.dateFieldHeight);
    out.endPicker = QRectF(QPointF(out.end.right() + 5, dateY), in.picker);

    // The conflict row above it, then the emotional change.
    const qreal labelWidth = 1.25 * in.emotionalLabel.width();
    // The two halved heights centre the button vertically on the conflict label, whatever their
    // sizes.
    out.conflictAdvice = QRectF(QPointF(image.x(), dateY - 8 - in.conflictLabel.height() / 2
                                                       - in.adviceButton.height() / 2),
                                in.adviceButton);
    out.conflictLabel = QRectF(out.conflictAdvice.right() + 4,
                               dateY - in.conflictLabel.height() - 8, labelWidth,
                               in.conflictLabel.height());
    out.conflict = QRectF(out.conflictLabel.right() + 5, out.conflictLabel.y(),
                          w - 8 - out.conflictLabel.right() - 5, in.fieldHeight);
    out.emotionalAdvice = QRectF(QPointF(image.x(), out.conflictLabel.y() - 4
                                                        - in.emotionalLabel.height() / 2
                                                        - in.adviceButton.height() / 2),
                                 in.adviceButton);
    out.emotionalLabel = QRectF(out.emotionalAdvice.right() + 4,
                                out.conflictLabel.y() - 8 - in.emotionalLabel.height() / 2
                                    - in.adviceButton.height() / 2,
                                labelWidth, in.emotionalLabel.height());
    out.emotional = QRectF(out.conflict.x(), out.emotionalLabel.y(), out.conflict.width(),
                           in.fieldHeight);

    out.descriptionLabel = QRectF(QPointF(image.x(), image.bottom() + 8), in.descriptionLabel);
    // Must come after the emotional row, whose top sets how far down the description may reach.
    out.description = QRectF(out.descriptionLabel.x(), out.descriptionLabel.bottom() + 4,
                             w - 8 - image.x(),
                             out.emotional.y() - 8 - out.descriptionLabel.bottom() - 4);
    return out;
}

} // namespace SceneViewLayout
