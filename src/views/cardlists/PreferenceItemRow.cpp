/*
 * Shows one item's title and colours and turns mouse input into signals that name the item or the
 * row. It changes no list data itself: a picked colour leaves as text, and the well takes on a new
 * colour only when display is called again. The number of wells is settled in the constructor,
 * whereas display may refill the same row with another item at any time.
 */
#include "PreferenceItemRow.h"

#include "controls/QtColor.h"

#include <QApplication>
#include <QColorDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

QPushButton *makeWell(const QString &name, QWidget *parent)
{
    auto *well = new QPushButton(parent);
    well->setObjectName(name);
    well->setFixedSize(44, 22);
    return well;
}

// Accepts a null well, because display paints both while the row may have been built with one or
// none. The colour is written with its alpha first, so half-transparent red becomes #80ff0000.
void paintWell(QPushButton *well, const QString &colorText)
{
    if (!well)
        return;
    const QString sheet = QStringLiteral("QPushButton { background-color: %1; border: 1px solid "
                                         "#808080; }")
                              .arg(QtColor::fromColorString(colorText).name(QColor::HexArgb));
    // Setting a style sheet restyles the well even when it is the same: a
    // list read again shows most rows unchanged.
    if (well->styleSheet() != sheet)
        well->setStyleSheet(sheet);
}

} // namespace

PreferenceItemRow::PreferenceItemRow(PreferenceListTypes::Wells wells, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ListPreferenceViewController"));
    setFrameShape(QFrame::StyledPanel);
    setFixedHeight(34);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("txtTitle"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_title, 1);
    // None makes no well and FillAndText makes both; any other value makes the main well alone. A
    // well not made stays null, which well() then returns.
    if (wells != PreferenceListTypes::Wells::None) {
        m_main = makeWell(QStringLiteral("btnFillColor"), this);
        layout->addWidget(m_main);
        connect(m_main, &QPushButton::clicked, this,
                [this] { openColorDialog(PreferenceListModel::Well::Main); });
    }
    if (wells == PreferenceListTypes::Wells::FillAndText) {
        m_text = makeWell(QStringLiteral("btnTextColor"), this);
        layout->addWidget(m_text);
        connect(m_text, &QPushButton::clicked, this,
                [this] { openColorDialog(PreferenceListModel::Well::Text); });
    }
}

void PreferenceItemRow::display(const QString &uuid, const QString &title,
                                const QString &mainColor,
                                const QString &textColor)
{
    m_uuid = uuid;
    m_title->setText(title);
    paintWell(m_main, mainColor);
    paintWell(m_text, textColor);
}

QString PreferenceItemRow::titleText() const
{
    return m_title->text();
}

QPushButton *PreferenceItemRow::well(PreferenceListModel::Well well) const
{
    return well == PreferenceListModel::Well::Main ? m_main : m_text;
}

void PreferenceItemRow::pickColor(PreferenceListModel::Well well, const QColor &color)
{
    emit colorPicked(m_uuid, well, ColorText::stringFromColor(QtColor::toRgba(color)));
}

void PreferenceItemRow::openColorDialog(PreferenceListModel::Well well)
{
    auto *dialog = new QColorDialog(this);
    dialog->setObjectName(QStringLiteral("wellColorDialog"));
    // open() returns at once, so the dialog has to delete itself on closing; until then it belongs
    // to the row and goes with it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QColorDialog::ShowAlphaChannel);
    connect(dialog, &QColorDialog::colorSelected, this,
            [this, well](const QColor &color) { pickColor(well, color); });
    dialog->open();
}

void PreferenceItemRow::mousePressEvent(QMouseEvent *event)
{
    // Only a left press arms a drag; pressing another button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    QFrame::mousePressEvent(event);
}

void PreferenceItemRow::mouseMoveEvent(QMouseEvent *event)
{
    // The distance is the sum of both axes: with a start distance of 10, moving 6 across and 4
    // down is enough.
    if (m_pressed && (event->position().toPoint() - m_pressPos).manhattanLength() >=
                         QApplication::startDragDistance()) {
        // Disarmed before the signal, since the list runs the whole drag inside it and later moves
        // must not start a second one.
        m_pressed = false;
        emit dragStarted(this);
        return;
    }
    QFrame::mouseMoveEvent(event);
}

void PreferenceItemRow::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The first press of the pair armed a drag; without this, a small movement during the second
    // would start one.
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked(this);
}
