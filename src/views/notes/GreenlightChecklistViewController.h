#pragma once

#include "viewmodels/notes/GreenlightAnswers.h"

#include <QObject>
#include <QPointer>
#include <QSize>

#include <QMargins>

#include <array>
#include <utility>
#include <vector>

class ProjectSession;
class QCheckBox;
class QDialog;
class QLabel;
class QPushButton;
class Story;

// The green-light checklist sheet of a project window: a window-modal
// dialog that shows one topic at a time with a check box per question, and
// Previous, Next and Close. Each tick is stored at once as one undo step; the
// sheet follows ticks undone, redone or made in another window. Rows that the
// topic does not use are empty and disabled. The controller is the dialog's
// child and goes with it.
class GreenlightChecklistViewController final : public QObject
{
    Q_OBJECT

public:
    GreenlightChecklistViewController(ProjectSession &session, Story &shown, QWidget *window);
    ~GreenlightChecklistViewController() override;

    QDialog *view() const { return m_dialog; }
    // Reads the answers (making those the story lacks), shows the
    // remembered topic and scales the sheet to the shown story's zoom; false
    // when the answers could not be read or made.
    bool open();
    // Scales the sheet from its designed size and fonts by the shown story's
    // zoom, so that zooming again never compounds.
    void zoomPercentageChanged();

    const GreenlightAnswers &answers() const { return m_answers; }
    QLabel *topicLabel() const { return m_topic; }
    QCheckBox *checkBox(int row) const { return m_boxes[row - 1]; }
    QLabel *questionLabel(int row) const { return m_questions[row - 1]; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }
    QPushButton *closeButton() const { return m_close; }

    // The Close button: the answers are given back and the window dismisses the sheet.
    Q_SIGNAL void closeWanted(GreenlightChecklistViewController *sheet);

private:
    void configureForTopic();
    void checkBoxClicked(int row);

    GreenlightAnswers m_answers;
    Story &m_shown;
    // The designed (100 %) size of the sheet and the point size of every
    // control's font, recorded once before the first zoom.
    QSize m_originalSize;
    std::vector<std::pair<QWidget *, qreal>> m_designedFonts;
    int m_designedSpacing = 0;
    QMargins m_designedMargins;
    int m_designedQuestionWidth = 0;
    QDialog *m_dialog = nullptr;
    QLabel *m_topic = nullptr;
    std::array<QCheckBox *, GreenlightTopics::kMaximumRows> m_boxes{};
    std::array<QLabel *, GreenlightTopics::kMaximumRows> m_questions{};
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_close = nullptr;
};
