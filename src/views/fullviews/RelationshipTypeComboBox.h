#pragma once

#include "viewmodels/fullviews/RelationshipPresenter.h"
#include "views/fullviews/ObjectTypeComboBox.h"

// The relationship's type in the full relationship view: the project's
// relationship types, a new one added on the spot ("ADDRELATIONSHIPTYPE").
class RelationshipTypeComboBox final : public ObjectTypeComboBox
{
public:
    RelationshipTypeComboBox(SectionHost &host, RelationshipPresenter &presenter, QWidget *parent)
        : ObjectTypeComboBox(
              host, "RELATIONSHIPTYPE", "RELATIONSHIPTYPEDOESNOTEXIST",
              std::make_unique<PresenterTypeChoices<RelationshipPresenter>>(presenter), parent)
    {
    }
};
