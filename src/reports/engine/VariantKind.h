#pragma once

#include <QVariant>

// A value's type and nullness, read without a call into Qt: the engine asks
// both of every value it prints, on every row.
namespace VariantKind {

// The same as QVariant::typeId().
inline int typeOf(const QVariant& value)
{
    return value.data_ptr().typeId();
}

// The same as QVariant::isNull(): no value, one stored as null, or a null pointer.
inline bool isNull(const QVariant& value)
{
    const QVariant::Private& d = value.data_ptr();
    const QtPrivate::QMetaTypeInterface* type = d.typeInterface();
    if (d.is_null || !type)
        return true;
    return (type->flags & QMetaType::IsPointer) && *static_cast<void* const*>(d.storage()) == nullptr;
}

// The value itself, for a value of type T (as typeOf() says).
template <typename T>
const T& as(const QVariant& value)
{
    Q_ASSERT(typeOf(value) == QMetaType::fromType<T>().id());
    return *static_cast<const T*>(value.data_ptr().storage());
}

} // namespace VariantKind
