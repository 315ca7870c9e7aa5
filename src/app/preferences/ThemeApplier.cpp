/*
 * Turns the current theme's colour texts into palette roles and custom-view colours on Qt widgets.
 * An apply call asks resolver() for colour texts; resolver() works on a snapshot of settings(),
 * which reads the theme's rows once and keeps them. customView() and background() also keep the
 * parsed colours per kind and share applyTheme(), which ends in applyColours(), the pass over a
 * view and its direct children. The settings and both parsed caches belong together, so
 * themeSettingsChanged() drops them in one go. refreshMasterTheme() has to run before theme
 * colours can appear, because until then the theme UUID is empty and the resolver answers its
 * defaults.
 */
#include "ThemeApplier.h"

#include "controls/BaseView.h"
#include "controls/CustomView.h"
#include "controls/QtColor.h"
#include "controls/Resizer.h"
#include "controls/ViewWithLineAtBottom.h"
#include "master/MasterData.h"
#include "master/MasterThemeSetting.h"
#include "platform/NotificationCenter.h"
#include "views/cardlists/CardListView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTextEdit>
#include <QToolButton>

namespace {

constexpr int kLabelTag = -9999;

QColor colour(const QString &text)
{
    return QtColor::fromColorString(text);
}

// Works on a copy of the widget's palette, so roles not listed keep their colours. setColor()
// without a group sets the active, inactive and disabled colours alike, so a disabled control
// takes the same colour too.
void setRoles(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles, const QColor &c)
{
    QPalette palette = widget->palette();
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, c);
    widget->setPalette(palette);
}

// The background of a pane or window that is not one of our custom views.
void setBackground(QWidget *widget, const QColor &c)
{
    if (!widget)
        return;
    // A CustomView has its own background setter, so its palette stays untouched.
    if (auto *custom = qobject_cast<CustomView *>(widget)) {
        custom->setBackgroundColor(c);
        return;
    }
    setRoles(widget, {QPalette::Window}, c);
    // A plain child widget does not paint its Window colour by itself; without this flag the
    // parent would show through.
    widget->setAutoFillBackground(true);
    widget->update();
}

// A table: an item view, or a card list, whose viewport paints the base colour.
bool isTable(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const CardListView *>(w);
}

// Combo boxes and spin boxes count as fields here, so they take the field colours and not the
// button title colour.
bool isTextField(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QLineEdit *>(w)
           || qobject_cast<const QComboBox *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
           || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

bool isMultiline(const QWidget *w)
{
    // Only a word-wrapped label is multi-line. Line edits, combo boxes and spin boxes fail both
    // casts below and count as single-line.
    if (auto *label = qobject_cast<const QLabel *>(w))
        return label->wordWrap();
    return qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w);
}

// Check boxes and radio buttons are sorted out first, since they would otherwise reach the last
// line and count as bordered. Any other button class that is neither a push button nor a tool
// button does count as bordered.
bool isBordered(const QAbstractButton *button)
{
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button))
        return false;
    if (auto *push = qobject_cast<const QPushButton *>(button))
        return !push->isFlat();
    if (auto *tool = qobject_cast<const QToolButton *>(button))
        return !tool->autoRaise();
    return true;
}

// The roles a field's text colour sets; the caret follows the text colour.
constexpr std::initializer_list<QPalette::ColorRole> kFieldTextRoles = {
    QPalette::Text, QPalette::WindowText, QPalette::ButtonText};

// Three roles are set because the field classes draw their text from different ones: edits from
// Text, labels from WindowText, and button-like fields such as combo boxes from ButtonText.
void setFieldText(QWidget *field, const QColor &c)
{
    setRoles(field, kFieldTextRoles, c);
}

// A label has no Base area, so its background goes into Window. The other fields take Base for the
// editing area and Button for the parts drawn like a button, such as a closed combo box.
void setFieldBackground(QWidget *field, const QColor &c)
{
    if (qobject_cast<QLabel *>(field))
        setRoles(field, {QPalette::Window}, c);
    else
        setRoles(field, {QPalette::Base, QPalette::Button}, c);
}

// A field's text and background in one palette change.
void setFieldColours(QWidget *field, const QColor &text, const QColor &background)
{
    // Both colours go into one palette copy, so the widget handles one palette change instead of
    // two.
    QPalette palette = field->palette();
    for (QPalette::ColorRole role : kFieldTextRoles)
        palette.setColor(role, text);
    if (qobject_cast<QLabel *>(field)) {
        palette.setColor(QPalette::Window, background);
    } else {
        palette.setColor(QPalette::Base, background);
        palette.setColor(QPalette::Button, background);
    }
    field->setPalette(palette);
}

