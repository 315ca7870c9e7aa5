/*
 * Builds the filter sheet's widgets once from a loaded BoardFilter, then keeps them as a mere
 * picture of it. A click on a row or a button changes m_filter first, and showTicks then sets the
 * ticks again from it, so no handler has to work out which ticks changed. Nothing reaches the
 * board until apply hands the filter the session and the board. The result is told through
 * doneFiltering; neither button's handler closes the dialog, so that is left to whoever listens.
 */
#include "views/boards/BoardFilterPanel.h"

#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "controls/ThemeAppliers.h"
#include "core/Story.h"
#include "platform/FontFitting.h"
#include "platform/LogSink.h"
#include "platform/StringTable.h"
#include "records/board/Board.h"
#include "session/ProjectSession.h"

#include <QCheckBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The headings of the kinds' lists, in kind order.
constexpr const char *kHeadingKeys[BoardFilter::kKinds] = {
    "CHARACTERS", "LOCATIONS", "THINGS", "RELATIONSHIPS", "SETUPS", "PAYOFFS", "SCENECOLORS",
};
// Stems of the widgets' object names, in the same kind order as the headings: the first kind gives
// lblCharacters, vCharacters, cmdCharactersAll and cmdCharactersNone. They are not shown to the
// user, so they stay untranslated.
constexpr const char *kNames[BoardFilter::kKinds] = {
    "Characters", "Locations", "Things", "Relationships", "Setups", "Payoffs", "SceneColors",
};
// The designed height of one check-box row at 100 %.
constexpr qreal kRowHeight = 20;
// The lists keep this width at every zoom; the zoom goes into the row font and into the row size
// worked out from this width.
constexpr int kListWidth = 190;

// The rows of a kind take the theme colours of its objects' cards, as a row
// view of the kind would: its fill behind them and its text colour.
void colourRows(QListWidget *list, int kind)
{
    // This view is never shown; it only receives the theme's colours. The colours it has when new
    // are remembered first, as the sign that the theme set none. A theme colour equal to that
    // default therefore leaves the list's own palette colour in place.
    CustomView colours;
    const QColor unset = colours.backgroundColor();
    const QColor unsetText = colours.textColor();
    ThemeAppliers::setThemeColorsForCustomViewOfType(&colours, FilterCheckList::themeKind(kind));
    QPalette palette = list->palette();
    if (colours.backgroundColor() != unset)
        palette.setColor(QPalette::Base, colours.backgroundColor());
    if (colours.textColor() != unsetText)
        palette.setColor(QPalette::Text, colours.textColor());
    list->setPalette(palette);
}

} // namespace

