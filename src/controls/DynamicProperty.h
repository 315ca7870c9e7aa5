#pragma once

#include <QObject>
#include <QVariant>

// A dynamic property's value, invalid when the object has none of that name.
// Unlike QObject::property it skips the search of the static properties,
// which matters for lookups made on every paint.
inline QVariant dynamicProperty(const QObject *object, const char *name)
{
    return object->dynamicPropertyNames().contains(name) ? object->property(name) : QVariant();
}
