#include "WindowTextCheck.h"

#include "platform/StringTable.h"
#include "platform/StringTableMisses.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <QtMath>

#include <algorithm>
#include <climits>
#include <iostream>
#include <optional>
#include <utility>
#include <vector>

namespace WindowTextCheck {
namespace {

// Text boxes may overrun by a pixel (rounding of advances); heights by a little
// more, as a font's height includes leading that no glyph reaches.
constexpr int kWidthSlack = 1;
constexpr int kHeightSlack = 3;


QString nameOf(const QWidget *widget)
{
    QStringList path;
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        path.append(w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                              : w->objectName());
        if (w->isWindow())
            break;
    }
    std::reverse(path.begin(), path.end());
    return QStringLiteral("%1 (%2)").arg(path.join(QLatin1Char('/')),
                                         QString::fromLatin1(widget->metaObject()->className()));
}

// A text that reads as a string-table key: one upper-case word that is a key
// of the table shown instead of its text (not the upper-cased text of its own
// key, a caption shown in capitals, "CONFLICT"), or that the table was asked
// for and has no text for. A writer's own text in capitals (a character's name
// as the board shows it, "MARTHA") is neither.
bool looksLikeKey(const QString &text)
{
    static const QRegularExpression key(QStringLiteral("^[A-Z][A-Z0-9_]{4,}$"));
    if (!key.match(text).hasMatch())
        return false;
    const StringTable &table = StringTable::shared();
    if (table.contains(text))
        return table.text(text).toUpper() != text;
    return StringTableMisses::wasMissed(text);
}

// An "&" that Qt reads as a mnemonic but that stands before no letter: the text
// came from the string table unescaped ("Set-ups & Pay-offs").
bool strayMnemonic(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        if (i + 1 >= text.size() || !text[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

// The widget's rectangle in the window's coordinates, cut by every ancestor up
// to the window (visible) and by those inside the nearest scroll area's
// viewport only (cut): what a scroll area hides is scrolled out of sight, not
// clipped, while a card in a list still cuts its own labels.
struct Shown {
    QRect visible;
    QRect cut;
};

Shown shownRect(const QWidget *widget, const QWidget *window)
{
    Shown shown;
    shown.visible = QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    shown.cut = shown.visible;
    bool scrolled = false;
    for (const QWidget *w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        auto *scrollArea = qobject_cast<const QAbstractScrollArea *>(w->parentWidget());
        if (scrollArea && scrollArea->viewport() == w)
            scrolled = true;
        const QRect area(w->mapTo(window, QPoint(0, 0)), w->size());
        shown.visible &= area;
        if (!scrolled)
            shown.cut &= area;
    }
    shown.visible &= window->rect();
    if (!scrolled)
        shown.cut &= window->rect();
    return shown;
}

struct Text {
    const QWidget *widget;
    QString text;
    QRect box;          // where the text is drawn, in the widget's coordinates
    QRect room;         // where it may be drawn
    QString field;      // the painted field's name; empty for the widget's own text
};

// The texts a widget paints itself in fields of its own (a card's painted
// texts), each measured as a label with the field's font, flags and rect.
std::vector<Text> paintedTexts(const QWidget *widget)
{
    std::vector<Text> texts;
    const QVariant painted = widget->property("paintedTexts");
    if (!painted.isValid())
        return texts;
    for (const QVariant &entry : painted.toList()) {
        const QVariantMap field = entry.toMap();
        const QString text = field.value(QStringLiteral("text")).toString();
        const QRect room = field.value(QStringLiteral("room")).toRect();
        const QFontMetrics metrics(field.value(QStringLiteral("font")).value<QFont>(), widget);
        const int flags = field.value(QStringLiteral("flags")).toInt();
        const QSize size = (flags & Qt::TextWordWrap)
                               ? metrics.boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                                      (flags & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask))
                                                          | Qt::TextWordWrap | Qt::TextExpandTabs,
                                                      text).size()
                               : metrics.size(Qt::TextExpandTabs, text);
        const QRect box = QStyle::alignedRect(Qt::LeftToRight, Qt::Alignment(flags & int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)),
                                              size, room);
        texts.push_back(Text{widget, text, box, room, field.value(QStringLiteral("name")).toString()});
    }
    return texts;
}

std::optional<Text> labelText(const QLabel *label)
{
    const QString text = label->text();
    if (text.isEmpty() || label->pixmap().isNull() == false)
        return std::nullopt;
    QRect room = label->contentsRect();
    if (label->indent() > 0)
        room.adjust(label->indent(), 0, -label->indent(), 0);
    QSize size;
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (label->wordWrap() && !rich) {
        // Broken into lines as the label breaks them.
        size = label->fontMetrics()
                   .boundingRect(QRect(0, 0, room.width(), INT_MAX / 2),
                                 int(label->alignment()) | Qt::TextWordWrap | Qt::TextExpandTabs, text)
                   .size();
    } else if (rich) {
        // Laid out as the label lays out rich text: wrapped at its width when it wraps.
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(text);
        if (label->wordWrap())
            document.setTextWidth(room.width());
        size = QSize(qCeil(document.idealWidth()), qCeil(document.size().height()));
        if (label->wordWrap())
            size.setWidth(qMin(size.width(), room.width()));
    } else {
        int flags = Qt::TextExpandTabs;
        if (label->buddy())
            flags |= Qt::TextShowMnemonic;
        size = label->fontMetrics().size(flags, text);
    }
    const QRect box = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, room);
    return Text{label, text, box, room, QString()};
}

