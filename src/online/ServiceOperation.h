#pragma once

#include <QLatin1StringView>

#include <span>

// The account service's operations, expanded from serviceOperations.def.
enum class ServiceOperation {
#define QM_SERVICE_OPERATION(builder, element, code, items) builder,
#include "online/serviceOperations.def"
};

// One item of a request after the function code.
struct RequestItem {
    enum class Kind { Key, KeyScrambledTwice, Constant, End };
    Kind kind;
    const char *text;   // the dictionary key, or the constant
};

struct ServiceOperationInfo {
    ServiceOperation operation;
    const char *builder;
    const char *element;
    const char *code;
    std::span<const RequestItem> items;
};

namespace ServiceOperationItems {
// Each list ends in an End item, so that an operation without items has an array too.
#define QM_KEY(key) RequestItem{RequestItem::Kind::Key, #key},
#define QM_KEY_TWICE(key) RequestItem{RequestItem::Kind::KeyScrambledTwice, #key},
#define QM_CONSTANT(text) RequestItem{RequestItem::Kind::Constant, text},
#define QM_SERVICE_OPERATION(builder, element, code, items)                                    \
    inline constexpr RequestItem builder[] = {items RequestItem{RequestItem::Kind::End, ""}};
#include "online/serviceOperations.def"
#undef QM_KEY
#undef QM_KEY_TWICE
#undef QM_CONSTANT
} // namespace ServiceOperationItems

inline constexpr ServiceOperationInfo kServiceOperations[] = {
#define QM_SERVICE_OPERATION(builder, element, code, items)                                    \
    {ServiceOperation::builder, #builder, element, code,                                        \
     std::span<const RequestItem>(ServiceOperationItems::builder,                               \
                                  std::size(ServiceOperationItems::builder) - 1)},
#include "online/serviceOperations.def"
};

inline constexpr const ServiceOperationInfo &operationInfo(ServiceOperation operation)
{
    return kServiceOperations[static_cast<int>(operation)];
}
