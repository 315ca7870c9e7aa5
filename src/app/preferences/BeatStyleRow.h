#pragma once

#include "viewmodels/cardlists/StyleListModel.h"

#include <QWidget>

class MasterData;
class QComboBox;
class QLineEdit;

// One row of the beat-sheet style editor's lists, over a row of the style
// list: a beat (title, reminders, starting and ending page), an act (its act
// selector) or a board beat (title, pages and the beat it starts with). The
// fields show the record's values and keep the user's edits until the editor
// saves; a locked style's fields are read-only but for a beat's reminders.
class BeatStyleRow final : public QWidget
{
    Q_OBJECT

public:
    // beats: the style's saved beats (title, UUID), which a board beat may start with.
    BeatStyleRow(const StyleListModel::Row &row, bool locked, MasterData &master,
                 const QList<QPair<QString, QString>> &beats, QWidget *parent);

    StyleListModel::RowKind kind() const { return m_kind; }
    const std::shared_ptr<BaseDatabaseObject> &record() const { return m_record; }
    // False for a row added in the editor and not written yet.
    bool isSaved() const { return m_saved; }

    QLineEdit *titleField() const { return m_title; }
    QLineEdit *remindersField() const { return m_reminders; }
    QLineEdit *startingPageField() const { return m_start; }
    QLineEdit *endingPageField() const { return m_end; }
    QComboBox *actSelector() const { return m_act; }
    QComboBox *startBeatSelector() const { return m_startBeat; }
    // The UUID of the beat the selector names now; empty for none.
    QString startBeatUUID() const;
    // The field a failed check points at.
    QWidget *firstField() const;

    // The beat's theme: single-page (10) or multi-page (11) by its fields.
    void themeChanged();

private:
    QLineEdit *field(const QString &name, const QString &text, bool readOnly);

    StyleListModel::RowKind m_kind;
    std::shared_ptr<BaseDatabaseObject> m_record;
    bool m_saved = true;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_reminders = nullptr;
    QLineEdit *m_start = nullptr;
    QLineEdit *m_end = nullptr;
    QComboBox *m_act = nullptr;
    QComboBox *m_startBeat = nullptr;
};