std::optional<Text> buttonText(const QAbstractButton *button)
{
    const QString text = button->text();
    if (text.isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    QStyle::SubElement contents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QPushButton *>(button))
        contents = QStyle::SE_PushButtonContents;
    else if (auto *tool = qobject_cast<const QToolButton *>(button);
             tool && tool->toolButtonStyle() == Qt::ToolButtonTextOnly)
        contents = QStyle::SE_PushButtonContents;
    else
        return std::nullopt;
    option.rect = button->rect();
    QRect room = button->style()->subElementRect(contents, &option, button);
    if (room.isEmpty())
        room = button->rect();
    QSize size = button->fontMetrics().size(Qt::TextShowMnemonic, text);
    if (!option.icon.isNull() && contents == QStyle::SE_PushButtonContents)
        size.rwidth() += option.iconSize.width() + 4;
    const QRect box = QStyle::alignedRect(button->layoutDirection(), Qt::AlignCenter, size, room);
    return Text{button, text, box, room, QString()};
}

std::optional<Text> comboText(const QComboBox *combo)
{
    const QString text = combo->currentText();
    if (text.isEmpty() || combo->isEditable())
        return std::nullopt;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = combo->hasFrame();
    option.currentText = text;
    option.currentIcon = combo->itemIcon(combo->currentIndex());
    option.iconSize = combo->iconSize();
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    QSize size = combo->fontMetrics().size(0, text);
    if (!option.currentIcon.isNull())
        size.rwidth() += option.iconSize.width() + 4;
    const QRect box = QStyle::alignedRect(combo->layoutDirection(),
                                          Qt::AlignLeft | Qt::AlignVCenter, size, room);
    return Text{combo, text, box, room, QString()};
}

// The line of a one-line field (its text, else its placeholder), as the field
// centres it. A text longer than the field scrolls in it: only its height is
// the field's to give.
std::optional<Text> fieldText(const QLineEdit *field)
{
    const QString text = field->text().isEmpty() ? field->placeholderText() : field->text();
    if (text.isEmpty())
        return std::nullopt;
    const QRect room = field->contentsRect().marginsRemoved(field->textMargins());
    const QSize size(std::min(field->fontMetrics().horizontalAdvance(text), room.width()),
                     field->fontMetrics().height());
    const QRect box = QStyle::alignedRect(field->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                          size, room);
    return Text{field, text, box, room, QString()};
}