// Colours the view itself, not its children. A view that is neither of the two custom classes nor
// a text field is left as it is. The members of a ViewWithLineAtBottom are written directly, so
// applyColours() and noteControl() call update() once they are done.
void setViewColours(QWidget *view, const QColor &background, const QColor &text,
                    const QColor &underline)
{
    if (auto *custom = qobject_cast<CustomView *>(view)) {
        custom->setBackgroundColor(background);
        custom->setTextColor(text);
        custom->setUnderlineColor(underline);
    } else if (auto *lined = qobject_cast<ViewWithLineAtBottom *>(view)) {
        lined->backgroundColor = background;
        lined->textColor = text;
        lined->underlineColor = underline;
    } else if (isTextField(view)) {
        setFieldColours(view, text, background);
    }
}

// The list also holds hidden children and child windows such as dialogs. Callers that must not
// touch those filter them out themselves.
QList<QWidget *> directChildren(QWidget *view)
{
    return view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

// A text field given as the view of a section pair: its colours and its
// background drawn, nothing else.
void colourSectionField(QWidget *field, const ThemeResolver::Pair &pair)
{
    setFieldColours(field, colour(pair.text), colour(pair.fill));
    field->setAutoFillBackground(true);
}

} // namespace

ThemeApplier::ThemeApplier(std::function<MasterData *()> masterSource)
    : m_master(std::move(masterSource))
{
}

// Unregisters only while this object is still the registered applier, so destroying an old one
// does not remove one installed after it.
ThemeApplier::~ThemeApplier()
{
    if (ThemeAppliers::applier() == this)
        ThemeAppliers::setApplier(nullptr);
}

// The parsed colours derive from m_settings, so all three go together; keeping a parsed table
// would show old colours after an edit. The theme UUID and the tool-tip setting stay, as a colour
// edit does not affect them.
void ThemeApplier::themeSettingsChanged()
{
    m_settings.reset();
    m_customViewColours.clear();
    m_backgroundColours.clear();
}

void ThemeApplier::install()
{
    ThemeAppliers::setApplier(this);
    // Removing the observer first keeps a second install() from registering it twice.
    NotificationCenter::shared().removeObserver(&m_observer);
    NotificationCenter::shared().addObserver(Notice::ThemeChanged, &m_observer,
                                             [this](const QString &, const QString &) {
                                                 themeSettingsChanged();
                                             });
}

// Without a store the UUID becomes empty, which settings() treats as no theme. The tool-tip
// setting is dropped as well because it comes from the same master data.
void ThemeApplier::refreshMasterTheme()
{
    MasterData *store = master();
    m_currentTheme = store ? store->currentThemeUUID() : QString();
    m_showToolTips.reset();
    themeSettingsChanged();
}

// The reference points into m_settings or to a static empty map. It must not be held across
// themeSettingsChanged(), which destroys the kept map; resolver() takes a copy for that reason.
const QHash<QString, QString> &ThemeApplier::settings() const
{
    if (m_settings)
        return *m_settings;
    // The map is created before the read and reset again on failure, so an engaged m_settings
    // means a successful read, even one with no rows. applyTheme() relies on this.
    m_settings.emplace();
    MasterData *store = master();
    RecordList<MasterThemeSetting> rows;
    if (!store || m_currentTheme.isEmpty()
        || !store->retainMasterThemeSettingsForMasterThemeUUID(m_currentTheme, rows)) {
        // Unreadable (logged) or no theme: the defaults now, another read next time.
        m_settings.reset();
        static const QHash<QString, QString> empty;
        return empty;
    }
    // The first live setting of a key counts.
    for (const std::shared_ptr<MasterThemeSetting> &row : rows) {
        // insert() would replace an earlier value, so the key is tested first. With two rows for
        // one key, the second is ignored.
        if (!m_settings->contains(row->settingKey()))
            m_settings->insert(row->settingKey(), row->settingValue());
    }
    return *m_settings;
}

// A missing key and a key stored with an empty value look the same here. Code that has to tell
// them apart goes through resolver().
QString ThemeApplier::settingText(const QString &key) const
{
    return settings().value(key);
}

// The lambda captures the hash by value, so the resolver stays valid after the kept settings are
// dropped. The copy is cheap because QHash shares its data. The resolver is a snapshot: it does
// not see later theme changes, so take a new one for each use.
ThemeResolver ThemeApplier::resolver() const
{
    const QHash<QString, QString> &known = settings();
    return ThemeResolver([known](const QString &key) -> std::optional<QString> {
        const auto found = known.constFind(key);
        // No value makes the resolver use its default, while a stored empty text is passed on as
        // it is.
        if (found == known.constEnd())
            return std::nullopt;
        return *found;
    });
}

