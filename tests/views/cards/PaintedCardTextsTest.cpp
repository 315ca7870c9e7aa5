#include "views/cards/PaintedCardTexts.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QWidget>

namespace {

constexpr QSize kCard(250, 175);

QFont fieldFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The widget's own paint, on white.
QImage painted(PaintedCardTexts &texts)
{
    QImage image(texts.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    texts.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The field's cut text as the style draws a label's text in the field's
// rect, font and flags, on white.
QImage drawnByTheStyle(const PaintedCardTexts &texts, int field)
{
    QImage image(texts.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const QRect rect = texts.fieldRect(field);
    painter.setClipRect(rect);
    painter.setFont(texts.fieldFont(field));
    texts.style()->drawItemText(&painter, rect, texts.drawFlags(field), texts.palette(), true,
                                texts.paintedText(field), QPalette::WindowText);
    return image;
}

} // namespace

// Each text is shaped once and painted from its shaped lines: the pixels are
// those the style draws from the cut text, for texts that fit, that are cut
// with an ellipsis, that wrap or break, at each alignment and at two zooms,
// and for the texts the style draws itself (tabs, right to left).
TEST(PaintedCardTexts, ShapedTextsPaintAsTheStyleDrawsThem)
{
    const Qt::Alignment topLeft = Qt::AlignLeft | Qt::AlignTop;
    struct Case {
        const char *what;
        QString text;
        Qt::Alignment alignment;
        bool wraps;
        QRectF frame;
    };
    const Case cases[] = {
        {"fits its line", QStringLiteral("INT. ROOM 12 - DAY"), topLeft, false, {4, 16, 200, 16}},
        {"cut on its line", QStringLiteral("EXT. A VERY LONG SCENE HEADING THAT CANNOT FIT - NIGHT"),
         topLeft, false, {4, 16, 160, 16}},
        {"trailing spaces at the edge", QStringLiteral("Trailing spaces      "), topLeft, false,
         {4, 16, 100, 16}},
        {"page at the right, centred", QStringLiteral("128"), Qt::AlignRight | Qt::AlignVCenter,
         false, {200, 16, 34, 20}},
        {"centred", QStringLiteral("Sequence 4"), Qt::AlignHCenter | Qt::AlignBottom, false,
         {4, 16, 200, 30}},
        {"wraps and fits", QStringLiteral("Scene 12 turns on a choice the hero cannot take back."),
         topLeft, true, {4, 44, 240, 60}},
        {"wraps and is cut", QStringLiteral("A very long description that goes on and on about what "
                                            "the hero wants and what stands in the way, then on "
                                            "again so that it cannot fit the card at all."),
         topLeft, true, {4, 44, 240, 40}},
        {"breaks without wrapping", QStringLiteral("one\ntwo\nthree\nfour\nfive"), topLeft, false,
         {4, 44, 240, 40}},
        {"one long word", QStringLiteral("Averyveryverylongwordwithoutanyspacesatallthatmustbecut"),
         topLeft, true, {4, 44, 120, 34}},
        {"accents and a picture", QStringLiteral("D\u00e9j\u00e0 vu \U0001F642 \u00e7a"), topLeft,
         true, {4, 44, 240, 34}},
        {"a tab", QStringLiteral("Tabs\tinside\ttext"), topLeft, false, {4, 16, 240, 16}},
        {"right to left", QStringLiteral("\u05e2\u05d1\u05e8\u05d9\u05ea \u05d8\u05e7\u05e1\u05d8"),
         topLeft, true, {4, 44, 240, 34}},
    };
    for (const float zoom : {1.0f, 0.75f}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " at " << zoom);
            QWidget card;
            card.resize(kCard);
            auto *texts = new PaintedCardTexts(&card);
            const int field = texts->addField(QStringLiteral("txtField"), fieldFont(10, true),
                                              c.alignment, c.wraps);
            texts->setFrame(field, c.frame);
            texts->setText(field, c.text);
            texts->resize(kCard);
            texts->zoom(QSizeF(kCard), zoom);
            EXPECT_EQ(painted(*texts), drawnByTheStyle(*texts, field));
        }
    }
}

// A field's font leaves its family to the widget's: the text is cut again,
// in the widget's new font, when that changes.
TEST(PaintedCardTexts, TextsAreCutAgainInTheWidgetsNewFont)
{
    QWidget card;
    card.resize(kCard);
    auto *texts = new PaintedCardTexts(&card);
    QFont sized;
    sized.setPointSizeF(10);
    const int field = texts->addField(QStringLiteral("txtField"), sized, Qt::AlignLeft | Qt::AlignTop,
                                      false);
    const QString text = QStringLiteral("A heading long enough to be cut in any of the fonts");
    texts->setFrame(field, QRectF(4, 16, 150, 16));
    texts->setText(field, text);
    texts->resize(kCard);
    texts->zoom(QSizeF(kCard), 1.0f);
    for (const char *family : {"DejaVu Sans", "Liberation Sans Narrow", "DejaVu Sans Mono"}) {
        SCOPED_TRACE(family);
        texts->setFont(QFont(QLatin1String(family)));
        const QFont drawnWith = texts->fieldFont(field).resolve(texts->font());
        EXPECT_EQ(texts->paintedText(field),
                  QFontMetrics(drawnWith).elidedText(text, Qt::ElideRight, 150));
    }
}
