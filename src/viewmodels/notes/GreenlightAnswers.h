#pragma once

#include "records/project/GreenlightChecklistQuestion.h"
#include "session/ComparableFollower.h"
#include "viewmodels/notes/GreenlightTopics.h"

#include <QObject>
#include <QString>

#include <optional>

// What the green-light checklist sheet shows and edits: one story's answers,
// addressed by question number, and the topic on show. Opening makes the
// answers a story lacks (no undo step); each tick is one undo step
// ("CHANGEGREENLIGHTANSWER"). The topic is remembered in the story setting
// ProjectSettings::QMKLastGreenlightChecklistTopic without undo; when the story has no such
// row the topic is kept here only.
//
// Once open, the answers follow their rows the same way for every change (a
// tick in any window, an undo or redo, a partner's batch): they are read
// again and answersChanged() tells the sheet. Following a tick of its own
// reads the answer it stored. No widgets.
class GreenlightAnswers final : public StoryFollower
{
    Q_OBJECT

public:
    GreenlightAnswers(ProjectSession &session, Story &shown, QObject *parent = nullptr);
    ~GreenlightAnswers() override;

    // The answers were read again after a change of their rows.
    Q_SIGNAL void answersChanged();

    // Reads (and completes) the answers and the remembered topic; false when
    // they could not be read or made.
    bool open();
    void close();

    // The topic on show (1 .. 19; another stored number shows an empty page).
    int topicNumber() const { return m_topic; }
    std::optional<GreenlightTopics::Topic> topic() const { return GreenlightTopics::topic(m_topic); }
    // Steps to the neighbouring topic and remembers it.
    void step(int delta);

    // The answer of question 1 .. 55 (1 ticked, 0 not, another value shows no
    // mark); std::nullopt for another number.
    std::optional<qint64> answer(qint64 question) const;
    // Flips the answer of a question shown on the topic's page (0 to 1,
    // anything else to 0) in one undo step. False for a question the page
    // does not show, and when the save failed.
    bool toggle(qint64 question);

    // While open: the topic and every question's answer.
    QStringList snapshot() const override;
    std::unique_ptr<QObject> buildOn(ProjectSession &session) const override;

private:
    bool reload();

    GreenlightChecklist m_checklist;
    int m_topic = 1;
    bool m_open = false;
};