bool ThemeApplier::isLabel(const QWidget *field)
{
    return Resizer::textFieldIsLabel(field) || BaseView::viewTag(field) == kLabelTag;
}

// Parses every role's text once, so that applying the same kind to many views costs no further
// parsing.
ThemeApplier::RoleColours ThemeApplier::RoleColours::of(const ThemeResolver::Roles &roles)
{
    RoleColours colours;
    colours.viewBackground = colour(roles.viewBackground);
    colours.viewText = colour(roles.viewText);
    colours.underline = colour(roles.underline);
    colours.buttonTitle = colour(roles.buttonTitle);
    colours.skipsBorderedButtons = roles.skipsBorderedButtons;
    colours.label = colour(roles.label);
    colours.fieldText = colour(roles.fieldText);
    colours.fieldBackground = colour(roles.fieldBackground);
    colours.multilineText = colour(roles.multilineText);
    colours.multilineBackground = colour(roles.multilineBackground);
    colours.boxFill = colour(roles.boxFill);
    colours.boxBorder = colour(roles.boxBorder);
    colours.table = colour(roles.table);
    return colours;
}

void ThemeApplier::applyRoles(QWidget *view, const ThemeResolver::Roles &roles)
{
    applyColours(view, RoleColours::of(roles));
}

// Colours the view, then its direct children by widget class. Children that match none of the
// branches, such as nested plain or custom views, are skipped and need a call of their own.
void ThemeApplier::applyColours(QWidget *view, const RoleColours &colours)
{
    if (!view)
        return;
    setViewColours(view, colours.viewBackground, colours.viewText, colours.underline);
    for (QWidget *child : directChildren(view)) {
        // A dialog parented to the view is a direct child as well, but it is a window of its own
        // and not part of this view's surface.
        if (child->isWindow())
            continue;
        // The box cast comes before the hidden test because hidden boxes are still coloured.
        // isHidden() asks about the child itself, so children of a view that is merely not on
        // screen yet are coloured too.
        auto *box = qobject_cast<QGroupBox *>(child);
        if (!box && child->isHidden())
            continue;                   // a hidden control keeps its colours
        if (auto *button = qobject_cast<QAbstractButton *>(child)) {
            // With the theme kinds the flag is true and a bordered push button keeps its palette.
            // Colours from givenRoles() have it false, so every button takes the title colour.
            if (!(colours.skipsBorderedButtons && isBordered(button)))
                setRoles(button, {QPalette::ButtonText, QPalette::WindowText},
                         colours.buttonTitle);
        } else if (isTextField(child)) {
            // Labels are tested before multi-line fields, so a word-wrapped label that counts as a
            // label gets only the label colour and keeps its background.
            if (isLabel(child))
                setFieldText(child, colours.label);
            else if (isMultiline(child))
                setFieldColours(child, colours.multilineText, colours.multilineBackground);
            else
                setFieldColours(child, colours.fieldText, colours.fieldBackground);
        } else if (box) {
            QPalette palette = box->palette();
            palette.setColor(QPalette::Window, colours.boxFill);
            // Styles draw the frame from these shades, so all three take the border colour.
            for (QPalette::ColorRole role : {QPalette::Dark, QPalette::Mid, QPalette::Shadow})
                palette.setColor(role, colours.boxBorder);
            box->setPalette(palette);
            box->setAutoFillBackground(true);
        } else if (isTable(child)) {
            setRoles(child, {QPalette::Base}, colours.table);
        }
    }
    view->update();
}

// Each entry point passes its own table, because one kind means different settings in each: kind 3
// reads "QMKCharacterFillColor" here but "QMKCharactersBackgroundFillColor" in background(). A
// shared table would mix the two.
void ThemeApplier::customView(QWidget *view, int kind)
{
    applyTheme(view, kind, &ThemeResolver::customViewRoles, m_customViewColours);
}

void ThemeApplier::background(QWidget *view, int kind)
{
    applyTheme(view, kind, &ThemeResolver::backgroundRoles, m_backgroundColours);
}

void ThemeApplier::applyTheme(QWidget *view, int kind, RolesOfCode roles,
                              QHash<int, RoleColours> &parsed)
{
    if (!view)
        return;
    // A text field given as a section's view takes the section pair alone.
    if (isTextField(view)) {
        // Only kinds 10 and 11 have a section pair. For any other kind the field goes on to the
        // normal pass below, where setViewColours() colours it.
        if (const std::optional<ThemeResolver::Pair> pair = resolver().sectionFieldPair(kind)) {
            colourSectionField(view, *pair);
            return;
        }
    }
    if (const auto known = parsed.constFind(kind); known != parsed.constEnd()) {
        applyColours(view, *known);
        return;
    }
    // resolver() runs settings(), which fills m_settings when the read succeeds. The test below
    // depends on that, so this line has to come first.
    const RoleColours colours = RoleColours::of((resolver().*roles)(kind));
    // Colours of settings that could not be read are not kept: the next
    // call reads again. Without a theme the defaults hold until one is set.
    if (m_settings || (master() && m_currentTheme.isEmpty()))
        parsed.insert(kind, colours);
    applyColours(view, colours);
}

