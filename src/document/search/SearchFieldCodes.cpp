/*
 * Turns the rows of searchFieldCodes.def into one constant table and answers each question by
 * scanning it from the start. The order of the rows therefore matters: it is the order fieldsOf
 * returns, and it decides which code codeFor finds first.
 */
#include "SearchFieldCodes.h"

namespace SearchFieldCodes {

namespace {

// Both macros must be defined before the include. The first turns the column's name into text; the
// second gives a row no target.
constexpr Field kFields[] = {
#define QM_SEARCH_FIELD(code, kind, family, target, Record, getter, Column)                       \
    {code, Kind::kind, Family::family, Target::target, #Column},
#define QM_SEARCH_FIELD_UNREPLACED(code, kind, family)                                            \
    {code, Kind::kind, Family::family, Target::None, ""},
#include "document/search/searchFieldCodes.def"
};

} // namespace

std::optional<Field> fieldFor(int code)
{
    for (const Field &field : kFields) {
        if (field.code == code)
            return field;
    }
    return std::nullopt;
}

std::vector<Field> fieldsOf(Kind kind, Family family)
{
    std::vector<Field> fields;
    for (const Field &field : kFields) {
        if (field.kind == kind && field.family == family)
            fields.push_back(field);
    }
    return fields;
}

std::optional<int> codeFor(Kind kind, Family family)
{
    for (const Field &field : kFields) {
        if (field.kind == kind && field.family == family)
            return field.code;
    }
    return std::nullopt;
}

} // namespace SearchFieldCodes