void checkTabs(const QTabBar *tabs, QStringList &found)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (!tabs->isTabVisible(i))
            continue;
        const QString text = tabs->tabText(i);
        if (text.isEmpty())
            continue;
        const QString where = QStringLiteral("%1 tab %2 \"%3\"").arg(nameOf(tabs)).arg(i).arg(text);
        if (looksLikeKey(text))
            found << where + QStringLiteral(": shows a bare key");
        if (strayMnemonic(text))
            found << where + QStringLiteral(": an \"&\" is taken as a mnemonic");
        QStyleOptionTab option;
        option.initFrom(tabs);
        option.rect = tabs->tabRect(i);
        option.text = text;
        option.icon = tabs->tabIcon(i);
        option.iconSize = tabs->iconSize();
        option.shape = tabs->shape();
        option.documentMode = tabs->documentMode();
        const QRect room = tabs->style()->subElementRect(QStyle::SE_TabBarTabText, &option, tabs);
        const int needed = tabs->fontMetrics().size(Qt::TextShowMnemonic, text).width();
        if (needed > room.width() + kWidthSlack) {
            if (tabs->elideMode() == Qt::ElideNone)
                found << where + QStringLiteral(": needs %1 px, has %2").arg(needed).arg(room.width());
            else if (tabs->tabToolTip(i).isEmpty())
                found << where + QStringLiteral(": elided without a tool tip");
        }
    }
}

// Widgets that are parts of another text widget (a combo's line edit, a spin
// box's field) are checked as that widget.
bool partOfAnother(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return parent
           && (qobject_cast<const QComboBox *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
               || qobject_cast<const QTabBar *>(parent));
}

bool isTextField(const QWidget *widget)
{
    return qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QTextEdit *>(widget)
           || qobject_cast<const QPlainTextEdit *>(widget) || qobject_cast<const QComboBox *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QTabBar *>(widget);
}

} // namespace

QStringList problems(const QWidget *window)
{
    QStringList found;
    // The boxes of the texts by parent, for the overlap check, with the widget
    // (and painted field) that draws each; a name is made only for what is
    // reported, as a window is checked at every paint.
    struct Drawn {
        const QWidget *widget;
        QRect box;
        QString field;      // the painted field of the widget, if any
        QString name() const { return field.isEmpty() ? nameOf(widget) : nameOf(widget) + u'/' + field; }
    };
    std::vector<Drawn> drawn;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (const QWidget *widget : widgets) {
        // A dialog or popover parented to the window is a window of its own, checked when it
        // paints: its widgets do not stand in this window's rectangle.
        if (widget->window() != window)
            continue;
        if (!widget->isVisibleTo(window) || widget->width() <= 0 || widget->height() <= 0
            || partOfAnother(widget))
            continue;
        const Shown shown = shownRect(widget, window);
        if (shown.visible.isEmpty())
            continue;
        if (auto *tabs = qobject_cast<const QTabBar *>(widget)) {
            checkTabs(tabs, found);
            drawn.push_back({widget, widget->geometry(), QString()});
            continue;
        }
        // The field of a chooser shows a chosen name whole, or has it as its tool tip.
        if (auto *field = qobject_cast<const QLineEdit *>(widget);
            field && !field->hasFocus() && field->parentWidget()
            && QLatin1String(field->parentWidget()->metaObject()->className()).endsWith(QLatin1String("ComboBox"))
            && field->toolTip().isEmpty()
            && field->fontMetrics().horizontalAdvance(field->text()) > field->contentsRect().width() - 4)
            found << QStringLiteral("%1 \"%2\": a chosen name wider than its field, without a tool tip")
                         .arg(nameOf(field), field->text());
        std::optional<Text> own;
        if (auto *label = qobject_cast<const QLabel *>(widget))
            own = labelText(label);
        else if (auto *button = qobject_cast<const QAbstractButton *>(widget))
            own = buttonText(button);
        else if (auto *combo = qobject_cast<const QComboBox *>(widget))
            own = comboText(combo);
        else if (auto *line = qobject_cast<const QLineEdit *>(widget))
            own = fieldText(line);
        std::vector<Text> texts = paintedTexts(widget);
        if (own)
            texts.insert(texts.begin(), *own);
        if (texts.empty() && isTextField(widget))
            drawn.push_back({widget, widget->geometry(), QString()});
        for (const Text &text : texts) {
            const Drawn named{widget, QRect(), text.field};
            const auto where = [&] { return QStringLiteral("%1 \"%2\"").arg(named.name(), text.text); };
            if (looksLikeKey(text.text))
                found << where() + QStringLiteral(": shows a bare key");
            if (!qobject_cast<const QLabel *>(widget) && !qobject_cast<const QLineEdit *>(widget)
                && strayMnemonic(text.text))
                found << where() + QStringLiteral(": an \"&\" is taken as a mnemonic");
            const QRect &box = text.box;
            // A field's line is its font's height, descenders included, with no
            // leading to spare: a pixel more cuts its letters.
            const int heightSlack = qobject_cast<const QLineEdit *>(widget) ? 1 : kHeightSlack;
            if (box.width() > text.room.width() + kWidthSlack)
                found << where() + QStringLiteral(": needs %1 px wide, has %2").arg(box.width()).arg(text.room.width());
            else if (box.height() > text.room.height() + heightSlack)
                found << where() + QStringLiteral(": needs %1 px high, has %2").arg(box.height()).arg(text.room.height());
            else {
                const QRect inWindow = box.translated(widget->mapTo(window, QPoint(0, 0)));
                const QRect cut = inWindow & shown.cut;
                // A field cut at its side still shows whole letters, as when its
                // text scrolls; cut at its top or bottom it slices every letter.
                const bool sideCut = !qobject_cast<const QLineEdit *>(widget)
                                     && inWindow.width() - cut.width() > kWidthSlack;
                if (sideCut || inWindow.height() - cut.height() > heightSlack)
                    found << where() + QStringLiteral(": cut by the widgets around it");
        }
        drawn.push_back({widget, box.translated(widget->pos()), text.field});
        }
    }
    // Two texts of one pane drawn over each other.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        for (std::size_t j = i + 1; j < drawn.size(); ++j) {
            // Two painted fields of one widget count as two siblings.
            if (drawn[i].widget->parentWidget() != drawn[j].widget->parentWidget())
                continue;
            const QRect both = drawn[i].box & drawn[j].box;
            if (both.width() > kWidthSlack + 1 && both.height() > kHeightSlack)
                found << QStringLiteral("%1 and %2 overlap").arg(drawn[i].name(), drawn[j].name());
        }
    }
    return found;
}