// The session and the board are kept by reference and used again by apply, so both must outlive
// the panel. The story on show is read only here, for its zoom and its type.
BoardFilterPanel::BoardFilterPanel(ProjectSession &session, Story &shown, Board &board,
                                   QWidget *window)
    : QObject(nullptr), m_session(session), m_board(board)
{
    m_dialog = new QDialog(window);
    m_dialog->setObjectName(QStringLiteral("FilterBoardViewController"));
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The panel could not be given its parent in the initializer list, since the dialog did not
    // exist yet. From here on the dialog owns it: closing the dialog deletes the dialog, and the
    // panel with it, so no pointer to either may be used after that.
    setParent(m_dialog);
    // A zoom of zero or less counts as 100 %, since the font sizes and row heights below are
    // multiplied by it.
    m_zoom = shown.zoomPercentage() > 0 ? shown.zoomPercentage() : 1.0;
    // Series and their episodes colour no scene cards by code.
    m_sceneColoursShown = shown.storyFileType() != 2 && shown.storyFileType() != 3;
    // A failed load is logged and the sheet is built all the same, from whatever rows the filter
    // holds.
    if (!m_filter.load(session.project(), board))
        logLine("Error: %s", "the filter's objects could not be read");

    auto *layout = new QVBoxLayout(m_dialog);
    auto *title = new QLabel(localizedString(QStringLiteral("FILTERBOARD")), m_dialog);
    title->setObjectName(QStringLiteral("lblTitle"));
    layout->addWidget(title);
    auto *everything = new QHBoxLayout;
    m_showEverything = new QPushButton(localizedString(QStringLiteral("SHOWEVERYTHING")), m_dialog);
    m_showEverything->setObjectName(QStringLiteral("cmdShowEverything"));
    m_hideEverything = new QPushButton(localizedString(QStringLiteral("HIDEEVERYTHING")), m_dialog);
    m_hideEverything->setObjectName(QStringLiteral("cmdHideEverything"));
    everything->addWidget(m_showEverything);
    everything->addWidget(m_hideEverything);
    everything->addStretch();
    layout->addLayout(everything);

    auto *grid = new QGridLayout;
    QFont rowFont = m_dialog->font();
    rowFont.setPointSizeF(rowFont.pointSizeF() * m_zoom);
    // Kinds count from 1 and the arrays from 0, hence i = kind - 1 here and in the header's
    // accessors.
    for (int kind = 1; kind <= BoardFilter::kKinds; ++kind) {
        const std::size_t i = std::size_t(kind - 1);
        const QString name = QString::fromLatin1(kNames[i]);
        auto *heading = new QLabel(localizedString(QString::fromLatin1(kHeadingKeys[i])), m_dialog);
        heading->setObjectName(QStringLiteral("lbl") + name);
        auto *list = new QListWidget(m_dialog);
        list->setObjectName(QStringLiteral("v") + name);
        list->setFixedWidth(kListWidth);
        list->setFont(rowFont);
        m_lists[i] = list;
        colourRows(list, kind);
        m_all[i] = new QPushButton(localizedString(QStringLiteral("ALL")), m_dialog);
        m_all[i]->setObjectName(QStringLiteral("cmd%1All").arg(name));
        m_none[i] = new QPushButton(localizedString(QStringLiteral("NONE")), m_dialog);
        m_none[i]->setObjectName(QStringLiteral("cmd%1None").arg(name));
        // Four kinds stand side by side, and each takes three grid rows: heading, list, buttons.
        // Kind 6 has i = 5, so it gets column 1 and its heading in row 3, its list in row 4 and
        // its buttons in row 5.
        const int column = int(i % 4);
        const int row = int(i / 4) * 3;
        grid->addWidget(heading, row, column);
        grid->addWidget(list, row + 1, column);
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(m_all[i]);
        buttons->addWidget(m_none[i]);
        grid->addLayout(buttons, row + 2, column);
        // Each row is built once at its zoomed height and keeps it. Its title
        // is bold, at the largest size up to the list's that fits the width the
        // tick and a scroll bar leave it, less 10.
        const QSize rowSize = FilterCheckList::rowSize(kListWidth, kRowHeight, m_zoom).toSize();
        const int titleWidth = rowSize.width() - 2 * list->frameWidth()
                               - list->style()->pixelMetric(QStyle::PM_IndicatorWidth)
                               - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 10;
        for (const FilterCheckList::Row &checkRow : m_filter.list(kind).rows()) {
            auto *item = new QListWidgetItem(checkRow.title, list);
            // Enabled is the only flag, so Qt neither selects the row nor flips its tick on a
            // click. The click reaches itemClicked below, which changes the filter, and showTicks
            // sets the tick from there; were the item user-checkable as well, Qt would flip the
            // tick on its own beside the filter.
            item->setFlags(Qt::ItemIsEnabled);
            item->setSizeHint(rowSize);
            QFont bold = rowFont;
            bold.setBold(true);
            // The search starts from the list's size cut to whole points, but from no less than 2:
            // a row font of 13.5 points starts at 13.
            bold.setPointSize(FontFitting::fitFontSizeStartingWithFontSizeInWidthUseBold(
                checkRow.title, std::max(2, int(rowFont.pointSizeF())), titleWidth, true));
            item->setFont(bold);
            // A type's rows are titled in its colour.
            if (!checkRow.colorText.isEmpty())
                item->setForeground(QtColor::fromColorString(checkRow.colorText));
        }
        // Items are added in the order of the filter's rows and never sorted or removed, so an
        // item's row number is also its index in the filter's list.
        connect(list, &QListWidget::itemClicked, this, [this, kind, list](QListWidgetItem *item) {
            m_filter.list(kind).click(list->row(item));
            showTicks();
        });
        connect(m_all[i], &QPushButton::clicked, this, [this, kind] {
            m_filter.list(kind).selectAll();
            showTicks();
        });
        connect(m_none[i], &QPushButton::clicked, this, [this, kind] {
            m_filter.list(kind).clearAll();
            showTicks();
        });
        // The hidden widgets are still built, because showTicks goes through the lists of all
        // kinds and needs a list behind each pointer.
        if (kind == FilterCheckList::SceneColours && !m_sceneColoursShown) {
            for (QWidget *widget : {static_cast<QWidget *>(heading), static_cast<QWidget *>(list),
                                    static_cast<QWidget *>(m_all[i]),
                                    static_cast<QWidget *>(m_none[i])})
                widget->hide();
        }
    }
    layout->addLayout(grid);
    m_showLabels = new QCheckBox(localizedString(QStringLiteral("SHOWLABELS")), m_dialog);
    m_showLabels->setObjectName(QStringLiteral("chkShowLabels"));
    layout->addWidget(m_showLabels);
    auto *buttons = new QHBoxLayout;
    m_close = new QPushButton(localizedString(QStringLiteral("CLOSE")), m_dialog);
    m_close->setObjectName(QStringLiteral("cmdClose"));
    m_apply = new QPushButton(localizedString(QStringLiteral("APPLY")), m_dialog);
    m_apply->setObjectName(QStringLiteral("cmdApply"));
    buttons->addWidget(m_close);
    buttons->addStretch();
    buttons->addWidget(m_apply);
    layout->addLayout(buttons);
    // The first ticks are set before the check box is connected, so this call writes nothing back
    // to the filter. Later calls may fire toggled, which then stores the value just read from the
    // filter.
    showTicks();

    connect(m_showLabels, &QCheckBox::toggled, this,
            [this](bool checked) { m_filter.setShowLabels(checked); });
    connect(m_showEverything, &QPushButton::clicked, this, [this] {
        m_filter.showEverything();
        showTicks();
    });
    connect(m_hideEverything, &QPushButton::clicked, this, [this] {
        // The filter is told whether the scene-colour list is on show, as it cannot know that from
        // its own rows.
        m_filter.hideEverything(m_sceneColoursShown);
        showTicks();
    });
    connect(m_apply, &QPushButton::clicked, this, &BoardFilterPanel::apply);
    connect(m_close, &QPushButton::clicked, this, [this] { emit doneFiltering(this, false); });
}

// Sets every tick of every kind, not just those of the list that was clicked, since one button can
// change them all. A list without rows is passed over.
void BoardFilterPanel::showTicks()
{
    for (int kind = 1; kind <= BoardFilter::kKinds; ++kind) {
        QListWidget *list = m_lists[std::size_t(kind - 1)];
        for (int row = 0; row < list->count(); ++row)
            list->item(row)->setCheckState(m_filter.list(kind).isChecked(row) ? Qt::Checked
                                                                              : Qt::Unchecked);
    }
    m_showLabels->setChecked(m_filter.showLabels());
}

// When storing fails, no signal is sent: the sheet stays as it is, with the ticks still in
// m_filter, and Apply can be pressed again. The listener is told to refresh only after the filter
// was stored.
void BoardFilterPanel::apply()
{
    if (!m_filter.apply(m_session, m_board)) {
        logLine("Error: %s", "the board's filter could not be stored");
        return;
    }
    emit doneFiltering(this, true);
}
