#pragma once

#include "viewmodels/fullviews/CharacterPresenter.h"
#include "views/fullviews/FullViewFrame.h"

class CharacterTypeComboBox;
class QLabel;
class QLineEdit;
class BeatSectionTabViewController;

// The full view of a character: the frame's picture, name and tabs, and the
// character's number, type, gender and age beside the name, its description,
// wants and needs below, and its six needs-fixing texts behind a strip of
// six numbered tabs, one text on show. Every ended edit is one undo step;
// after an undo or redo every field shows the record again, so that a later
// commit never writes an undone value back.
class CharacterFullView final : public FullViewFrame
{
    Q_OBJECT

public:
    CharacterFullView(SectionHost &host, ProjectSession &session, Story &shownStory,
                      FullViewRecords &records, QWidget *parent);
    ~CharacterFullView() override;

    void bind(const QString &uuid) override;
    void endEditing() override;
    // The frame's checks, then a named character needs a type.
    bool validate() override;
    // Age, gender, wants, needs and the six needs-fixing texts (the strip
    // turns to the one hit) are the character's own; the rest the frame's.
    bool selectText(const QString &text, const SearchResultObject &hit) override;

    CharacterPresenter &character() { return m_character; }
    QLineEdit *numberField() const { return m_number; }
    QLineEdit *genderField() const { return m_gender; }
    QLineEdit *ageField() const { return m_age; }
    CharacterTypeComboBox *typeBox() const { return m_type; }
    // The numbered strip: tab id n stands for needs-fixing text n + 1.
    BeatSectionTabViewController *needsFixingStrip() const { return m_strip; }

protected:
    void layoutEditingArea(qreal listLeft, qreal listBottom) override;

private:
    void buildOwnControls();
    // The fields and the strip's tab as the record holds them.
    void showCharacter();
    // The fields alone: the strip stays on its tab, which follows the
    // needs-fixing text written (CharacterPresenter::characterChanged).
    void showFields();
    void showNeedsFixing(int index);
    void commitNumber();
    void commitPlainFields();
    void commitNeedsFixing();
    void nameEnded();
    void setEditable();

    SectionHost &m_host;
    ProjectSession &m_session;
    Story &m_shownStory;
    CharacterPresenter m_character;
    QLabel *m_numberLabel = nullptr;
    QLineEdit *m_number = nullptr;
    QLabel *m_typeLabel = nullptr;
    CharacterTypeComboBox *m_type = nullptr;
    QLabel *m_genderLabel = nullptr;
    QLineEdit *m_gender = nullptr;
    QLabel *m_ageLabel = nullptr;
    QLineEdit *m_age = nullptr;
    BeatSectionTabViewController *m_strip = nullptr;
    bool m_typeRefused = false;     // leaving was refused for want of a type
};
