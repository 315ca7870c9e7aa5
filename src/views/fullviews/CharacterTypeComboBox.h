#pragma once

#include "viewmodels/fullviews/CharacterPresenter.h"
#include "views/fullviews/ObjectTypeComboBox.h"

// The character's type in the full character view: the project's character
// types, a new one added on the spot ("ADDCHARACTERTYPE").
class CharacterTypeComboBox final : public ObjectTypeComboBox
{
public:
    CharacterTypeComboBox(SectionHost &host, CharacterPresenter &presenter, QWidget *parent)
        : ObjectTypeComboBox(host, "CHARACTERTYPE", "CHARACTERTYPEDOESNOTEXIST",
                             std::make_unique<PresenterTypeChoices<CharacterPresenter>>(presenter),
                             parent)
    {
    }
};
