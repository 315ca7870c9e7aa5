#pragma once

#include "app/preferences/ThemeResolver.h"
#include "controls/ThemeAppliers.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class MasterData;
class QSplitter;
class QWidget;

// The theme appliers of the application: the current theme and the one Qt
// applier that turns the resolver's colour texts into palette roles and
// custom-view colours. Installed as the controls' applier, so every view
// reaches it through ThemeAppliers.
//
// Widget kinds: a QAbstractButton is a button (a flat push button or an
// auto-raised tool button is borderless; check boxes and radio buttons are
// borderless), QLabel, QLineEdit, QComboBox, QAbstractSpinBox, QTextEdit and
// QPlainTextEdit are text fields (the last two, and word-wrapped labels, are
// multi-line), a QGroupBox is a box and a QAbstractItemView or a CardListView
// a table. A text
// field is a label when Resizer::textFieldIsLabel says so or its view tag is
// -9999. Hidden children are left alone unless they are boxes, which are no
// controls. Only the direct children of the view are visited.
//
// The current theme's settings are read with one query when first needed and
// kept until the theme changes: refreshMasterTheme() and every
// Notice::ThemeChanged (posted after each change of a theme colour, before
// the views recolour) drop them, so an edited colour shows on the next call.
// The colours each theme type gives are parsed once per theme the same way.
//
// Main thread only: it reads the master data of the main thread.
class ThemeApplier final : public ThemeAppliers::Applier
{
public:
    // master answers the application's master data (nullptr before it is open).
    explicit ThemeApplier(std::function<MasterData *()> master);
    ~ThemeApplier() override;

    // Makes this the controls' applier, observing theme changes; the destructor
    // takes it back.
    void install();
    // Forgets the settings read so far.
    void themeSettingsChanged();
    // Forgets the tool-tip setting read so far (the preference was switched).
    void showToolTipsChanged() { m_showToolTips.reset(); }

    // Reads "QMKCurrentMasterTheme" again: the current theme is the live theme
    // it names, else the store's fallback (MasterData::currentThemeUUID()).
    void refreshMasterTheme();
    QString currentThemeUUID() const { return m_currentTheme; }
    ThemeResolver resolver() const;
    // The current theme's text for a setting key, empty when it has none;
    // from the settings kept above, so a call costs a lookup.
    QString settingText(const QString &key) const;

    // ThemeAppliers::Applier
    void customView(QWidget *view, int kind) override;
    void background(QWidget *view, int kind) override;
    void controlContainer(QWidget *view, int kind) override;
    void border(QWidget *view, int kind) override;
    void actColors(QWidget *view) override;
    void colorsForCustomView(QWidget *view, const QString &fill, const QString &text) override;
    void noteControl(QWidget *view, const QString &fill, const QString &text) override;
    bool showToolTips() override;

    // The project window's panes: the first pane of the title split, of the
    // beats split, both panes of the board split and the second of the notes
    // split; the window's own background takes the toolbar colour.
    struct DocumentPanes {
        QSplitter *logline = nullptr;
        QSplitter *beats = nullptr;
        QSplitter *board = nullptr;
        QSplitter *notes = nullptr;
        QWidget *window = nullptr;
    };
    void documentViewController(const DocumentPanes &panes);

    // The colours of the roles of the recolouring pass, parsed from their texts.
    struct RoleColours {
        QColor viewBackground;
        QColor viewText;
        QColor underline;
        QColor buttonTitle;
        bool skipsBorderedButtons = true;
        QColor label;
        QColor fieldText;
        QColor fieldBackground;
        QColor multilineText;
        QColor multilineBackground;
        QColor boxFill;
        QColor boxBorder;
        QColor table;
        static RoleColours of(const ThemeResolver::Roles &roles);
    };

    // The recolouring pass over view and its direct children.
    static void applyRoles(QWidget *view, const ThemeResolver::Roles &roles);
    static void applyColours(QWidget *view, const RoleColours &colours);
    static bool isLabel(const QWidget *field);

private:
    MasterData *master() const { return m_master ? m_master() : nullptr; }

    const QHash<QString, QString> &settings() const;
    using RolesOfCode = ThemeResolver::Roles (ThemeResolver::*)(int code) const;
    void applyTheme(QWidget *view, int kind, RolesOfCode roles, QHash<int, RoleColours> &parsed);

    std::function<MasterData *()> m_master;
    QString m_currentTheme;
    mutable std::optional<QHash<QString, QString>> m_settings;
    std::optional<bool> m_showToolTips;     // "QMKShowToolTips" as last read
    // The colours of each theme type, parsed from the settings above.
    QHash<int, RoleColours> m_customViewColours;
    QHash<int, RoleColours> m_backgroundColours;
    QObject m_observer;                 // the receiver of the theme observation
};
