#pragma once

#include <QValidator>

// Makes a field's text upper case as it is typed, so that it is shown and
// stored so.
class UpperCaseValidator final : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};
