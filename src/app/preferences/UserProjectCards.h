#pragma once

#include "app/UserProjectsWindow.h"

// The project list's cards: the image card bound to a detached project record
// that holds only what the service sent (title, publication date, kind), shown
// in list form and not editable.
class UserProjectCards final : public ProjectCards
{
public:
    QWidget *createCard(const SharingRules::ProjectRow &row, QWidget *parent) override;
    int layOutCard(QWidget *card, int width) override;
    void setHighlighted(QWidget *card, bool highlighted) override;
};