// Sets only the container's own fill and leaves its children alone. Other widget classes, and
// null, return before any setting is read. A kind without a key, such as 10, changes nothing.
void ThemeApplier::controlContainer(QWidget *view, int kind)
{
    if (!qobject_cast<CustomView *>(view) && !isTable(view))
        return;
    const std::optional<QString> fill = resolver().containerFill(kind);
    if (!fill)
        return;
    if (auto *custom = qobject_cast<CustomView *>(view))
        custom->setBackgroundColor(colour(*fill));
    else
        setRoles(view, {QPalette::Base}, colour(*fill));
}

// The line colour becomes the view's whole background, so the view passed in acts as the line
// itself. Kinds outside 1 to 9 name no key and leave it unchanged.
void ThemeApplier::border(QWidget *view, int kind)
{
    auto *custom = qobject_cast<CustomView *>(view);
    if (!custom)
        return;
    if (const std::optional<QString> line = resolver().borderColour(kind))
        custom->setBackgroundColor(colour(*line));
}

// The act's text colour also serves as the underline. Child fields take the text colour only;
// unlike in applyColours(), their backgrounds stay as they are.
void ThemeApplier::actColors(QWidget *view)
{
    if (!view)
        return;
    const ThemeResolver::Pair act = resolver().actColours();
    setViewColours(view, colour(act.fill), colour(act.text), colour(act.text));
    // Every text field, labels and hidden ones included, takes the text colour.
    for (QWidget *child : directChildren(view)) {
        if (isTextField(child))
            setFieldText(child, colour(act.text));
    }
}

// The colours come from the caller and not from the theme, so they are parsed on every call and
// never enter the kept tables.
void ThemeApplier::colorsForCustomView(QWidget *view, const QString &fill, const QString &text)
{
    applyRoles(view, ThemeResolver::givenRoles(fill, text));
}

void ThemeApplier::noteControl(QWidget *view, const QString &fillText, const QString &textText)
{
    if (!view)
        return;
    const ThemeResolver::Roles roles = ThemeResolver::givenRoles(fillText, textText);
    const QColor fill = colour(roles.viewBackground);
    const QColor text = colour(roles.viewText);
    setViewColours(view, fill, text, text);
    for (QWidget *child : directChildren(view)) {
        if (qobject_cast<ViewWithLineAtBottom *>(child)) {
            // Nested lined views take the same colours. The texts passed on already have their
            // defaults filled in, so givenRoles() returns them unchanged, and the recursion ends
            // where no lined child is left.
            noteControl(child, roles.viewBackground, roles.viewText);
        } else if (isTextField(child)) {
            // A label keeps its background and takes only the text colour.
            if (!isLabel(child))
                setFieldBackground(child, fill);
            setFieldText(child, text);
        }
    }
    view->update();
}

bool ThemeApplier::showToolTips()
{
    // Every card asks: the setting is read once, until it or the master data changes.
    if (m_showToolTips)
        return *m_showToolTips;
    MasterData *store = master();
    bool read = false;
    const bool show = store
                      && store->masterSettingValueForKey(QStringLiteral("QMKShowToolTips"), &read)
                             == QLatin1String("Y");
    // A value is kept only when the store reports that it was read. Without a store, or after a
    // failed read, this call answers with what it has and the next one asks again.
    if (read)
        m_showToolTips = show;
    return show;
}

void ThemeApplier::documentViewController(const DocumentPanes &panes)
{
    const ThemeResolver::DocumentColours colours = resolver().documentColours();
    // Answers null for a missing splitter or too few panes: index 1 of a splitter with one pane
    // gives null. setBackground() ignores null, so a partly built window is fine.
    auto pane = [](QSplitter *split, int index) -> QWidget * {
        return split && split->count() > index ? split->widget(index) : nullptr;
    };
    setBackground(pane(panes.logline, 0), colour(colours.titlePane));
    setBackground(pane(panes.beats, 0), colour(colours.beatPane));
    setBackground(pane(panes.board, 0), colour(colours.boardPanes));
    setBackground(pane(panes.board, 1), colour(colours.boardPanes));
    setBackground(pane(panes.notes, 1), colour(colours.notesPane));
    setBackground(panes.window, colour(colours.window));
}
