#include "viewmodels/fullviews/FullViewPresenter.h"

#include "viewmodels/fullviews/FullViewSettings.h"
#include "core/Story.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

#include <QScopedValueRollback>

FullViewPresenter::FullViewPresenter(ProjectSession &session, Story &shownStory,
                                     const FullViewTraits &traits, FullViewRecords &records)
    : m_session(session), m_shown(shownStory), m_traits(traits), m_records(records)
{
}

bool FullViewPresenter::bind(const QString &uuid)
{
    m_preventClose = false;
    return m_records.bind(uuid);
}

QString FullViewPresenter::windowTitle() const
{
    return QString::fromLatin1(m_traits.windowTitleFormat).arg(m_shown.title(), m_records.field(0));
}

FullViewPresenter::NameCommit FullViewPresenter::commitName(const QString &text)
{
    if (!m_records.isBound())
        return NameCommit::Failed;
    const QString name = text.toUpper();
    const QString old = m_records.field(0);
    if (name == old || name.isEmpty()) {
        m_preventClose = false;
        return name.isEmpty() ? NameCommit::Empty : NameCommit::Unchanged;
    }
    if (m_records.nameTakenElsewhere(name)) {
        m_preventClose = true;
        return NameCommit::Duplicate;
    }
    const QScopedValueRollback writing(m_writing, true);
    const EditOutcome outcome = editAsOneStep(
        m_session, QString::fromLatin1(m_traits.nameUndoKey),
        [&](UndoableEdit &edit) {
            m_records.setField(0, name);
            return m_records.save(edit.context());
        },
        [&](UndoableEdit &edit) {
            edit.post<SessionEvent::fieldChanged>({m_records.boundUUID(), m_records.columnName(0)});
        });
    if (outcome == EditOutcome::Failed)
        return NameCommit::Failed;
    m_preventClose = false;
    return old.isEmpty() ? NameCommit::Stored : NameCommit::StoredWithHint;
}

EditOutcome FullViewPresenter::commitFields(const QStringList &texts)
{
    if (!m_records.isBound() || texts.size() != FullViewRecords::kFieldCount - 1)
        return EditOutcome::Refused;
    QStringList changed;
    for (int i = 1; i < FullViewRecords::kFieldCount; ++i) {
        if (m_records.field(i) != texts[i - 1])
            changed.append(m_records.columnName(i));
    }
    const QScopedValueRollback writing(m_writing, true);
    return editAsOneStep(
        m_session, QString::fromLatin1(m_traits.fieldsUndoKey),
        [&](UndoableEdit &edit) {
            for (int i = 1; i < FullViewRecords::kFieldCount; ++i)
                m_records.setField(i, texts[i - 1]);
            return m_records.save(edit.context());
        },
        [&](UndoableEdit &edit) {
            for (const QString &column : changed)
                edit.post<SessionEvent::fieldChanged>({m_records.boundUUID(), column});
        });
}

FullViewPresenter::Validation FullViewPresenter::validate(const QString &nameText)
{
    if (!nameText.isEmpty() || !m_records.isBound())
        return Validation::MayClose;
    m_preventClose = true;
    return m_records.field(0).isEmpty() ? Validation::NeverNamed : Validation::BlankName;
}

int FullViewPresenter::storedTab() const
{
    const std::optional<QString> text = FullViewSettings::value(
        m_session.project(), m_shown, QString::fromLatin1(m_traits.lastTabKey));
    bool read = false;
    const int tab = text ? text->toInt(&read) : 0;
    if (!read || tab < 0 || tab > 7)
        return 0;
    return tab == 7 ? 5 : tab;
}

bool FullViewPresenter::storeTab(int tab)
{
    if (tab < 0 || tab > 6)
        return false;
    return FullViewSettings::store(m_session.project(), m_shown,
                                   QString::fromLatin1(m_traits.lastTabKey), QString::number(tab));
}

int FullViewPresenter::listTypeOfTab(int tab) const
{
    switch (tab) {
    case 0: return 9;
    case 1: return 10;
    case 2: return 4;
    case 3: return 28;
    case 4: return m_traits.boardsDisplayType;
    case 5: return 19;
    case 6: return 20;
    default: return -1;
    }
}

int FullViewPresenter::barTypeOfTab(int tab) const
{
    switch (tab) {
    case 0: return 9;
    case 2: return 4;
    case 4: return m_traits.boardsDisplayType;
    case 5: return 19;
    case 6: return 20;
    default: return -1;
    }
}

bool FullViewPresenter::tearsDownList(int fromTab, int toTab)
{
    return (fromTab == 1 || fromTab == 3) && toTab == 4;
}
