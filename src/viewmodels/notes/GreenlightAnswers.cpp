/*
 * Keeps one story's checklist answers and the topic on show, and follows changes to the answers'
 * rows while open. open() reads the remembered topic and then the answers; a change told by the
 * session reads the answers again and emits answersChanged(). toggle() writes through an undoable
 * edit, whereas step() stores the topic outside undo.
 */
#include "viewmodels/notes/GreenlightAnswers.h"

#include "core/Story.h"
#include "platform/StringTable.h"
#include "records/project/ProjectSettings.h"
#include "records/project/Setting.h"
#include "session/ProjectSession.h"
#include "session/UndoableEdit.h"

namespace {

const QString kTopicKey = ProjectSettings::QMKLastGreenlightChecklistTopic;

} // namespace

GreenlightAnswers::GreenlightAnswers(ProjectSession &session, Story &shown, QObject *parent)
    : StoryFollower(session, shown, parent)
{
    session.subscribe(Follower::GreenlightList, this, {GreenlightChecklistQuestion::kTableNumber},
                      [this](const MatchedChanges &) {
                          if (!m_open)
                              return;     // read when the sheet opens
                          reload();
                          emit answersChanged();
                      });
}

GreenlightAnswers::~GreenlightAnswers()
{
    close();
}

bool GreenlightAnswers::open()
{
    bool ok = true;
    const std::shared_ptr<Setting> setting =
        Setting::getSettingForStoryUUID(m_session.project(), kTopicKey, m_shown.storyUUID(), &ok);
    // Without a stored setting the topic stays as it was, 1 on a new object.
    if (setting)
        m_topic = setting->settingValue().toInt();
    // Set before the answers are read and whatever comes of it, so a later change of the rows
    // reads them again even after a failed open.
    m_open = true;
    return ok && reload();
}

void GreenlightAnswers::close()
{
    m_open = false;
    m_checklist.close();
}

bool GreenlightAnswers::reload()
{
    return m_checklist.open(m_session.project(), m_shown.storyUUID());
}

void GreenlightAnswers::step(int delta)
{
    // The topic on show changes first and does not depend on whether the setting could be stored.
    m_topic += delta;
    ChangeContext none;
    Setting::saveSettingValueForSettingKeyStoryUUID(m_session.project(), QString::number(m_topic),
                                                    kTopicKey, m_shown.storyUUID(), none, false);
}

std::optional<qint64> GreenlightAnswers::answer(qint64 question) const
{
    const std::shared_ptr<GreenlightChecklistQuestion> row = m_checklist.question(question);
    if (!row)
        return std::nullopt;
    return row->answer();
}

bool GreenlightAnswers::toggle(qint64 question)
{
    const std::optional<GreenlightTopics::Topic> shown = topic();
    // The range is half open: a page with first question 4 and 3 rows takes 4, 5 and 6, and
    // refuses 7.
    if (!shown || question < shown->firstQuestion
        || question >= shown->firstQuestion + shown->rows)
        return false;
    const std::shared_ptr<GreenlightChecklistQuestion> row = m_checklist.question(question);
    if (!row)
        return false;
    // The edit is opened before the row is touched, so a refused edit leaves the answer unchanged.
    UndoableEdit edit(m_session, localizedString(QStringLiteral("CHANGEGREENLIGHTANSWER")));
    if (!edit.isActive())
        return false;
    row->setAnswer(row->answer() != 0 ? 0 : 1);
    if (!row->save(edit.context()))
        return false;
    return edit.commit();
}

QStringList GreenlightAnswers::snapshot() const
{
    // A closed object's answers are not followed, so they are kept out of the comparison.
    if (!m_open)
        return {QStringLiteral("closed")};
    QStringList lines{QStringLiteral("topic %1").arg(m_topic)};
    for (int number = 1; number <= GreenlightTopics::kTopicCount; ++number) {
        const std::optional<GreenlightTopics::Topic> page = GreenlightTopics::topic(number);
        // A number without a page runs the loop zero times and adds no lines.
        for (qint64 question = page ? page->firstQuestion : 0; page && question < page->firstQuestion + page->rows;
             ++question) {
            const std::optional<qint64> given = answer(question);
            // A question without a row is written as "none", which keeps it apart from an answer
            // of 0.
            lines << QStringLiteral("question %1 %2")
                         .arg(question)
                         .arg(given ? QString::number(*given) : QStringLiteral("none"));
        }
    }
    return lines;
}

std::unique_ptr<QObject> GreenlightAnswers::buildOn(ProjectSession &session) const
{
    return HeldFollower::ofStory(session, m_shown.storyUUID(), [&session, this](Story &shown) {
        auto answers = std::make_unique<GreenlightAnswers>(session, shown);
        // The new object is opened only if this one is, as a closed one gives just "closed" and
        // the two snapshots would differ.
        if (m_open)
            answers->open();
        return answers;
    });
}