namespace {

int g_unattributed = 0;


class Watcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(watched)->window();
            if (!m_pending.contains(window)) {
                m_pending.append(window);
                if (m_pending.size() == 1)
                    QTimer::singleShot(0, this, [this] { checkPending(); });
            }
        }
        return false;
    }

private:
    // A window is checked once the events of its paint have run. What it shows wrong is
    // looked at again a little later, and only what is still wrong then is reported: a
    // list that lays its rows out on a later turn (under load, after the check) is not
    // caught half done.
    void checkPending()
    {
        const QList<QPointer<QWidget>> windows = std::exchange(m_pending, {});
        for (const QPointer<QWidget> &window : windows) {
            if (!window || !window->isVisible())
                continue;
            QStringList fresh;
            for (const QString &problem : problems(window)) {
                if (!m_reported.contains(problem))
                    fresh << problem;
            }
            if (fresh.isEmpty())
                continue;
            QTimer::singleShot(kSettleMilliseconds, this, [this, window, fresh] {
                if (window && window->isVisible())
                    report(window, fresh);
            });
        }
    }

    void report(const QWidget *window, const QStringList &earlier)
    {
        for (const QString &problem : problems(window)) {
            if (!earlier.contains(problem) || m_reported.contains(problem))
                continue;
            m_reported.insert(problem);
            if (!enforced()) {
                std::cerr << "What the window shows: " << problem.toStdString() << '\n';
                continue;
            }
            if (::testing::UnitTest::GetInstance()->current_test_info()) {
                ADD_FAILURE() << "What the window shows: " << problem.toStdString();
            } else {
                std::cerr << "What the window shows: " << problem.toStdString() << '\n';
                ++g_unattributed;
            }
        }
    }

    static constexpr int kSettleMilliseconds = 30;
    QList<QPointer<QWidget>> m_pending;
    QSet<QString> m_reported;
};

} // namespace

bool enforced()
{
    static const bool fails = qEnvironmentVariable("QM_WINDOW_TEXT_CHECK") != QLatin1String("report");
    return fails;
}

void install()
{
    qApp->installEventFilter(new Watcher(qApp));
}

int unattributedProblems()
{
    return g_unattributed;
}

} // namespace WindowTextCheck
